// achost file helpers: copying files through the host's file objects, registering a
// written file with the loaded libraries, preparing library folders and adding picture
// sections to the library part being built.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Location.h"

namespace achost {

// False when the source cannot be read whole or the target not written whole; the target
// is replaced only by a whole copy, so a failed copy leaves it as it was.
bool CopyFile(const IO::Location& source, const IO::Location& target);
// Registers the file as a picture library part; true when the host accepts it.
bool RegisterLibraryFile(const IO::Location& location);
// Embedded: the path's parts as sub-folders of the project's embedded library, each
// created when missing. Otherwise an existing or creatable writable folder, added to the
// loaded libraries when it is not one of them. False on any other folder error.
bool PrepareLibraryFolder(bool embedded, const std::string& folderPath, IO::Location& location);
// The location PrepareLibraryFolder would answer, found without creating or registering
// anything; false when there is no embedded library.
bool LibraryFolderLocation(bool embedded, const std::string& folderPath, IO::Location& location);
// Adds a section holding "image/" + extension, a zero byte and the file's bytes; the
// section's size, or 0 when the file cannot be read whole or the host refuses it.
int32_t AddPictureSection(const IO::Location& imageFile, const std::string& extension, uint32_t sectionType,
                          int16_t subIdent);

}  // namespace achost
