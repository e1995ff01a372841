// The error report alert.
#include "foundation/ErrorReport.h"

#include "foundation/Shell.h"
#include "foundation/UserInterface.h"

namespace tutil {

namespace {

// Builds one modal alert from the caller's message and detail, and opens the contact page through
// the shell if the user asks for it.
constexpr const char* kContactPage = "https://www.tessaline.com/contact/";
constexpr const char* kContactHint =
    "In case of trouble please contact us via e-mail.\n"
    "Click on the \"Contact us\" button to go to our contact form.";

}  // namespace

void ShowErrorReport(const std::string& message, const std::string& detail)
{
    std::string text = detail;
    // Without a detail the hint stands alone, with no blank lines above it.
    if (!detail.empty()) text += "\n\n";
    text += kContactHint;
    const int16_t answer = ShowAlert(AlertKind::error, "Tessaline - ERROR", message, text, "OK", "Contact us");
    if (answer == 2) ShellOpen(kContactPage);
}

}  // namespace tutil
