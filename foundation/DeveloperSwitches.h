// The developer switches: a debug level 0 to 4 and two flags, each read once from a
// marker file in the data folder. An ordinary installation has none of the files, so
// the level is 0 and both flags are off.
#pragma once

#include <cstdint>
#include <string>

uint8_t GetDebugLevel();
bool IsDeveloperModeA();
bool IsDeveloperModeB();

// The level a level file gives: the last trimmed line "level=<number>" counts, its
// number's low 8 bits capped at 4; 0 when no line matches or the file cannot be read.
uint8_t ReadDebugLevelFile(const std::string& path);
