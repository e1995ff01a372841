// The stand-in's resource file with dialogs and help records: what it reads, and the line
// it names for what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/standin/ResourceFile.h"

namespace {

// Parses resource text held in string literals and checks the dialogs, tips and string lists that
// come out, or the error text when parsing fails. A help record belongs to the dialog of the same
// number, and its tips go to the items in order, so the first tip reaches the first button.
TEST(ResourceDialogs, DialogWithItsButtonsAndHelpRecordTips)
{
    host::ResourceFile file;
    std::string error;
    ASSERT_TRUE(
        file.Parse("'STR#' 1 \"s\" {\n\"a\"\n}\n'GDLG' 3600 \"Page\" 444 25 {\n"
                   "    Button 2 4 235 20 \"Open \\\"it\\\"\"\n    Button 0 0 10 10 \"Second\"\n}\n"
                   "'DHLP' 3600 \"help\" {\n    \"tip\"\n}\n",
                   error))
        << error;
    const auto dialogs = file.Dialogs();
    ASSERT_EQ(dialogs.count(3600), 1u);
    const DGDialogResource& page = dialogs.at(3600);
    EXPECT_EQ(page.title, "Page");
    EXPECT_EQ(page.width, 444);
    EXPECT_EQ(page.height, 25);
    ASSERT_EQ(page.items.size(), 2u);
    // The literal's escapes put a backslash before each inner quote in the parsed text, and the
    // reader must remove those backslashes.
    EXPECT_EQ(page.items[0].text, "Open \"it\"");
    EXPECT_EQ(page.items[0].x, 2);
    EXPECT_EQ(page.items[0].width, 235);
    EXPECT_EQ(page.items[0].help, "tip");
    EXPECT_EQ(page.items[1].help, "");  // the record has one tip
    // The string list before the dialog must still be read alongside the other kinds of resource.
    ASSERT_NE(file.StringList(1), nullptr);
}

TEST(ResourceDialogs, MalformedDialogsAreRefusedWithTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"'GDLG' 1 \"t\" {\n}\n", "line 1: a dialog needs its width and height"},
        {"'GDLG' 1 \"t\" 10 0 {\n}\n", "line 1: a dialog needs its width and height"},
        {"'GDLG' 1 \"t\" 10 10 {\n  Edit 1 2 3 4 \"x\"\n}\n", "line 2: expected Button or \"}\""},
        {"'GDLG' 1 \"t\" 10 10 {\n  Button 1 2 3 \"x\"\n}\n", "line 2: bad item rectangle"},
        {"'GDLG' 1 \"t\" 10 10 {\n  Button 1 2 3 4 x\n}\n", "line 2: expected the item's quoted text"},
        {"'GDLG' 1 \"t\" 10 10 {\n  Button 1 2 3 99999 \"x\"\n}\n", "line 2: bad item rectangle"},
        {"'GDLG' 1 \"t\" 10 10 {\n}\n'GDLG' 1 \"t\" 10 10 {\n}\n", "line 3: dialog 1 given twice"},
        {"'DHLP' 1 \"h\" {\n\"a\"\n", "line 2: resource not closed before the end of the file"},
        {"'DLOG' 1 {\n}\n", "line 1: expected 'STR#', 'GDLG' or 'DHLP'"},
    };
    for (const auto& c : cases) {
        host::ResourceFile file;
        std::string error;
        EXPECT_FALSE(file.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A failed parse leaves no dialogs at all, even in the duplicate case, where the first
        // dialog was complete.
        EXPECT_TRUE(file.Dialogs().empty()) << c.text;
    }
}

}  // namespace
