// The planted upward include.
#include "high/High.h"
