// Tests of the shell open: a default-verb request with the text as the document only.
#include "foundation/Shell.h"

#include <gtest/gtest.h>

#include "platform/win/WinShell.h"

namespace {

TEST(Shell, OpenAsksForTheDefaultVerbWithNoParameters)
{
    win::TakeShellRequests();
    tutil::ShellOpen("https://example.invalid/a b?c=\"d\" & calc");
    const std::vector<win::ShellRequest> requests = win::TakeShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].hasVerb);
    EXPECT_EQ(requests[0].file, "https://example.invalid/a b?c=\"d\" & calc");
    EXPECT_EQ(requests[0].parameters, "");
    EXPECT_EQ(requests[0].directory, "");
    EXPECT_EQ(requests[0].show, win::SW_SHOWNORMAL);
}

}  // namespace
