// The upper row.
#include "low/Low.h"
