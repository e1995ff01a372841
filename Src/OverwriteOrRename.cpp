// The overwrite-or-rename question in its least form.
#include "Src/OverwriteOrRename.h"

#include <deque>
#include <mutex>
#include <utility>

#include "LIB_ArchiCad/UIContext.h"
#include "foundation/FileNameSanitize.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

struct Answers {
    std::mutex mutex;
    std::deque<std::pair<int16_t, std::string>> queued;
    std::vector<PageOverwriteOrRename::Question> asked;
};

Answers& State()
{
    static Answers answers;
    return answers;
}

}  // namespace

PageOverwriteOrRename::PageOverwriteOrRename(const std::string& idName, const std::string& title, int32_t mode,
                                             std::string* callerName, bool several)
    : question_{idName, title,   callerName ? *callerName : std::string(),
                mode,   several, archiCad::ui::UIContext::Get().QuestionSubject()},
      callerName_(callerName)
{
}

int16_t PageOverwriteOrRename::OpenModal()
{
    tgl::ModalQuestionScope question;
    Answers& state = State();
    std::lock_guard lock(state.mutex);
    state.asked.push_back(question_);
    if (state.queued.empty()) return 0;
    const auto [result, edited] = state.queued.front();
    state.queued.pop_front();
    // Texture and part names are file names: the page refuses what a file name may not
    // hold, and the caller keeps its own.
    const bool fileName = question_.mode == modeTexture || question_.mode == modeLibraryPart;
    const bool acceptable = !edited.empty() && (!fileName || tutil::SanitizeFileName(edited, nullptr, true) == edited);
    if ((result == 1 || result == 3) && callerName_ && acceptable) *callerName_ = edited;
    return result;
}

void PageOverwriteOrRename::QueueAnswer(int16_t result, const std::string& editedName)
{
    std::lock_guard lock(State().mutex);
    State().queued.emplace_back(result, editedName);
}

std::vector<PageOverwriteOrRename::Question> PageOverwriteOrRename::TakeQuestions()
{
    std::lock_guard lock(State().mutex);
    return std::exchange(State().asked, {});
}

void PageOverwriteOrRename::Reset()
{
    std::lock_guard lock(State().mutex);
    State().queued.clear();
    State().asked.clear();
}

int16_t AskOverwriteOrRename(const NameQuestion& question, std::string& name)
{
    PageOverwriteOrRename page(question.idName, question.title, question.mode, &name, question.several);
    return page.OpenModal();
}

}  // namespace ui
