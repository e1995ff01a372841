// Opening the overwrite-or-rename question, and the answers queued for it beforehand,
// which the scripted user gives through the page's edit and the dialog's buttons.
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/OverwriteOrRename.h"
#include "platform/dg/DGScriptedUser.h"

namespace ui {

namespace {

using Answer = std::pair<int16_t, std::string>;

// An answer moves from queued to current when Ask starts, and GiveQueuedAnswer takes it out of
// current once the page is open, so it serves one question at most. Every access below holds the
// mutex.
struct Answers {
    std::mutex mutex;
    std::deque<Answer> queued;
    std::optional<Answer> current;  // the answer of the question being asked
    std::vector<PageOverwriteOrRename::Question> asked;
};

Answers& State()
{
    static Answers answers;
    return answers;
}

// The variable is bound to the group, so the edit is looked for among its direct children; null
// when the group is missing or holds no edit.
archiCad::ui::UIEdit* NameEdit(archiCad::ui::UIControl* group)
{
    if (!group) return nullptr;
    for (auto& child : group->children)
        if (auto* edit = dynamic_cast<archiCad::ui::UIEdit*>(child.get())) return edit;
    return nullptr;
}

}  // namespace

int16_t PageOverwriteOrRename::Ask(const std::string& pageName, const std::string& pageTitle, int32_t mode,
                                   std::string& name, bool several)
{
    {
        // The block ends the lock before the modal dialog opens: GiveQueuedAnswer locks the same
        // non-recursive mutex while the dialog is up.
        Answers& state = State();
        std::lock_guard lock(state.mutex);
        state.asked.push_back(
            {pageName, pageTitle, name, mode, several, archiCad::ui::UIContext::Get().QuestionSubject()});
        // Drops an answer that an earlier question's page never took, so that it cannot reach this
        // one.
        state.current.reset();
        if (!state.queued.empty()) {
            state.current = state.queued.front();
            state.queued.pop_front();
        }
    }
    // Width and height 0: the dialog takes the page's size.
    return archiCad::ui::UIDialog::OpenModal(
        std::make_unique<PageOverwriteOrRename>(pageName, pageTitle, mode, &name, several), 0, 0, "Overwrite", "Skip",
        "Overwrite All", "Skip All", 3);
}

void PageOverwriteOrRename::GiveQueuedAnswer()
{
    std::optional<Answer> answer;
    {
        std::lock_guard lock(State().mutex);
        // Taken out under the lock, so a second call finds nothing; an answer taken without a host
        // view is dropped.
        answer = std::exchange(State().current, std::nullopt);
    }
    if (!answer || !hostView) return;
    const archiCad::ui::UIDialog& dialog = hostView->Owner();
    const auto& [result, edited] = *answer;
    // Typing is queued ahead of the button, because OnDialogClose copies the name to the caller
    // when the dialog ends.
    if (archiCad::ui::UIEdit* edit = NameEdit(FindControl("currentAndReturnName")); edit && !edited.empty()) {
        dg::UserAction typing;
        typing.kind = dg::UserActionKind::typeText;
        // The edit is addressed through the page's own id, the buttons through the outer dialog's.
        typing.dialogId = tabPageId;
        typing.item = edit->itemId;
        typing.text = edited;
        dg::QueueUserAction(typing);
    }
    // Named by the dialog's id, so that an alert the typing raises does not take the click.
    dg::UserAction end;
    end.kind = result == 0 ? dg::UserActionKind::close : dg::UserActionKind::click;
    end.dialogId = dialog.hostId;
    // Answers count from 1 and the items from 0: 3, "Overwrite All", gives buttonItems[2].
    end.item = result >= 1 && result <= 4 ? dialog.buttonItems[static_cast<size_t>(result - 1)] : result;
    dg::QueueUserAction(end);
}

void PageOverwriteOrRename::QueueAnswer(int16_t result, const std::string& editedName)
{
    std::lock_guard lock(State().mutex);
    State().queued.emplace_back(result, editedName);
}

std::vector<PageOverwriteOrRename::Question> PageOverwriteOrRename::TakeQuestions()
{
    std::lock_guard lock(State().mutex);
    // The list is left empty, so each question is handed out once.
    return std::exchange(State().asked, {});
}

void PageOverwriteOrRename::Reset()
{
    std::lock_guard lock(State().mutex);
    State().queued.clear();
    State().current.reset();
    State().asked.clear();
}

}  // namespace ui
