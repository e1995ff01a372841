// The stand-in's file calls find names without regard to case, as the file system of
// Windows does: a model that names CWALL02.JPG finds CWALL02.jpg.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/IOFile.h"
#include "platform/io/Location.h"
#include "platform/win/WinFiles.h"
#include "tests/common/TempFolder.h"

namespace {

// Checks that file calls, path helpers and folder searches find names whatever their case, on a
// temporary tree that SetUp writes afresh for each test. The tests spell paths with other case and
// with backslashes, then compare the outcome with the names really stored, seen through HostHas or
// under temp.Host(). They rely on a host file system that tells case apart, since one test keeps
// two files whose names differ in nothing else.
class WinFilesCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The four bytes of "jpeg" are what the st_size check below counts.
        temp.WriteBytes("Models/Textures/CWALL02.jpg", "jpeg");
        temp.WriteBytes("Models/Other.TXT", "other");
    }
    std::string Path(const std::string& relative) const { return temp.Path(relative); }
    bool HostHas(const std::string& relative) const
    {
        // Asks the host directly and not the win calls, so a name has to match the stored spelling
        // exactly. That is how a test tells a renamed file from one that was merely found.
        return std::filesystem::exists(std::filesystem::path(temp.Host()) / relative);
    }
    std::string Read(const std::string& relative) const
    {
        win::FILE* file = win::_fsopen(Path(relative).c_str(), "rb", win::SH_DENYNO);
        // An open that fails gives a marker, so it can't be mistaken for an empty file, which
        // would give "".
        if (file == nullptr) return "<none>";
        std::string bytes;
        // The result stays an int until it has been compared, so that a data byte can't be taken
        // for the end of the file.
        for (int c = win::fgetc(file); c != win::EOF_CHAR; c = win::fgetc(file)) bytes += static_cast<char>(c);
        win::fclose(file);
        return bytes;
    }

    tsltest::TempFolder temp;
};

TEST_F(WinFilesCase, EveryNameOfAPathIsFoundWhateverItsCase)
{
    for (const char* spelled : {"Models\\Textures\\CWALL02.jpg", "Models\\Textures\\CWALL02.JPG",
                                "MODELS\\textures\\cwall02.Jpg", "models/TEXTURES/CWALL02.JPG"}) {
        EXPECT_EQ(win::_access(Path(spelled).c_str(), win::F_OK_EXISTS), 0) << spelled;
        win::FileStatus status{};
        // An assertion that stops the test, because the status fields mean nothing once the call
        // has failed.
        ASSERT_EQ(win::_stat64i32(Path(spelled).c_str(), &status), 0) << spelled;
        EXPECT_NE(status.st_mode & win::S_IFREG_BIT, 0u) << spelled;
        EXPECT_EQ(status.st_size, 4) << spelled;
        EXPECT_EQ(Read(spelled), "jpeg") << spelled;
        // The answer has the stored case and forward slashes, whichever spelling went in.
        EXPECT_EQ(win::CRuntimePath(Path(spelled)), temp.Host() + "/Models/Textures/CWALL02.jpg") << spelled;
    }
    // The host's own files find them too.
    IO::File file(IO::Location(GS::UniString::FromUtf8(Path("MODELS\\TEXTURES\\cwall02.jpg"))));
    EXPECT_EQ(file.Open(IO::File::ReadMode), NoError);

    // One path has a wrong file name, the other a wrong folder above a name that exists; both have
    // to fail.
    for (const char* missing : {"Models\\Textures\\CWALL03.JPG", "Modelz\\Textures\\CWALL02.jpg"}) {
        EXPECT_EQ(win::_access(Path(missing).c_str(), win::F_OK_EXISTS), -1) << missing;
        EXPECT_EQ(Read(missing), "<none>") << missing;
    }
    // The part that exists takes its stored case, MODELS becoming Models; from the first missing
    // name on, the spelling is kept and just the slashes turn.
    EXPECT_EQ(win::FindHostPath(Path("MODELS\\Missing\\Textures").c_str()), temp.Host() + "/Models/Missing/Textures");
}

TEST_F(WinFilesCase, AnExactNameIsTakenBeforeOneThatOnlyMatchesWithoutCase)
{
    temp.WriteBytes("Models/other.txt", "lower");
    EXPECT_EQ(Read("Models\\Other.TXT"), "other");
    EXPECT_EQ(Read("Models\\other.txt"), "lower");
    EXPECT_EQ(Read("Models\\OTHER.TXT"), "other");  // the first in byte order: "Other.TXT"
}

TEST_F(WinFilesCase, NewFilesAndFoldersLandInTheFoldersThatExist)
{
    win::FILE* made = win::_fsopen(Path("MODELS\\textures\\New.png").c_str(), "wb", win::SH_DENYNO);
    ASSERT_NE(made, nullptr);
    win::fclose(made);
    EXPECT_TRUE(HostHas("Models/Textures/New.png"));
    // The file went into Models, and no second folder was made under the spelling given.
    EXPECT_FALSE(HostHas("MODELS"));

    EXPECT_EQ(win::_mkdir(Path("models\\TEXTURES").c_str()), -1);  // there already
    EXPECT_EQ(win::_mkdir(Path("models\\Fresh").c_str()), 0);
    EXPECT_TRUE(HostHas("Models/Fresh"));

    EXPECT_EQ(win::remove(Path("MODELS\\OTHER.txt").c_str()), 0);
    EXPECT_FALSE(HostHas("Models/Other.TXT"));
}

TEST_F(WinFilesCase, RenamingRefusesAnotherSpellingOfATakenNameButMayChangeTheSpelling)
{
    temp.WriteBytes("Models/second.jpg", "2");
    // The target is another spelling of CWALL02.jpg, a different file, so it counts as taken.
    EXPECT_EQ(win::rename(Path("Models\\second.jpg").c_str(), Path("models\\textures\\cwall02.JPG").c_str()), -1);
    // Here source and target are the same file and the spelling changes, which is allowed.
    EXPECT_EQ(win::rename(Path("models\\textures\\CWALL02.jpg").c_str(), Path("Models\\Textures\\cwall02.JPG").c_str()),
              0);
    EXPECT_TRUE(HostHas("Models/Textures/cwall02.JPG"));
    EXPECT_FALSE(HostHas("Models/Textures/CWALL02.jpg"));
    // The same spelling on both sides changes nothing, and the name is refused as taken.
    EXPECT_EQ(win::rename(Path("Models\\Other.TXT").c_str(), Path("Models\\Other.TXT").c_str()), -1);
}

TEST_F(WinFilesCase, FolderSearchesFindTheFolderWhateverItsCase)
{
    win::WIN32_FIND_DATAA data{};
    // The pattern ignores case as well: *.JPG matches the stored .jpg.
    win::HANDLE search = win::FindFirstFileA(Path("MODELS\\TEXTURES\\*.JPG").c_str(), &data);
    ASSERT_NE(search, win::INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::string(data.cFileName), "CWALL02.jpg");
    EXPECT_FALSE(win::FindNextFileA(search, &data));
    win::FindClose(search);
}

}  // namespace
