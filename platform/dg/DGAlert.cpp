// The alert, shown by the host through its function table.
#include "platform/dg/DGAlert.h"

#include "platform/host/AddOnInterface.h"

int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3)
{
    auto* function = HostFunctions().alert;
    return function ? function(kind, title, largeText, smallText, button1, button2, button3) : 0;
}
