// The modal dialog in its least form.
#include "LIB_ArchiCad/UIDialog.h"

#include <deque>
#include <mutex>
#include <utility>

#include "vulkan/scene/DeviceLock.h"

namespace archiCad::ui {

namespace {

struct Answers {
    std::mutex mutex;
    std::deque<UIDialog::Answer> queued;
    std::vector<UIDialog::Shown> shown;
};

Answers& State()
{
    static Answers answers;
    return answers;
}

}  // namespace

int16_t UIDialog::OpenModal(std::unique_ptr<UIPage> page, int32_t width, int32_t height, const std::string& button1,
                            const std::string& button2, const std::string& button3, const std::string& button4,
                            int32_t growType)
{
    if (!page) return 0;
    tgl::ModalQuestionScope question;
    Shown shown{page->PageName(), page->Title(), page->Text(), width, height, growType, {}};
    for (const std::string* caption : {&button1, &button2, &button3, &button4})
        if (!caption->empty()) shown.buttons.push_back(*caption);
    Answer answer;
    {
        Answers& state = State();
        std::lock_guard lock(state.mutex);
        state.shown.push_back(std::move(shown));
        if (!state.queued.empty()) {
            answer = std::move(state.queued.front());
            state.queued.pop_front();
        }
    }
    // The page acts without the record's lock held: a control may open pages of its own.
    for (const std::string& control : answer.controls) page->OnControl(control);
    return answer.result;
}

void UIDialog::QueueAnswer(const Answer& answer)
{
    std::lock_guard lock(State().mutex);
    State().queued.push_back(answer);
}

std::vector<UIDialog::Shown> UIDialog::TakeShown()
{
    std::lock_guard lock(State().mutex);
    return std::exchange(State().shown, {});
}

void UIDialog::Reset()
{
    std::lock_guard lock(State().mutex);
    State().queued.clear();
    State().shown.clear();
}

}  // namespace archiCad::ui
