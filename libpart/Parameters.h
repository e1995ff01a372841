// The parameter pair list that every add-on call of a part's scripts passes on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostRecords.h"

namespace GdlScript {

// A comma and a line end before each pair; A, B and ZZYZX first, then the simple
// records of numeric and text types.
std::string ParameterPairs(int32_t count, const API_AddParType* records);

}  // namespace GdlScript
