// archiCad::ui::UIDialog, its least form: a modal dialog that shows a page with up to four
// buttons. Until host dialogs exist it answers from what a test or the host program
// queued, oldest first: the page's controls to press, then the button that closes it;
// with nothing queued the dialog counts as closed otherwise (result 0). Every dialog
// shown is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIPage.h"

namespace archiCad::ui {

class UIDialog {
public:
    // Width and height 0: the page layout's size. An empty caption means no button. The
    // dialog owns the page until it ends. The number (1 to 4) of the button that closed it.
    static int16_t OpenModal(std::unique_ptr<UIPage> page, int32_t width, int32_t height, const std::string& button1,
                             const std::string& button2, const std::string& button3, const std::string& button4,
                             int32_t growType);

    struct Shown {
        std::string pageName, title, text;
        int32_t width = 0, height = 0, growType = 0;
        std::vector<std::string> buttons;  // the captions given, empty ones left out
    };
    struct Answer {
        std::vector<std::string> controls;  // pressed in this order before the dialog closes
        int16_t result = 0;
    };
    static void QueueAnswer(const Answer& answer);
    static std::vector<Shown> TakeShown();  // oldest first; clears the record
    static void Reset();                    // forgets queued answers and the record
};

}  // namespace archiCad::ui
