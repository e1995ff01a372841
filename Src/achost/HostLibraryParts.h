// achost library-part helpers: searching parts by file or document name, the part of a
// placed element, default parameters and parameter records.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gs/UniString.h"
#include "platform/host/HostRecords.h"

namespace achost {

// The part's 1-based index in the host's library list, or -1.
int32_t FindLibraryPartIndex(const GS::UniString& name, bool byFileName);
bool LibraryPartExists(const GS::UniString& name, bool byFileName);
// The UTF-8 path of the part's file; empty when not found.
std::string LibraryPartFilePath(const GS::UniString& name, bool byFileName);
// The document name of an object's or lamp's library part; empty for other elements.
std::string ElementLibraryPartName(const API_Element& element);

// The part's default parameter list (a handle of API_AddParType, which the caller
// frees) when it holds a parameter of exactly that name, whose position goes to `index`;
// null otherwise.
GSHandle FindDefaultParameter(int32_t libInd, const std::string& name, int32_t& index);
// The record at `count` of the list, which must have room; count grows by one.
API_AddParType* AppendParamRecord(GSHandle params, int16_t& count, int32_t typeID, int16_t flags,
                                  const std::string& name, const char* description);
// 0 integer-valued, 1 real-valued, 2 text, 255 any other parameter type code.
uint8_t ParamValueKind(int16_t typeID);

}  // namespace achost
