// The failure rule of the entry points: the body's answer passes through, and any
// exception becomes the failure value with one line "where: what" on standard error.
#include "foundation/GuardedEntry.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

// Runs the two forms of GuardedEntry, one answering an APIERR code and one given its failure value
// as an argument, first with bodies that return and then with bodies that throw. Each throwing
// case goes through both forms while standard error is captured, so the answer and the logged line
// are checked together.
TEST(GuardedEntry, AnswerPassesThroughAndExceptionsBecomeTheFailureValue)
{
    EXPECT_EQ(tutil::GuardedEntry("Quiet", [] { return APIERR_BADPARS; }), APIERR_BADPARS);
    // The failure value is 1 here, so the 0 can only be the body's own answer.
    EXPECT_EQ(tutil::GuardedEntry("Quiet", 1, [] { return 0; }), 0);

    const struct {
        void (*fail)();
        const char* logged;
    } cases[] = {
        {[] { throw std::runtime_error("no table"); }, "Tessaline: Answer: no table\n"},
        {[] { throw std::bad_alloc(); }, "Tessaline: Answer: std::bad_alloc\n"},
        {[] { throw 7; }, "Tessaline: Answer: unknown exception\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(tutil::GuardedEntry("Answer",
                                      [&] {
                                          c.fail();
                                          // Never reached, as fail() throws, but it gives the
                                          // lambda its return type.
                                          return NoError;
                                      }),
                  APIERR_GENERAL);
        EXPECT_EQ(tutil::GuardedEntry("Answer", false,
                                      [&] {
                                          c.fail();
                                          return true;
                                      }),
                  false);
        const std::string logged = testing::internal::GetCapturedStderr();
        // Both calls ran inside one capture, so the line is expected twice.
        EXPECT_EQ(logged, std::string(c.logged) + c.logged);
    }
}

}  // namespace
