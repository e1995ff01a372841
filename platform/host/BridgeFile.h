// The bridge file between the add-on and its GDL extension, at the file-system level:
// the add-on writes it fresh and private to the user, and the GDL extension (loaded by
// the host into the same process) accepts an address only from a file that the same
// user wrote for this very process. Paths are the program's paths (see WinFiles.h).
#pragma once

#include <cstdint>
#include <string>

namespace host {

uint32_t CurrentProcessId();

// Removes whatever stands at the path (a leftover file of an earlier process with the
// same id, or a link), then creates a new file that only the user may read and write
// and stores the text in it. False when the file cannot be created or written.
bool WriteBridgeFile(const std::string& path, const std::string& text);

// The stand-in GDL extension's reading of the bridge file of this process in `folder`:
// the address in the file, or 0 when the file is missing, is not a plain file owned by
// this user, can be written by others, is older than this process, or holds anything
// but up to 20 decimal digits of a non-zero 64-bit number.
uint64_t ReadBridgeAddress(const std::string& folder);

// "youCanDeleteThisFileIfArchiCadIsNotRunning" "." process id.
std::string BridgeFileName(uint32_t processId);

}  // namespace host
