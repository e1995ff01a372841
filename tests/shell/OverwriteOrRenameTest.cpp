// The overwrite-or-rename page as the writer's name question: the queued answers, and the
// edited names the texture page takes or refuses.
#include "Src/OverwriteOrRename.h"

#include <gtest/gtest.h>

namespace {

TEST(OverwriteOrRename, EditedNameIsTakenOnOverwriteAnswersWhenAFileMayHoldIt)
{
    struct Case {
        int16_t result;
        std::string edited;
        std::string name;  // the caller's name afterwards
    } cases[] = {
        {1, "renamed.png", "renamed.png"},
        {3, "all.png", "all.png"},
        {2, "skipped.png", "a.png"},         // skip answers keep the name
        {1, "", "a.png"},                    // unchanged
        {1, "..\\..\\escape.png", "a.png"},  // refused: not a file name
        {1, "a:b.png", "a.png"},
    };
    for (const Case& c : cases) {
        ui::PageOverwriteOrRename::Reset();
        ui::PageOverwriteOrRename::QueueAnswer(c.result, c.edited);
        std::string name = "a.png";
        const NameQuestion question{"createLibraryObject", "Title", NameQuestion::modeTexture, true};
        EXPECT_EQ(ui::AskOverwriteOrRename(question, name), c.result) << c.edited;
        EXPECT_EQ(name, c.name) << c.edited;
        const auto asked = ui::PageOverwriteOrRename::TakeQuestions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].idName, "createLibraryObject");
        EXPECT_EQ(asked[0].name, "a.png");
        EXPECT_TRUE(asked[0].several);
    }
    // Nothing queued: closed otherwise.
    std::string name = "a.png";
    EXPECT_EQ(ui::AskOverwriteOrRename({"id", "Title", NameQuestion::modeTexture, false}, name), 0);
    ui::PageOverwriteOrRename::Reset();
}

}  // namespace
