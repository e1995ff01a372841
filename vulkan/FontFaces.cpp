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

// The process-wide font records are never destroyed: the device frees their data in its
// own destruction (ReleaseFontFiles), and the add-on's unload runs that after the
// destructors of statics made later than the device, such as these, would have run.
std::map<std::string, ParsedFont>& FaceFontCache()
{
    static auto* cache = new std::map<std::string, ParsedFont>;
    return *cache;
}

ParsedFont& BuiltInFaceRecord()
{
    static auto* face = new ParsedFont;
    return *face;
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

std::vector<FontFile>& FallbackFonts()
{
    static auto* fonts = new std::vector<FontFile>;  // never destroyed, as the caches above
    return *fonts;
}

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
    static const bool registered = [] {
        const std::span<const uint8_t> bytes = BuiltInFontBytes();
        std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        copy.resize(copy.size() + kReadSlack, 0);
        BuiltInFaceRecord().Parse(std::move(copy));
        RegisterFallbackFonts();
        return true;
    }();
    (void)registered;
    return BuiltInFaceRecord();
}

const ParsedFont& FaceFont(const std::string& fileName)
{
    auto [entry, made] = FaceFontCache().try_emplace(fileName);
    if (made) LoadFontFile(fileName, entry->second);
    return entry->second.HasData() ? entry->second : BuiltInFace();
}

void ReleaseFontFiles()
{
    FaceFontCache().clear();
    for (FontFile& fallback : FallbackFonts()) {
        fallback.font.Clear();
        fallback.loadTried = false;
    }
}

}  // namespace tgl
