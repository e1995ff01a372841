// A TrueType file read whole, checked so far that stb_truetype, which trusts the file, can
// parse it: the table directory and every table it names lie inside the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win {

bool TrueTypeTablesInside(const std::vector<uint8_t>& bytes);

// The bytes of a file of the Windows Fonts folder ("arialbd.ttf"), empty when it cannot be
// read or fails the check; `hostPath` gets the Linux file it was read from.
std::vector<uint8_t> ReadFontsFolderFile(const std::string& windowsName, std::string* hostPath);

}  // namespace win
