// The UI context's open dialog: the filter text grouped in threes into the host's type
// entries, and the caller's path on a choice and on a cancel.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIContext.h"
#include "platform/standin/HostOpenDialog.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/StandInHostFixture.h"

namespace {

using archiCad::ui::UIContext;
using host::HostOpenDialog;

using OpenDialogTest = tsltest::StandInHostTest;

TEST_F(OpenDialogTest, FilterFieldsAreGroupedInThreesAfterEmptyOnesAreDropped)
{
    using Filters = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* filter;
        bool shown;
        Filters entries;
    } cases[] = {
        {"Images|png;tga|IMG|PNG|png|PNG", true, {{"Images", "*.png;*.tga"}, {"PNG", "*.png"}}},
        {"A|a|AAA|B|b|BBB|C", true, {{"A", "*.a"}, {"B", "*.b"}}},  // the seventh field is ignored
        {"Desc||CODE", false, {}},  // the empty extension field is dropped: two fields, no entry
        {"A||a|AAA", true, {{"A", "*.a"}}},
        {"Only|two", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        HostOpenDialog::Get().Reset();
        std::string path = "C:\\start\\file.png";
        EXPECT_FALSE(UIContext::Get().ShowOpenDialog("Pick", c.filter, path)) << c.filter;  // nothing queued: cancel
        EXPECT_EQ(path, "C:\\start\\file.png");
        const std::vector<dg::OpenFileRequest> requests = HostOpenDialog::Get().Requests();
        ASSERT_EQ(requests.size(), c.shown ? 1u : 0u) << c.filter;
        if (!c.shown) continue;
        EXPECT_EQ(requests[0].title, "Pick");
        EXPECT_FALSE(requests[0].multiple);
        EXPECT_EQ(requests[0].filters, c.entries) << c.filter;
    }
}

TEST_F(OpenDialogTest, AChosenFileBecomesThePath)
{
    HostOpenDialog::Get().QueueChoice({"C:\\textures\\wood.png"});
    std::string path;
    EXPECT_TRUE(UIContext::Get().ShowOpenDialog("Pick", "PNG|png|PNG", path));
    EXPECT_EQ(path, "C:\\textures\\wood.png");
}

}  // namespace
