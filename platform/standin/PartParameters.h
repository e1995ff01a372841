// The sizes and parameter records of a part file's 'PARD' section, as the host reads them
// when it loads the part, and the registration of a part the add-on has just saved among
// the project's library parts, as the host makes a saved part available at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostRecords.h"
#include "platform/standin/LibraryPartFile.h"

namespace host {

struct PartParameters {
    double a = 0, b = 0;
    std::vector<API_AddParType> records;
};

// False when the file has no 'PARD' section or its counts do not fit its bytes.
bool ReadParameters(const LibraryPartFile& file, PartParameters& parameters);

// The part saved under that name (its file a program path) as a library part of the
// project, replacing an entry of the same file; its 1-based index.
int32_t RegisterSavedPart(const std::string& name, const std::string& path, const LibraryPartFile& file);

}  // namespace host
