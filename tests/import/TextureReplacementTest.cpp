// Tests of the texture replacement search: files next to the model, learned folder
// substitutions and the question to the user.
#include "import/TextureReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/standin/StandInHost.h"
#include "platform/win/WinShell.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TinyPng.h"

namespace {

// Runs the texture search on real files in a temporary folder, with the answers to the alert and
// the file dialog set beforehand. SetUp puts two pictures under the model folder and two under a
// separate New tree. The tests hand a path to FindReplacement, look at the path it leaves behind
// and count alerts to see whether the user was asked. The rules object carries learned folder
// pairs and the "No to All" answer from one search to the next, so the order of calls within a
// test matters.
class TextureReplacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostApp.Reset();
        hostApp.Install();
        temp.WriteBytes("model/tex/wood.jpg", tsltest::TinyPng("w"));
        temp.WriteBytes("model/brick.jpg", tsltest::TinyPng("b"));
        temp.WriteBytes("New/Tex/wood.jpg", tsltest::TinyPng("w"));
        temp.WriteBytes("New/Tex/stone.jpg", tsltest::TinyPng("s"));
    }
    void TearDown() override
    {
        // The dialog answer is global, so it is set back here to keep a chosen file from reaching
        // the next test.
        win::SetFileOpenDialogAnswer("");
        hostApp.Reset();
        hostApp.Uninstall();
    }
    // Counts all alerts since SetUp, so later checks in a test compare with a running total.
    size_t Questions() const { return hostApp.Alerts().size(); }

    host::StandInHost& hostApp = host::StandInHost::Get();
    tsltest::TempFolder temp;
    Textures::ReplacementRules rules;
};

TEST_F(TextureReplacement, FilesThatExistOrLieNextToTheModelNeedNoQuestion)
{
    std::string path = temp.Path("model\\brick.jpg");
    // False means that the path was not replaced. It covers a file that is already in place as
    // well as one that stays missing.
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(path, temp.Path("model\\brick.jpg"));

    // A relative name keeps its subfolder and is joined to the model folder, so the result is a
    // full path.
    path = "tex\\wood.jpg";
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(path, temp.Path("model\\tex\\wood.jpg"));

    // None of the foreign folders exist here; the bare file name, looked up directly in the model
    // folder, is what matches.
    path = "Q:\\Author\\Maps\\brick.jpg";
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(path, temp.Path("model\\brick.jpg"));
    EXPECT_EQ(Questions(), 0u);
}

TEST_F(TextureReplacement, RelativeNamesBelongToTheModelAndFilesThatAreNoPictureAreMissing)
{
    // A same-named file in the program's current folder does not win over the model's own.
    temp.WriteBytes("cwd/brick.jpg", tsltest::TinyPng("elsewhere"));
    // The current folder belongs to the whole process, so it is put back right after the search.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.Host() + "/cwd");
    std::string path = "brick.jpg";
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model"), path));
    std::filesystem::current_path(before);
    EXPECT_EQ(path, temp.Path("model\\brick.jpg"));

    // A text file where the picture should be is a missing texture: asked about.
    temp.WriteBytes("model/notes.jpg", "a text file");
    path = temp.Path("model\\notes.jpg");
    hostApp.QueueAlertAnswer(2);  // "No"
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model"), path));
    ASSERT_EQ(Questions(), 1u);
    EXPECT_NE(hostApp.Alerts()[0].largeText.find("Texture file can not be found"), std::string::npos);
}

TEST_F(TextureReplacement, ChosenFileTeachesAFolderSubstitution)
{
    const std::string oldWood = temp.Path("Old\\Tex\\wood.jpg");
    // No alert answer is queued in this part, and the alert's default answer leads on to the file
    // dialog.
    win::SetFileOpenDialogAnswer(temp.Path("New\\Tex\\wood.jpg"));
    std::string path = oldWood;
    // The folder model\none holds no files, so the search cannot end next to the model and has to
    // ask.
    ASSERT_TRUE(Textures::FindReplacement(rules, temp.Path("model\\none"), path));
    EXPECT_EQ(path, temp.Path("New\\Tex\\wood.jpg"));
    ASSERT_EQ(Questions(), 1u);
    const host::AlertRecord asked = hostApp.Alerts()[0];
    EXPECT_EQ(asked.kind, -2);
    EXPECT_EQ(asked.title, "Tessaline - WARNING");
    EXPECT_EQ(asked.largeText, "Texture file can not be found:\n\n\"" + oldWood + "\"");
    EXPECT_EQ(asked.smallText, "Do you want to find a replacement file?");
    EXPECT_EQ(asked.buttons[2], "No to All");
    EXPECT_EQ(win::LastFileOpenDialog().title, "Find replacement for: wood.jpg");
    EXPECT_EQ(win::LastFileOpenDialog().fileName, "wood.jpg");
    // The equal tail Tex\wood.jpg is dropped from both paths, which leaves the pair Old and New.
    // The two lists belong together by index.
    ASSERT_EQ(rules.missingFolders.size(), 1u);
    EXPECT_EQ(rules.missingFolders[0], temp.Path("Old"));
    EXPECT_EQ(rules.foundFolders[0], temp.Path("New"));

    // A sibling in the same missing tree is found without asking; one that is missing
    // there as well brings the question back.
    path = temp.Path("Old\\Tex\\stone.jpg");
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model\\none"), path));
    EXPECT_EQ(path, temp.Path("New\\Tex\\stone.jpg"));
    EXPECT_EQ(Questions(), 1u);
    hostApp.QueueAlertAnswer(2);
    // The rule leads to New\Tex\glass.jpg, which does not exist, so a matching rule alone does not
    // prevent the question.
    path = temp.Path("Old\\Tex\\glass.jpg");
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model\\none"), path));
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(TextureReplacement, RulePrefixesArePlainCaseSensitiveText)
{
    rules.missingFolders = {"C:\\Old"};
    rules.foundFolders = {temp.Path("New")};
    temp.WriteBytes("Newer/x.jpg", tsltest::TinyPng("x"));
    // The prefix is not held to a folder boundary: cutting C:\Old from C:\Older\x.jpg leaves
    // er\x.jpg, and New plus that rest is Newer\x.jpg.
    EXPECT_EQ(rules.Lookup("C:\\Older\\x.jpg", false), temp.Path("Newer\\x.jpg"));
    // Slashes in the rest of the path come back as backslashes.
    EXPECT_EQ(rules.Lookup("C:\\Old/Tex/stone.jpg", false), temp.Path("New\\Tex\\stone.jpg"));
    EXPECT_EQ(rules.Lookup("c:\\old\\Tex\\stone.jpg", false), "");
    // With true the lookup accepts a folder as the target; the calls with false look for files.
    EXPECT_EQ(rules.Lookup("C:\\Old\\Tex", true), temp.Path("New\\Tex"));
    EXPECT_EQ(rules.Lookup("C:\\Old", false), "");  // not shorter than the path
}

TEST_F(TextureReplacement, LearningNeedsTheSameFileNameAndTwoFolders)
{
    // wood.jpg and oak.jpg differ in name, so their folders say nothing about where other files
    // went.
    rules.Learn("C:\\Old\\wood.jpg", "D:\\New\\oak.jpg");
    rules.Learn("", "D:\\New\\oak.jpg");
    EXPECT_TRUE(rules.missingFolders.empty());
    // Learning ignores case, unlike Lookup: WOOD.JPG and Tex match their lower-case forms, and the
    // walk from the end stops at Old against New.
    rules.Learn("C:\\Old\\Tex\\WOOD.JPG", "D:\\New\\tex\\wood.jpg");
    EXPECT_EQ(rules.missingFolders, (std::vector<std::string>{"C:\\Old"}));
    EXPECT_EQ(rules.foundFolders, (std::vector<std::string>{"D:\\New"}));
    rules.Learn("Tex\\wood.jpg", "tex\\wood.jpg");  // the trees match to their ends
    EXPECT_EQ(rules.missingFolders.size(), 1u);
}

TEST_F(TextureReplacement, DifferentNameOrUnreadableChoiceOrNoToAll)
{
    temp.WriteBytes("New/oak.jpg", tsltest::TinyPng("o"));
    win::SetFileOpenDialogAnswer(temp.Path("New\\oak.jpg"));
    std::string path = "Q:\\Gone\\wood2.jpg";
    // The user's choice is accepted under another name, but it teaches no folder pair.
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(path, temp.Path("New\\oak.jpg"));
    EXPECT_TRUE(rules.missingFolders.empty());

    // This file was never written, so the choice cannot be used and the path keeps its old value.
    win::SetFileOpenDialogAnswer(temp.Path("New\\missing.jpg"));
    path = "Q:\\Gone\\wood3.jpg";
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(path, "Q:\\Gone\\wood3.jpg");

    // Answer 3 is the third button, "No to All". It sets a flag in the rules that later searches
    // with the same rules obey.
    hostApp.QueueAlertAnswer(3);
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_TRUE(rules.noToAll);
    // Taken after the alert that set the flag, so the two searches below must not add to it.
    const size_t asked = Questions();
    EXPECT_FALSE(Textures::FindReplacement(rules, temp.Path("model"), path));
    path = "Q:\\Gone\\brick.jpg";  // still found next to the model
    EXPECT_TRUE(Textures::FindReplacement(rules, temp.Path("model"), path));
    EXPECT_EQ(Questions(), asked);
}

}  // namespace
