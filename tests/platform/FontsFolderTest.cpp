// The stand-in's Windows Fonts folder: the UI and fallback font files the add-on asks for
// by their Windows names are Debian's fonts, found without regard to case; other paths
// are not touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/win/WinFiles.h"
#include "platform/win/WinFontsFolder.h"
#include "platform/win/WinModule.h"

namespace {

// The tests ask the Windows-style file calls for the Fonts folder and check where its paths lead
// on the host. FontsFolder gets the folder from the shell call, FontPath adds a file name, and the
// result goes through ToHostPath, _access or _stat64i32. One test calls FontsFolderHostPath
// directly, to see which paths it takes and which it leaves alone.
std::string FontsFolder()
{
    char path[win::MAX_PATH] = {};
    // EXPECT, because ASSERT cannot be used in a function that returns a value. If the call leaves
    // the buffer alone, the zeroed array gives an empty string.
    EXPECT_EQ(win::SHGetFolderPathA(nullptr, win::CSIDL_FONTS, nullptr, win::SHGFP_TYPE_CURRENT, path), win::S_OK);
    return path;
}

std::string FontPath(const char* name) { return FontsFolder() + "\\" + name; }

int32_t FileSize(const std::string& path)
{
    win::FileStatus status{};
    // -1 stands for a file that cannot be examined, so the size comparison fails for it too.
    return win::_stat64i32(path.c_str(), &status) == 0 ? status.st_size : -1;
}

TEST(FontsFolder, TheKnownFolderIsTheWindowsFontsFolderOverDebiansTrueTypeFolder)
{
    EXPECT_EQ(FontsFolder(), "C:\\Windows\\Fonts");
    EXPECT_EQ(win::ToHostPath(FontsFolder().c_str()), "/usr/share/fonts/truetype");
    win::FileStatus status{};
    ASSERT_EQ(win::_stat64i32(FontsFolder().c_str(), &status), 0);
    EXPECT_NE(status.st_mode & win::S_IFDIR_BIT, 0u);
}

TEST(FontsFolder, WindowsFontNamesMapOntoDebianFonts)
{
    struct Case {
        const char* name;
        const char* host;
    };
    // ARIAL.TTF must land on the same file as arial.ttf. The last two names have no replacement
    // and pass through unchanged under the host folder, whether or not such a file exists.
    const Case cases[] = {
        {"arial.ttf", "liberation2/LiberationSans-Regular.ttf"},
        {"arialbd.ttf", "liberation2/LiberationSans-Bold.ttf"},
        {"ariali.ttf", "liberation2/LiberationSans-Italic.ttf"},
        {"ARIAL.TTF", "liberation2/LiberationSans-Regular.ttf"},
        {"Msyh.ttc", "wqy/wqy-microhei.ttc"},
        {"msgothic.ttc", "wqy/wqy-microhei.ttc"},
        {"Malgun.ttf", "wqy/wqy-microhei.ttc"},
        {"Nirmala.ttf", "lohit-devanagari/Lohit-Devanagari.ttf"},
        {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans.ttf"},
        {"unknown.ttf", "unknown.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win::ToHostPath(FontPath(c.name).c_str()), std::string("/usr/share/fonts/truetype/") + c.host);
    }
}

TEST(FontsFolder, TheUiFontsCanBeOpened)
{
    for (const char* name : {"arial.ttf", "arialbd.ttf", "ariali.ttf"}) {
        EXPECT_EQ(win::_access(FontPath(name).c_str(), win::F_OK_EXISTS), 0) << name;
        EXPECT_GT(FileSize(FontPath(name)), 10000) << name;
    }
    // The name still maps to a host path, but no file is there, so the access check fails.
    EXPECT_EQ(win::_access(FontPath("unknown.ttf").c_str(), win::F_OK_EXISTS), -1);
}

TEST(FontsFolder, PathsOutsideTheFolderAreNotMapped)
{
    // FontsExtra begins with the same letters as Fonts, so comparing the beginning is not enough:
    // the folder name must end there. "C:/Win" is shorter than the folder's own path.
    EXPECT_FALSE(win::FontsFolderHostPath("C:/Windows/FontsExtra/arial.ttf"));
    EXPECT_FALSE(win::FontsFolderHostPath("C:/Windows/arial.ttf"));
    EXPECT_FALSE(win::FontsFolderHostPath("C:/Win"));
    EXPECT_EQ(win::FontsFolderHostPath("c:/windows/fonts/Arial.ttf"),
              "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
}

}  // namespace
