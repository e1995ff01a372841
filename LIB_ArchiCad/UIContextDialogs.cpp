// The UI context's alerts and its open-file dialog, over the host's dialog library.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/StringSplit.h"
#include "foundation/TextTransforms.h"
#include "platform/dg/DGAlert.h"
#include "platform/dg/DGFileDialogs.h"
#include "platform/host/AddOnInterface.h"
#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

namespace {

int16_t ShowDgAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                    const std::string& button1, const std::string& button2, const std::string& button3)
{
    tgl::ModalQuestionScope question;
    return DGAlert(kind, title, largeText, smallText, button1, button2, button3);
}

}  // namespace

std::string UIContext::WithSubject(const std::string& smallText) const
{
    if (questionSubject.empty()) return smallText;
    return smallText + (smallText.empty() ? "" : "\n\n") + "Model file: " + questionSubject;
}

int16_t UIContext::AlertType1(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    return ShowDgAlert(DG_ERROR, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::AlertType2(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    return ShowDgAlert(DG_WARNING, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::AlertType3(const std::string& title, const std::string& largeText, const std::string& smallText,
                              const std::string& button1, const std::string& button2, const std::string& button3)
{
    return ShowDgAlert(DG_INFORMATION, title, largeText, WithSubject(smallText), button1, button2, button3);
}

int16_t UIContext::Alert(tutil::AlertKind kind, const std::string& title, const std::string& largeText,
                         const std::string& smallText, const std::string& button1, const std::string& button2,
                         const std::string& button3)
{
    switch (kind) {
    case tutil::AlertKind::error: return AlertType1(title, largeText, smallText, button1, button2, button3);
    case tutil::AlertKind::warning: return AlertType2(title, largeText, smallText, button1, button2, button3);
    case tutil::AlertKind::information: break;
    }
    return AlertType3(title, largeText, smallText, button1, button2, button3);
}

bool UIContext::ShowOpenDialog(const std::string& title, const std::string& filterText, std::string& path)
{
    const std::vector<std::string> fields = tutil::Split(filterText, "|", false);
    const size_t count = std::min<size_t>(fields.size() / 3, INT16_MAX);
    if (count == 0) return false;
    std::vector<DGTypePopupItem> items(count);
    for (size_t i = 0; i < count; ++i) {
        items[i].text = GS::UniString::FromUtf8(fields[3 * i]);
        items[i].extensions = GS::UniString::FromUtf8(fields[3 * i + 1]);
        items[i].macType = static_cast<int32_t>(tutil::FourCharCode(fields[3 * i + 2]));
    }
    const IO::Location start(GS::UniString::FromUtf8(path));
    IO::Location result;
    bool chosen = false;
    {
        tgl::ModalQuestionScope question;
        chosen = DGGetOpenFile(&result, static_cast<int16_t>(count), items.data(), &start,
                               GS::UniString::FromUtf8(title), 1);
    }
    if (!chosen) return false;
    path = result.ToPath().ToUtf8();
    return true;
}

}  // namespace archiCad::ui
