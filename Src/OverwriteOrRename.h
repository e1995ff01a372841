// ui::PageOverwriteOrRename: the question whether an item of a name that is already
// taken is to be overwritten, renamed or skipped. Until the editor pages exist it answers
// in its least form: the answers a test or the host program queued, oldest first; with
// none queued the dialog counts as closed otherwise (result 0). Like the alerts, it names
// the UI context's question subject (the batch import's model file) when one is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libpart/LibraryPartWriter.h"

namespace ui {

class PageOverwriteOrRename {
public:
    static constexpr int32_t modeTexture = 0;
    static constexpr int32_t modeMaterial = 1;
    static constexpr int32_t modeLibraryPart = 2;

    // The caller's name is edited in the page and copied back on results 1 and 3.
    PageOverwriteOrRename(const std::string& idName, const std::string& title, int32_t mode, std::string* callerName,
                          bool several);

    // The button that closed the dialog: 1 "Overwrite", 2 "Skip", 3 "Overwrite All",
    // 4 "Skip All"; any other value when it was closed otherwise.
    int16_t OpenModal();

    struct Question {
        std::string idName, title, name;
        int32_t mode = 0;
        bool several = false;
        std::string subject;  // what the question is about; empty: nothing named
    };
    // The least form's answer source: a result and the name as edited (empty: unchanged).
    static void QueueAnswer(int16_t result, const std::string& editedName);
    static std::vector<Question> TakeQuestions();
    static void Reset();

private:
    Question question_;
    std::string* callerName_ = nullptr;
};

// The page as the writer's question for a texture or part name taken in the library.
int16_t AskOverwriteOrRename(const NameQuestion& question, std::string& name);

}  // namespace ui
