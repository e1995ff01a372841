// The file and folder dialogs: the open dialog answered by the stand-in host's choices or
// the scripted user, the save and folder dialogs by the scripted user.
#include "platform/dg/DGFileDialogs.h"

#include <string>
#include <vector>

#include "platform/dg/DGChooser.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGUserAnswers.h"

namespace {

// "bmp;dib" as the dialog's pattern "*.bmp;*.dib".
std::string Pattern(const std::string& extensions)
{
    // Splits the list at semicolons and gives each extension its own "*." prefix. For "bmp;dib"
    // the first pass takes positions 0 to 3 as "*.bmp", the second takes 4 to 7 as ";*.dib", and
    // `start` becomes 8, past the size of 7, which ends the loop.
    std::string pattern;
    size_t start = 0;
    while (start <= extensions.size()) {
        size_t end = extensions.find(';', start);
        // The last extension has no semicolon after it, so it runs to the end of the text.
        if (end == std::string::npos) end = extensions.size();
        // An empty piece, as in "bmp;;dib" or an empty list, adds nothing, so the pattern never
        // holds a bare "*.".
        if (end > start) pattern += (pattern.empty() ? "*." : ";*.") + extensions.substr(start, end - start);
        start = end + 1;
    }
    return pattern;
}

// The chosen paths: the stand-in host's choice when it has one for the dialog, else the
// scripted user's file line (for several files, every file line in a row).
std::vector<std::string> RunOpenDialog(const std::string& title, int16_t popupItemCount,
                                       const DGTypePopupItem* popupItems, bool multiple)
{
    dg::OpenFileRequest request;
    request.title = title;
    request.multiple = multiple;
    for (int16_t i = 0; i < popupItemCount; ++i)
        request.filters.emplace_back(popupItems[i].text.ToUtf8(), Pattern(popupItems[i].extensions.ToUtf8()));
    // An installed answer that returns true settles the dialog, even with nothing in `chosen`,
    // which the callers treat as a cancelled dialog. Only when there is no answer, or it returns
    // false, is the scripted user asked.
    if (auto* const answer = dg::InstalledUserAnswers().openFile; answer && answer(request)) return request.chosen;
    std::vector<std::string> chosen;
    // The first file goes through the chooser under the dialog's title; further ones are taken
    // directly from the script, as they belong to the same dialog. An empty `next` at this point
    // leaves the list empty.
    std::optional<dg::UserAction> next = dg::detail::RunChooser(title, dg::UserActionKind::chooseFile);
    while (next) {
        chosen.push_back(next->text);
        // A single-file dialog stops after one path. For several files the loop goes on until the
        // script has no further file action to give.
        next = multiple ? dg::TakeUserActionOf(dg::UserActionKind::chooseFile) : std::nullopt;
    }
    return chosen;
}

}  // namespace

bool DGGetOpenFile(IO::Location* result, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags)
{
    (void)start;  // the stand-in dialog opens nowhere in particular
    (void)flags;
    // Without a place for the answer or at least one type entry the dialog does not run, so no
    // scripted answer is used up.
    if (!result || popupItemCount <= 0 || !popupItems) return false;
    const std::vector<std::string> chosen = RunOpenDialog(title.ToUtf8(), popupItemCount, popupItems, false);
    // Nothing chosen means cancelled: `result` keeps the value the caller gave it.
    if (chosen.empty()) return false;
    *result = IO::Location(GS::UniString::FromUtf8(chosen.front()));
    return true;
}

bool DGGetOpenFile(std::vector<IO::Location>* results, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags)
{
    (void)start;
    (void)flags;
    if (!results || popupItemCount <= 0 || !popupItems) return false;
    // Cleared before the dialog runs, so after a cancelled dialog the caller finds an empty list
    // and not its earlier entries. A call refused by the check above leaves the list as it was.
    results->clear();
    for (const std::string& path : RunOpenDialog(title.ToUtf8(), popupItemCount, popupItems, true))
        results->emplace_back(GS::UniString::FromUtf8(path));
    return !results->empty();
}

bool DGGetSaveFile(IO::Location* result, int16_t selected, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags)
{
    (void)start;
    (void)flags;
    if (!result || popupItemCount <= 0 || !popupItems) return false;
    // Joins the type entries into one log text, with "|" between entries and a space between
    // description and pattern: "Bitmap" with "bmp;dib" followed by "PNG" with "png" gives "Bitmap
    // *.bmp;*.dib|PNG *.png".
    std::string types;
    for (int16_t i = 0; i < popupItemCount; ++i)
        types += (i ? "|" : "") + popupItems[i].text.ToUtf8() + " " + Pattern(popupItems[i].extensions.ToUtf8());
    // Logged before the chooser runs, so a cancelled dialog leaves its line too. `selected` goes
    // into the log only and does not limit the file name that is accepted.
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
    // A null `start` is allowed and logged as an empty text.
    dg::detail::Log("BrowseForFolder", 0, 0, start ? start->ToPath().ToUtf8() : std::string());
    const auto answer = dg::detail::RunChooser(title.ToUtf8(), dg::UserActionKind::chooseFolder);
    if (!answer) return false;
    *result = IO::Location(GS::UniString::FromUtf8(answer->text));
    return true;
}
