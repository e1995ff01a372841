// The UI context's alerts with their keep-on-top watch, and the host's colour, file and
// folder dialogs.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/StringSplit.h"
#include "foundation/TextTransforms.h"
#include "platform/dg/DGAlert.h"
#include "platform/dg/DGColorDialog.h"
#include "platform/dg/DGFileDialogs.h"
#include "platform/win/WinWindow.h"
#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

namespace {

constexpr int32_t kWatchPeriod = 100;
constexpr int32_t kFruitlessTicks = 200;  // the watch gives up on the tick after the 201st

// The filter text's entries, three fields each; empty when it holds fewer than three.
std::vector<DGTypePopupItem> FileTypes(const std::string& filterText)
{
    // The count rounds down, so seven fields give two entries and the seventh is ignored. The cap
    // at INT16_MAX lets the callers pass the count on as an int16_t without wrapping.
    const std::vector<std::string> fields = tutil::Split(filterText, "|", false);
    const size_t count = std::min<size_t>(fields.size() / 3, INT16_MAX);
    std::vector<DGTypePopupItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        items[i].text = GS::UniString::FromUtf8(fields[3 * i]);
        items[i].extensions = GS::UniString::FromUtf8(fields[3 * i + 1]);
        items[i].macType = static_cast<int32_t>(tutil::FourCharCode(fields[3 * i + 2]));
    }
    return items;
}

}  // namespace

std::string UIContext::WithSubject(const std::string& smallText) const
{
    // The file line goes last and is set off by a blank line only when there is text above it.
    if (questionSubject.empty()) return smallText;
    return smallText + (smallText.empty() ? "" : "\n\n") + "Model file: " + questionSubject;
}

// Has to run before the modal call, which returns only after the user has answered; the timer
// looks for the window meanwhile. The alerts and the colour dialog share one timer, title and tick
// count, so a new call replaces an earlier watch.
void UIContext::KeepNextAlertOnTop(const std::string& title)
{
    // A flag left true by an earlier watch would make the first tick without a window take the
    // alert for closed and end the new watch at once.
    alertOnTop = false;
    alertTimer.Stop();
    alertTicks = 0;
    alertTitle = title;
    alertTimer.Setup(&UIContext::AlertTopmostTick, this, kWatchPeriod, true);
    alertTimer.Start();
}

// Waits for the window, raises it once and ends the watch when it has gone. The window is matched
// by the system dialog class and its title, so the title given to KeepNextAlertOnTop has to be the
// caption on screen.
void UIContext::AlertTopmostTick(tutil::Timer* timer, bool* keepRunning)
{
    auto* context = static_cast<UIContext*>(timer->context);
    const win::HWND window = win::FindWindowA("#32770", context->alertTitle.c_str());
    if (window) {
        if (!context->alertOnTop) {
            context->alertOnTop = true;
            win::SetWindowPos(window, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOSIZE | win::SWP_NOMOVE);
        }
        // The timer keeps running while the window stands, so a later tick can notice that it has
        // closed.
        return;
    }
    if (context->alertOnTop) {
        context->alertOnTop = false;
        *keepRunning = false;
    } else if (context->alertTicks <= kFruitlessTicks) {
        // Only ticks before the window is first seen are counted, so an alert may stay open for
        // any length of time.
        ++context->alertTicks;
    } else {
        *keepRunning = false;
    }
}

// The question scope lasts until DGAlert has returned, and the answer is passed on unchanged.
// AlertType2 and AlertType3 differ only in the kind of alert.
int16_t UIContext::AlertType1(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    KeepNextAlertOnTop(title);
    tgl::ModalQuestionScope question;
    return DGAlert(DG_ERROR, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::AlertType2(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    KeepNextAlertOnTop(title);
    tgl::ModalQuestionScope question;
    return DGAlert(DG_WARNING, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::AlertType3(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    KeepNextAlertOnTop(title);
    tgl::ModalQuestionScope question;
    return DGAlert(DG_INFORMATION, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::Alert(tutil::AlertKind kind, const std::string& title, const std::string& largeText,
                         const std::string& smallText, const std::string& button1, const std::string& button2,
                         const std::string& button3)
{
    switch (kind) {
    case tutil::AlertKind::error: return AlertType1(title, largeText, smallText, button1, button2, button3);
    case tutil::AlertKind::warning: return AlertType2(title, largeText, smallText, button1, button2, button3);
    // Information leaves the switch and shares the return below with any value outside the three
    // kinds.
    case tutil::AlertKind::information: break;
    }
    return AlertType3(title, largeText, smallText, button1, button2, button3);
}

bool UIContext::ChooseColor(const std::string& title, float& red, float& green, float& blue)
{
    // Clamping turns 1.5 into 65535 instead of letting it exceed 16 bits. The fraction is cut off,
    // so 0.5 becomes 32767 and would come back as about 0.49999.
    auto to16 = [](float channel) { return static_cast<uint16_t>(std::clamp(channel, 0.0f, 1.0f) * 65535.0); };
    uint16_t channels[3] = {to16(red), to16(green), to16(blue)};
    KeepNextAlertOnTop(title);
    int16_t answer = 0;
    {
        tgl::ModalQuestionScope question;
        answer = DGGetColor(GS::UniString::FromUtf8(title), &channels[0], &channels[1], &channels[2]);
    }
    // Without a choice the three references keep their exact values, untouched by the 16-bit
    // rounding.
    if (answer == 0) return false;
    auto toFloat = [](uint16_t channel) { return std::clamp(static_cast<float>(channel / 65535.0), 0.0f, 1.0f); };
    red = toFloat(channels[0]);
    green = toFloat(channels[1]);
    blue = toFloat(channels[2]);
    return true;
}

bool UIContext::ShowOpenDialog(const std::string& title, const std::string& filterText, std::string& path)
{
    const std::vector<DGTypePopupItem> items = FileTypes(filterText);
    // With no usable entry no dialog appears, and the caller gets the same false as for a cancel.
    if (items.empty()) return false;
    const IO::Location start(GS::UniString::FromUtf8(path));
    IO::Location result;
    bool chosen = false;
    {
        tgl::ModalQuestionScope question;
        chosen = DGGetOpenFile(&result, static_cast<int16_t>(items.size()), items.data(), &start,
                               GS::UniString::FromUtf8(title), 1);
    }
    if (!chosen) return false;
    // The path that set the starting place is overwritten only once a file was chosen.
    path = result.ToPath().ToUtf8();
    return true;
}

bool UIContext::ShowSaveDialog(const std::string& title, const std::string& filterText, std::string& path)
{
    const std::vector<DGTypePopupItem> items = FileTypes(filterText);
    if (items.empty()) return false;
    const IO::Location start(GS::UniString::FromUtf8(path));
    IO::Location result;
    bool chosen = false;
    {
        tgl::ModalQuestionScope question;
        // The entry shown first is always the first; the user's pick is not passed back.
        chosen = DGGetSaveFile(&result, 1, static_cast<int16_t>(items.size()), items.data(), &start,
                               GS::UniString::FromUtf8(title), 1);
    }
    if (!chosen) return false;
    path = result.ToPath().ToUtf8();
    return true;
}

void UIContext::BrowseForFolder(const std::string& title, std::string& folder)
{
    const IO::Location start(GS::UniString::FromUtf8(folder));
    IO::Location result;
    bool chosen = false;
    {
        tgl::ModalQuestionScope question;
        chosen = DGBrowseForFolder(&result, &start, GS::UniString::FromUtf8(title), 0, nullptr);
    }
    // There is no return value, so a cancel shows only as an unchanged folder.
    if (chosen) folder = result.ToPath().ToUtf8();
}

}  // namespace archiCad::ui
