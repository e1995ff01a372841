// Layout texts on disk: which source a layout comes from, damaged user files set aside, the
// user file and C header a save writes, and a dialog's whole arrangement as one layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "LIB_ArchiCad/LayoutHeader.h"
#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "LIB_ArchiCad/LayoutSources.h"
#include "foundation/StringEscape.h"
#include "foundation/TextLines.h"
#include "tclass/TextFormat.h"
#include "tests/common/TempFolder.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using archiCad::ui::LayoutSources;
using archiCad::ui::UIDialog;
using archiCad::ui::UIView;
using Lines = std::vector<std::string>;

// Follows layout text in both directions: from a user file or a built-in table into lines, from
// lines into a user file and an escaped C header, and between lines and a dialog's tree of views.
// LayoutSources takes its paths and table in Set, ChooseLines picks one source and sets a damaged
// user file aside, and Save writes the files asked for. The dialog tests go the same way through
// SetLayoutSources, LoadLayout and SaveLayout. Files are written in temporary folders, so tests do
// not meet each other's layouts.
const char* const kTable[] = {"UIControl=UIControl", "{", "\tidName=\"built in\"", nullptr, "}"};
// The null entry in the middle of kTable comes back as an empty line: the table's length is the
// count given to Set, not the first null.
const Lines kTableLines = {"UIControl=UIControl", "{", "\tidName=\"built in\"", "", "}"};

// The count includes the null entry, so all five lines are offered. Without a second argument
// there is no header path.
LayoutSources Sources(const std::string& user, const std::string& header = {})
{
    LayoutSources sources;
    sources.Set(user, header, kTable, std::size(kTable));
    return sources;
}

TEST(LayoutHeader, ThreeLinesBecomeTheNamedArrayOfFiveLines)
{
    // The array takes its name from the file name without folder and extension. A comma follows
    // each quoted line but the last.
    EXPECT_EQ(archiCad::ui::LayoutHeaderLines({"UIControl=UIControl", "{", "}"}, "C:\\src\\ui_PagePet_LAYOUT.h"),
              (Lines{"const char *ui_PagePet_LAYOUT[]={", "\"UIControl=UIControl\",", "\"{\",", "\"}\"", "};"}));
    EXPECT_EQ(archiCad::ui::LayoutHeaderLines({}, "x_LAYOUT.h"), (Lines{"const char *x_LAYOUT[]={", "};"}));
}

TEST(LayoutHeader, LinesAreEscapedAsCStrings)
{
    // CR LF and LF CR each make one escaped break, while two LF make two. Bytes above 127 and the
    // control byte 1 pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"\tidName=\"open\"", "\\tidName=\\\"open\\\""},
        {"a\\b", "a\\\\b"},
        {"it's", "it\\'s"},
        {"x\r\ny", "x\\ny"},
        {"x\n\ry", "x\\ny"},
        {"x\ry", "x\\ny"},
        {"x\ny", "x\\ny"},
        {"x\n\ny", "x\\n\\ny"},
        {"caf\xC3\xA9 \x01", "caf\xC3\xA9 \x01"},
    };
    for (const auto& [line, escaped] : cases) EXPECT_EQ(tutil::Escape(line), escaped) << line;
}

TEST(LayoutSources, TheUserFileWinsThenTheTableElseNothing)
{
    tsltest::TempFolder folder;
    folder.WriteBytes("page.LAYOUT", "UIControl=UIControl\r\n{\r\n\tidName=\"user\"\r\n}");
    Lines lines;
    EXPECT_TRUE(Sources(folder.Path("page.LAYOUT")).ChooseLines(lines));
    EXPECT_EQ(lines, (Lines{"UIControl=UIControl", "{", "\tidName=\"user\"", "}"}));

    // The list still holds the user's lines from the call above, so this also shows that
    // ChooseLines replaces what it is given.
    EXPECT_TRUE(Sources(folder.Path("missing.LAYOUT")).ChooseLines(lines));
    EXPECT_EQ(lines, kTableLines);

    LayoutSources none;
    none.Set(folder.Path("missing.LAYOUT"), {}, nullptr, 0);
    EXPECT_FALSE(none.ChooseLines(lines));
    // A failed choice empties the list too, so a caller cannot take the earlier built-in lines for
    // a result.
    EXPECT_TRUE(lines.empty());
}

TEST(LayoutSources, PathsInMissingFoldersAndTablesWithoutAFirstLineAreDropped)
{
    tsltest::TempFolder folder;
    // Set drops a path whose folder does not exist. A file that is merely absent from an existing
    // folder keeps its path, which a first save relies on.
    const LayoutSources sources = Sources(folder.Path("gone\\page.LAYOUT"), folder.Path("gone\\page_LAYOUT.h"));
    EXPECT_EQ(sources.userPath, "");
    EXPECT_EQ(sources.embeddedPath, "");
    EXPECT_TRUE(sources.Save(kTableLines, true, true));  // nothing to write is no failure
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Host()) / "gone"));

    // A null in first place drops the whole table and its count, unlike the null inside kTable.
    const char* const headless[] = {nullptr, "{", "}"};
    LayoutSources table;
    table.Set({}, {}, headless, std::size(headless));
    EXPECT_EQ(table.table, nullptr);
    EXPECT_EQ(table.lineCount, 0u);
}

// An empty or cut user file would show an empty interface and be saved over at close: it is
// renamed and the built-in layout is used.
TEST(LayoutSources, AUserFileThatIsNoWholeLayoutIsSetAsideForTheBuiltInOne)
{
    // The cut text opens two blocks and closes one, so it ends one level deep. The others lack the
    // head line, the block or both.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"blank lines", "\r\n\r\n"},
        {"cut before its end", "UIControl=UIControl\r\n{\r\n\tidName=\"a\"\r\n\tUIControl=UIButton\r\n\t{\r\n\t}"},
        {"no block", "UIControl=UIControl"},
        {"no head", "{\r\n}"},
        {"text", "hello"},
    };
    for (const auto& [what, bytes] : cases) {
        // Each case gets a fresh folder, so a .bad file left by an earlier case cannot satisfy the
        // checks.
        tsltest::TempFolder folder;
        folder.WriteBytes("page.LAYOUT", bytes);
        Lines lines;
        EXPECT_TRUE(Sources(folder.Path("page.LAYOUT")).ChooseLines(lines)) << what;
        EXPECT_EQ(lines, kTableLines) << what;
        // Setting aside is a rename: the damaged bytes stay as they were under the new name, and
        // the old name is free for the next save.
        EXPECT_EQ(folder.ReadBytes("page.LAYOUT.bad"), bytes) << what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Host()) / "page.LAYOUT")) << what;
    }
    // Blank lines before the head and after the last brace are allowed; what counts is the head
    // line and two braces opened and two closed.
    EXPECT_TRUE(archiCad::ui::IsCompleteLayout({"", "UIControl=UIControl", "{", "\t{", "\t}", "}", ""}));
    // A line longer than the line buffer is read whole, so it cuts nothing.
    tsltest::TempFolder folder;
    // The line has 3008 characters: 7 before the run of x, the 3000 x and the closing quote.
    const std::string longLine = "\ttext=\"" + std::string(3000, 'x') + "\"";
    folder.WriteBytes("page.LAYOUT", "UIControl=UIControl\r\n{\r\n" + longLine + "\r\n}");
    Lines lines;
    EXPECT_TRUE(Sources(folder.Path("page.LAYOUT")).ChooseLines(lines));
    EXPECT_EQ(lines, (Lines{"UIControl=UIControl", "{", longLine, "}"}));
}

TEST(LayoutSources, SavingWritesCrLfLinesWithoutAFinalBreakAndTheHeader)
{
    tsltest::TempFolder folder;
    const LayoutSources sources = Sources(folder.Path("ui_PagePet.LAYOUT"), folder.Path("ui_PagePet_LAYOUT.h"));
    ASSERT_TRUE(sources.Save({"UIControl=UIControl", "{", "\ttext=\"a \\\"b\\\"\"", "}"}, true, true));
    // The user file gets the lines as they are, without further escaping, and no break after the
    // last brace.
    EXPECT_EQ(folder.ReadBytes("ui_PagePet.LAYOUT"), "UIControl=UIControl\r\n{\r\n\ttext=\"a \\\"b\\\"\"\r\n}");
    // The header escapes text that already holds escapes: the two characters \" of the layout line
    // become the four characters \\\" in the C string.
    EXPECT_EQ(folder.ReadBytes("ui_PagePet_LAYOUT.h"),
              "const char *ui_PagePet_LAYOUT[]={\r\n\"UIControl=UIControl\",\r\n\"{\",\r\n"
              "\"\\ttext=\\\"a \\\\\\\"b\\\\\\\"\\\"\",\r\n\"}\"\r\n};");

    // When the user file cannot be written the header is left alone too.
    std::filesystem::create_directory(std::filesystem::path(folder.Host()) / "blocked.LAYOUT");
    // A folder already has the user file's name, so the file cannot be opened for writing, while
    // its parent folder exists and Set keeps the path.
    const LayoutSources blocked = Sources(folder.Path("blocked.LAYOUT"), folder.Path("blocked_LAYOUT.h"));
    EXPECT_FALSE(blocked.Save(kTableLines, true, true));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Host()) / "blocked_LAYOUT.h"));
    // The two flags choose the user file and the header. With the first off the blocked path is
    // not tried, and the header is written.
    EXPECT_TRUE(blocked.Save(kTableLines, false, true));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Host()) / "blocked_LAYOUT.h"));
}

TEST(LayoutSourceFolder, PagesGetSourcePathsOnlyWhenTheSettingNamesAFolder)
{
    archiCad::ui::SetLayoutSourceFolder("");
    EXPECT_EQ(archiCad::ui::SourceLayoutPaths("Src", "ui_PageBrowser").user, "");
    EXPECT_EQ(archiCad::ui::SourceLayoutPaths("Src", "ui_PageBrowser").header, "");
    archiCad::ui::SetLayoutSourceFolder("C:\\dev\\tessaline");
    const archiCad::ui::SourceLayoutFiles files = archiCad::ui::SourceLayoutPaths("Src", "ui_PageBrowser");
    // Both paths are the set folder, the given subfolder and the page name joined by backslashes,
    // with .LAYOUT or _LAYOUT.h at the end.
    EXPECT_EQ(files.user, "C:\\dev\\tessaline\\Src\\ui_PageBrowser.LAYOUT");
    EXPECT_EQ(files.header, "C:\\dev\\tessaline\\Src\\ui_PageBrowser_LAYOUT.h");
    // The folder setting outlives the test, so it is emptied again for the tests that run after
    // it.
    archiCad::ui::SetLayoutSourceFolder("");
}

class DialogLayout : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        tsltest::RegisterUIClasses();
    }
    static UIDialog* Open(const std::string& guid)
    {
        auto* dialog = new UIDialog;
        dialog->OpenPalette(guid, false, nullptr, 0, 0, 0);
        return dialog;
    }
    // Gives the dialog's text as lines, so two dialogs can be compared by what they would save.
    static Lines Write(UIDialog& dialog)
    {
        Lines lines;
        tclass::WriteText(tclass::Class::MakeHandle(&dialog), lines, "");
        return lines;
    }
};

TEST_F(DialogLayout, ADialogIsWrittenWithItsSavedMembersAndItsViewTree)
{
    UIDialog* dialog = Open("{D1}");
    dialog->splitSize = 8;
    dialog->hiddenSplitters = true;
    // The path is given a value so that the search for "layout" below would find it if this member
    // were written.
    dialog->layoutUserPath = "C:\\somewhere\\x.LAYOUT";
    dialog->rootView.Split(UIView::splitV);
    const Lines lines = Write(*dialog);
    ASSERT_GE(lines.size(), 10u);
    // The dialog's own members come first, in a fixed order, and the view tree starts on the ninth
    // line.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9),
              (Lines{"UIDialog=UIDialog", "{", "\thiddenSplitters=1", "\tsplitSize=8", "\tborderSize=4",
                     "\tdrawBackground=1", "\tdrawEmptyPage=1", "\tcolorBackground=0.9,0.9,0.9", "\tUIView=UIView"}));
    EXPECT_EQ(lines.back(), "}");
    for (const std::string& line : lines) EXPECT_EQ(line.find("layout"), std::string::npos) << line;

    UIDialog* copy = Open("{D2}");
    size_t index = 0;
    tclass::ReadText(tclass::Class::MakeHandle(copy), lines, index, false);
    // The copy was opened under another guid and still gives the same text, so the guid is not
    // part of a saved arrangement.
    EXPECT_EQ(Write(*copy), lines);
    EXPECT_EQ(copy->rootView.Children().size(), 2u);
    EXPECT_EQ(copy->splitSize, 8);
}

TEST_F(DialogLayout, AUserArrangementIsSavedAndLoadedAndADamagedOneGivesTheBuiltIn)
{
    tsltest::TempFolder folder;
    // The root is split in two and both halves are empty. The empty first half is what tells this
    // arrangement from the user's one below.
    const char* const builtIn[] = {"UIDialog=UIDialog",
                                   "{",
                                   "\tUIView=UIView",
                                   "\t{",
                                   "\t\ttype=splitH",
                                   "\t\tUIView=UIView",
                                   "\t\t{",
                                   "\t\t}",
                                   "\t\tUIView=UIView",
                                   "\t\t{",
                                   "\t\t}",
                                   "\t}",
                                   "}"};
    UIDialog* dialog = Open("{D3}");
    // The file d.LAYOUT does not exist yet, so the first load takes the built-in table, while the
    // path is kept for the save.
    dialog->SetLayoutSources(folder.Path("d.LAYOUT"), {}, builtIn, std::size(builtIn));
    ASSERT_TRUE(dialog->LoadLayout());
    EXPECT_EQ(dialog->rootView.type, UIView::splitH);
    ASSERT_EQ(dialog->rootView.Children().size(), 2u);

    dialog->rootView.Children()[0]->Split(UIView::splitV);  // the user's arrangement
    ASSERT_TRUE(dialog->SaveLayout(true, false));
    const std::string saved = folder.ReadBytes("d.LAYOUT");
    // The views are removed before loading, so those found afterwards come from the file and are
    // not left over.
    dialog->rootView.DeleteChildren();
    ASSERT_TRUE(dialog->LoadLayout());
    EXPECT_EQ(dialog->rootView.Children()[0]->Children().size(), 2u);

    folder.WriteBytes("d.LAYOUT", saved.substr(0, saved.size() / 2));  // cut, as by a full disk
    ASSERT_TRUE(dialog->LoadLayout());
    ASSERT_EQ(dialog->rootView.Children().size(), 2u);
    // The first half has no children again, where the user's arrangement had two, so the built-in
    // table was loaded and not part of the cut file.
    EXPECT_TRUE(dialog->rootView.Children()[0]->Children().empty());
    EXPECT_EQ(folder.ReadBytes("d.LAYOUT.bad"), saved.substr(0, saved.size() / 2));
    // Closing saves the built-in arrangement: a whole layout, the damaged one kept aside.
    ASSERT_TRUE(dialog->SaveLayout(true, false));
    // The damaged file was renamed by the load, so the file read here is the one just saved. The
    // lambda turns the reader's output list into a value that can be passed on.
    EXPECT_TRUE(archiCad::ui::IsCompleteLayout([&] {
        Lines lines;
        tutil::ReadTextLines(folder.Path("d.LAYOUT"), lines);
        return lines;
    }()));
}

}  // namespace
