// DGGetOpenFile over the host's open-file dialog.
#include "platform/dg/DGFileDialogs.h"

#include <string>

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGManager.h"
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

bool DGGetSaveFile(IO::Location* result, int16_t selected, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags)
{
    (void)start;
    (void)flags;
    if (!result || popupItemCount <= 0 || !popupItems) return false;
    std::string types;
    for (int16_t i = 0; i < popupItemCount; ++i)
        types += (i ? "|" : "") + popupItems[i].text.ToUtf8() + " " + Pattern(popupItems[i].extensions.ToUtf8());
    dg::detail::Log("GetSaveFile", 0, selected, types);
    const auto answer = dg::detail::RunChooser(title.ToUtf8(), dg::UserActionKind::chooseFile);
    if (!answer) return false;
    *result = IO::Location(GS::UniString::FromUtf8(answer->text));
    return true;
}

bool DGBrowseForFolder(IO::Location* result, const IO::Location* start, const GS::UniString& title, int32_t flags,
                       void* reserved)
{
    (void)flags;
    (void)reserved;
    if (!result) return false;
    dg::detail::Log("BrowseForFolder", 0, 0, start ? start->ToPath().ToUtf8() : std::string());
    const auto answer = dg::detail::RunChooser(title.ToUtf8(), dg::UserActionKind::chooseFolder);
    if (!answer) return false;
    *result = IO::Location(GS::UniString::FromUtf8(answer->text));
    return true;
}
