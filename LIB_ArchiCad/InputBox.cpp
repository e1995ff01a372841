// The input box behind AskNumber and AskText, over a blank modal host dialog.
#include "LIB_ArchiCad/InputBox.h"

#include <cstdint>

#include "platform/dg/DGDialogs.h"
#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

namespace {

// Builds a small modal dialog from a blank one at its init message and writes what the user types
// straight into the caller's variable. AskNumber and AskText fill an InputBox on their own stack,
// Run passes its address to the host as user data, and DialogCallback casts it back on each
// message. Since the variable follows the typing while the box is still open, both functions copy
// the old value first and restore it unless Run returns 1, the item number of OK.
constexpr int32_t kText = 0, kNumber = 2;

// Only the pointer that matches kind is set; it refers to the caller's variable, which outlives
// the modal call.
struct InputBox {
    int16_t dialogId = 0, inputItem = 0;
    int32_t kind = kText;
    std::string title, prompt1, prompt2;
    std::string* text = nullptr;
    double* number = nullptr;

    static int16_t DialogCallback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                  DGMessageData messageData);
    void OnInit(int16_t dialog);
};

void Show(int16_t dialog, int16_t item) { DGShowItem(dialog, item); }

void InputBox::OnInit(int16_t dialog)
{
    dialogId = dialog;
    DGSetDialogTitle(dialog, GS::UniString::FromUtf8(title));
    const int16_t buttonsTop = prompt1.empty() ? 55 : 80;
    // The blank dialog numbers its items from 1 as they are appended, so OK has to come first and
    // Cancel second: DialogCallback and the Ask functions rely on 1 and 2.
    const int16_t ok = DGAppendDialogItem(dialog, DG_ITM_BUTTON, 7, 0, 235, buttonsTop, 60, 24);
    DGSetItemText(dialog, ok, GS::UniString::FromUtf8("OK"));
    const int16_t cancel = DGAppendDialogItem(dialog, DG_ITM_BUTTON, 7, 0, 170, buttonsTop, 60, 24);
    DGSetItemText(dialog, cancel, GS::UniString::FromUtf8("Cancel"));
    Show(dialog, ok);
    Show(dialog, cancel);
    // Top of the second prompt; the field goes 20 below it. With a first prompt that is 30 and 50,
    // above buttons at 80; without one it is 5 and 25, above buttons at 55.
    int16_t a = 5;
    if (!prompt1.empty()) {
        const int16_t first = DGAppendDialogItem(dialog, DG_ITM_STATICTEXT, 0, 0, 5, 5, 300, 18);
        DGSetItemText(dialog, first, GS::UniString::FromUtf8(prompt1));
        Show(dialog, first);
        a = 30;
    }
    if (!prompt2.empty()) {
        const int16_t second = DGAppendDialogItem(dialog, DG_ITM_STATICTEXT, 0, 0, 5, a, 100, 18);
        DGSetItemText(dialog, second, GS::UniString::FromUtf8(prompt2));
        Show(dialog, second);
    }
    if (kind == kNumber) {
        inputItem =
            DGAppendDialogItem(dialog, DG_ITM_EDITTEXT, DG_ET_REAL, 0, 5, static_cast<int16_t>(a + 20), 290, 18);
        DGSetItemValDouble(dialog, inputItem, *number);
    } else {
        inputItem = DGAppendDialogItem(dialog, DG_ITM_EDITTEXT, 0, 0, 5, static_cast<int16_t>(a + 20), 290, 18);
        DGSetItemText(dialog, inputItem, GS::UniString::FromUtf8(*text));
    }
    Show(dialog, inputItem);
    DGSetDialogClientSize(dialog, 300, prompt1.empty() ? 85 : 110, 1, true);
}

int16_t InputBox::DialogCallback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                 DGMessageData messageData)
{
    (void)messageData;
    auto* box = reinterpret_cast<InputBox*>(userData);
    switch (message) {
    case DG_MSG_INIT: box->OnInit(dialogId); break;
    case DG_MSG_CLICK:
        // A nonzero return ends the modal loop and becomes Run's result; the 0 at the end keeps
        // the box open.
        if (item == -1 || item == 1 || item == 2) return item;
        break;
    case DG_MSG_CHANGE:
        if (item != box->inputItem) break;
        if (box->kind == kNumber)
            *box->number = DGGetItemValDouble(dialogId, item);
        else
            *box->text = DGGetItemText(dialogId, item).ToUtf8();
        break;
    default: break;
    }
    return 0;
}

int16_t Run(InputBox& box)
{
    // Must live as long as the modal call, since it releases the device lock while the user is
    // deciding.
    tgl::ModalQuestionScope question;
    return DGBlankModalDialog(400, 400, 0, 0, 0, &InputBox::DialogCallback, reinterpret_cast<DGUserData>(&box));
}

}  // namespace

bool AskNumber(const std::string& title, const std::string& prompt1, const std::string& prompt2, double& number)
{
    InputBox box;
    box.kind = kNumber;
    box.title = title;
    box.prompt1 = prompt1;
    box.prompt2 = prompt2;
    box.number = &number;
    const double before = number;
    if (Run(box) == 1) return true;
    number = before;
    return false;
}

bool AskText(const std::string& title, const std::string& prompt1, const std::string& prompt2, std::string& text)
{
    InputBox box;
    box.kind = kText;
    box.title = title;
    box.prompt1 = prompt1;
    box.prompt2 = prompt2;
    box.text = &text;
    const std::string before = text;
    if (Run(box) == 1) return true;
    text = before;
    return false;
}

}  // namespace archiCad::ui
