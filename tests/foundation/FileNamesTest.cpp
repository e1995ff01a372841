// Tests of the file-name check and its alert.
#include "foundation/FileNames.h"

#include <gtest/gtest.h>

#include "tests/common/RecordingUserInterface.h"

namespace {

struct NameCase {
    std::string name;
    bool nameMode;
    std::string cleaned;  // equal to name: no alert
    std::string listed;   // the alert's large text
};

TEST(FileNames, CheckCharactersCleansAndListsTheRefusedCharacters)
{
    const std::string nine = "Can not use the following characters:    \\ / : * ? \" < > |";
    const std::string seven = "Can not use the following characters:    : * ? \" < > |";
    const NameCase cases[] = {
        {"Chair/Table", true, "ChairTable", nine},
        {"Plain name", true, "Plain name", ""},
        {"C:\\Lib\\Tex", false, "C:\\Lib\\Tex", ""},
        {"Lib:Tex", false, "LibTex", seven},
        {"\t", false, "", seven},  // removed although nothing listed was typed
        {"a<b>c", true, "abc", nine},
        // A sub-folder path keeps its levels and its drive but never climbs out.
        {"D:\\Parts\\%LibObjectName%", false, "D:\\Parts\\%LibObjectName%", ""},
        {"..\\..\\Out", false, "Out", seven + "    nor a \"..\" folder"},
        {"Parts/../../Out", false, "Parts/Out", seven + "    nor a \"..\" folder"},
        {"a\\...\\b", false, "a\\b", seven + "    nor a \"..\" folder"},
        {"a\\..x\\b", false, "a\\..x\\b", ""},  // a name that begins with dots
        {"a\\.\\b", false, "a\\.\\b", ""},
        {"..", true, "..", ""},  // a name has no levels: the writer refuses it instead
    };
    for (const NameCase& c : cases) {
        tsltest::RecordingUserInterface ui;
        std::string name = c.name;
        const bool changed = FileNames::CheckCharacters("why", name, c.nameMode);
        EXPECT_EQ(name, c.cleaned) << c.name;
        EXPECT_EQ(changed, c.cleaned != c.name) << c.name;
        const auto& alerts = ui.alerts;
        if (!changed) {
            EXPECT_TRUE(alerts.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        EXPECT_EQ(alerts[0].kind, tutil::AlertKind::information);
        EXPECT_EQ(alerts[0].title, "Wrong Character");
        EXPECT_EQ(alerts[0].largeText, c.listed) << c.name;
        EXPECT_EQ(alerts[0].smallText, "why");
        EXPECT_EQ(alerts[0].buttons[0], "OK");
        EXPECT_EQ(alerts[0].buttons[1], "");
    }
}

}  // namespace
