// The add-on's error report: a modal error alert with a way to the contact form.
#pragma once

#include <string>

namespace tutil {

// Shows "Tessaline - ERROR" with the message, the detail and the contact hint, buttons
// "OK" and "Contact us"; "Contact us" opens the contact page. Returns when closed.
void ShowErrorReport(const std::string& message, const std::string& detail);

}  // namespace tutil
