// The error report alert.
#include "Src/services/ErrorReport.h"

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/Shell.h"

namespace {

// Shows an error alert whose detail ends with a contact hint, and opens the contact page if asked.
constexpr const char* kContactPage = "https://www.tessaline.com/contact/";
constexpr const char* kContactHint =
    "In case of trouble please contact us via e-mail.\n"
    "Click on the \"Contact us\" button to go to our contact form.";

}  // namespace

void ShowErrorReport(const std::string& message, const std::string& detail)
{
    std::string text = detail;
    // The blank line only separates; with an empty detail the hint stands alone.
    if (!detail.empty()) text += "\n\n";
    text += kContactHint;
    const int16_t answer =
        archiCad::ui::UIContext::Get().AlertType1("Tessaline - ERROR", message, text, "OK", "Contact us", "");
    // Answer 2 is the second button, "Contact us".
    if (answer == 2) tutil::ShellOpen(kContactPage);
}
