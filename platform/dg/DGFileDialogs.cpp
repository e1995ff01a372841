// DGGetOpenFile over the host's open-file dialog.
#include "platform/dg/DGFileDialogs.h"

#include <string>

#include "platform/host/OpenFileRequest.h"

namespace {

// "bmp;dib" as the dialog's pattern "*.bmp;*.dib".
std::string Pattern(const std::string& extensions)
{
    std::string pattern;
    size_t start = 0;
    while (start <= extensions.size()) {
        size_t end = extensions.find(';', start);
        if (end == std::string::npos) end = extensions.size();
        if (end > start) pattern += (pattern.empty() ? "*." : ";*.") + extensions.substr(start, end - start);
        start = end + 1;
    }
    return pattern;
}

}  // namespace

bool DGGetOpenFile(IO::Location* result, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags)
{
    (void)start;  // the stand-in dialog opens nowhere in particular
    (void)flags;
    if (!result || popupItemCount <= 0 || !popupItems) return false;
    HostOpenFileRequest request;
    request.title = title.ToUtf8();
    for (int16_t i = 0; i < popupItemCount; ++i)
        request.filters.emplace_back(popupItems[i].text.ToUtf8(), Pattern(popupItems[i].extensions.ToUtf8()));
    if (ACAPI_Interface(APIIo_OpenFileDialogID, &request, nullptr) != NoError || request.chosen.empty()) return false;
    *result = IO::Location(GS::UniString::FromUtf8(request.chosen.front()));
    return true;
}
