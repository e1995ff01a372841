// The Fonts folder's names: Liberation Sans stands in for Arial, WenQuanYi Micro Hei
// (Chinese, with kana and Hangul) for the CJK faces and Lohit Devanagari for Nirmala UI.
#include "platform/win/WinFontsFolder.h"

#include <strings.h>

#include <array>
#include <utility>

namespace win {

namespace {

constexpr const char* kProgramFolder = "C:\\Windows\\Fonts";
constexpr const char* kSlashedFolder = "C:/Windows/Fonts";
constexpr const char* kDebianFolder = "/usr/share/fonts/truetype";

constexpr std::array<std::pair<const char*, const char*>, 7> kStandIns = {{
    {"arial.ttf", "liberation2/LiberationSans-Regular.ttf"},
    {"arialbd.ttf", "liberation2/LiberationSans-Bold.ttf"},
    {"ariali.ttf", "liberation2/LiberationSans-Italic.ttf"},
    {"Msyh.ttc", "wqy/wqy-microhei.ttc"},
    {"msgothic.ttc", "wqy/wqy-microhei.ttc"},
    {"Malgun.ttf", "wqy/wqy-microhei.ttc"},
    {"Nirmala.ttf", "lohit-devanagari/Lohit-Devanagari.ttf"},
}};

}  // namespace

const char* FontsFolderPath() { return kProgramFolder; }

std::optional<std::string> FontsFolderHostPath(const std::string& path)
{
    const size_t folderLength = std::char_traits<char>::length(kSlashedFolder);
    if (path.size() < folderLength || ::strncasecmp(path.c_str(), kSlashedFolder, folderLength) != 0) return {};
    if (path.size() == folderLength) return std::string(kDebianFolder);
    if (path[folderLength] != '/') return {};
    const std::string name = path.substr(folderLength + 1);
    // Windows finds the names without regard to case.
    for (const auto& [windowsName, debianName] : kStandIns)
        if (::strcasecmp(name.c_str(), windowsName) == 0) return std::string(kDebianFolder) + "/" + debianName;
    return std::string(kDebianFolder) + "/" + name;
}

}  // namespace win
