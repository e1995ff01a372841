// Reading and checking the TrueType files of the Fonts folder.
#include "platform/win/WinFontFile.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/win/WinFontsFolder.h"

namespace win {

namespace {

// Loads a font file whole and accepts it only when its table directory and tables lie inside the
// bytes. Numbers are read big-endian without a bounds check, so the size is tested before each
// read.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// A file this small cannot hold a face.
constexpr size_t kSmallestFont = 256;

}  // namespace

bool TrueTypeTablesInside(const std::vector<uint8_t>& bytes)
{
    constexpr size_t kDirectory = 12, kRecord = 16;
    if (bytes.size() < kDirectory) return false;
    const size_t tables = BigEndian(bytes, 4, 2);
    // Ten tables, for instance, need 12 + 10 * 16 = 172 bytes before their records may be read.
    if (kDirectory + tables * kRecord > bytes.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = kDirectory + i * kRecord;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the
        // test.
        const uint64_t start = BigEndian(bytes, record + 8, 4), length = BigEndian(bytes, record + 12, 4);
        if (start + length > bytes.size()) return false;
    }
    return true;
}

std::vector<uint8_t> ReadFontsFolderFile(const std::string& windowsName, std::string* hostPath)
{
    const std::string wanted = std::string("C:/Windows/Fonts/") + windowsName;
    const std::optional<std::string> path = FontsFolderHostPath(wanted);
    if (hostPath) *hostPath = path.value_or(wanted);
    std::ifstream file(path.value_or(wanted), std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
    // A file that cannot be opened yields no bytes and ends here as well.
    if (bytes.size() < kSmallestFont || !TrueTypeTablesInside(bytes)) bytes.clear();
    return bytes;
}

}  // namespace win
