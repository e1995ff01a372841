// Developer switches read lazily from scrambled-name marker files.
#include "foundation/DeveloperSwitches.h"

#include "foundation/Files.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "foundation/StringSplit.h"
#include "foundation/TextFile.h"
#include "foundation/Unscramble.h"

namespace {

// The marker file names, scrambled so that they do not show in the binary.
constexpr const char* kLevelFile = "jkr@zy|iw2ryhyr";
constexpr const char* kFlagAFile = "jkr@zyhyronyl@}2xr}w";
constexpr const char* kFlagBFile = "jkr@zyhyronyl@|2xr}w";

// 255: not read yet. The first call happens on the UI thread during start-up, before
// any view thread exists; later calls only read the byte.
uint8_t debugLevel = 255;
uint8_t flagA = 255;
uint8_t flagB = 255;

std::string MarkerPath(const char* scrambledName)
{
    return tutil::JoinPath(tutil::GetDataFolder(), tutil::Unscramble(scrambledName));
}

// An optional sign, then the digits up to the first other character; the low 8 bits of
// the number, kept exactly by counting modulo 256.
uint8_t LowByteOfNumber(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = (value * 10 + (text[i] - '0')) & 0xFF;
    if (negative) value = (0u - value) & 0xFF;
    return static_cast<uint8_t>(value);
}

bool ReadFlag(uint8_t& flag, const char* scrambledName)
{
    if (flag == 255) flag = tutil::FileCanBeOpened(MarkerPath(scrambledName)) ? 1 : 0;
    return flag == 1;
}

}  // namespace

uint8_t ReadDebugLevelFile(const std::string& path)
{
    uint8_t level = 0;
    tutil::TextFile file;
    if (!file.OpenRead(path, false)) return 0;
    while (const char* line = file.ReadLine(1024)) {
        const std::string text = tutil::Trim(line);
        if (text.compare(0, 6, "level=") != 0) continue;
        const uint8_t value = LowByteOfNumber(tutil::Trim(text.substr(6)));
        level = value > 4 ? 4 : value;
    }
    return level;
}

uint8_t GetDebugLevel()
{
    if (debugLevel != 255) return debugLevel;
    debugLevel = 0;
    debugLevel = ReadDebugLevelFile(MarkerPath(kLevelFile));
    return debugLevel;
}

bool IsDeveloperModeA() { return ReadFlag(flagA, kFlagAFile); }
bool IsDeveloperModeB() { return ReadFlag(flagB, kFlagBFile); }
