// The process-wide font registries and the loading of font files from the Fonts folder.
#include "vulkan/FontFaces.h"

#include <cstdio>
#include <map>

#include "foundation/Files.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "platform/win/WinFiles.h"
#include "vulkan/fonts/BuiltInFont.h"

namespace tgl {

namespace {

// stb_truetype may read a little past a table that ends at the end of the file.
constexpr size_t kReadSlack = 64;

// The process-wide font records. They are destroyed with the module's other statics; when
// the add-on is unloaded that comes before the device's destruction (the device's owner was
// made before the records), so the device's release finds them gone and has nothing to free.
struct FontRecords {
    std::map<std::string, ParsedFont> faceFonts;
    ParsedFont builtInFace;
    bool builtInReady = false;
    std::vector<FontFile> fallbacks;
    ~FontRecords() { gone = true; }
    static inline bool gone = false;
};

FontRecords& Records()
{
    static FontRecords records;
    return records;
}

bool ReadWholeFile(const std::string& path, size_t size, std::vector<uint8_t>& bytes)
{
    win::FILE* file = win::_fsopen(path.c_str(), "rb", win::SH_DENYNO);
    if (file == nullptr) return false;
    bytes.assign(size + kReadSlack, 0);
    size_t read = 0;
    for (int c = 0; read < size && (c = win::fgetc(file)) != win::EOF_CHAR;) bytes[read++] = static_cast<uint8_t>(c);
    win::fclose(file);
    return read == size;
}

}  // namespace

bool LoadFontFile(const std::string& fileName, ParsedFont& font)
{
    font.Clear();
    const std::string path = tutil::JoinPath(tutil::FontsFolder(), fileName);
    if (!tutil::FileCanBeOpened(path)) return false;
    const int32_t size = tutil::FileSize(path);
    std::vector<uint8_t> bytes;
    if (size <= 0 || !ReadWholeFile(path, static_cast<size_t>(size), bytes)) return false;
    return font.Parse(std::move(bytes));
}

std::vector<FontFile>& FallbackFonts() { return Records().fallbacks; }

bool RegisterFallbackFont(const std::string& fileName)
{
    if (!tutil::FileCanBeOpened(tutil::JoinPath(tutil::FontsFolder(), fileName))) return false;
    FallbackFonts().push_back({fileName, {}, false});
    return true;
}

void RegisterFallbackFonts()
{
    for (const char* fileName : {"Msyh.ttc", "msgothic.ttc", "Malgun.ttf", "Nirmala.ttf"})
        RegisterFallbackFont(fileName);
}

const ParsedFont& BuiltInFace()
{
    FontRecords& records = Records();
    if (!records.builtInReady) {
        records.builtInReady = true;
        const std::span<const uint8_t> bytes = BuiltInFontBytes();
        std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        copy.resize(copy.size() + kReadSlack, 0);
        records.builtInFace.Parse(std::move(copy));
        RegisterFallbackFonts();
    }
    return records.builtInFace;
}

const ParsedFont& FaceFont(const std::string& fileName)
{
    auto [entry, made] = Records().faceFonts.try_emplace(fileName);
    if (made) LoadFontFile(fileName, entry->second);
    return entry->second.HasData() ? entry->second : BuiltInFace();
}

void ReleaseFontFiles()
{
    if (FontRecords::gone) return;  // freed with the module's statics already
    Records().faceFonts.clear();
    for (FontFile& fallback : FallbackFonts()) {
        fallback.font.Clear();
        fallback.loadTried = false;
    }
}

}  // namespace tgl
