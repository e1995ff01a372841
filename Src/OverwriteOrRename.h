// ui::PageOverwriteOrRename: the modal question shown when the name a texture, a material
// or a library part is to be written under is taken already. The user overwrites, skips,
// answers for all later items of the kind, or types another name, and the first button
// turns from "Overwrite" into "Create" while that name is free. The name goes back to the
// caller only on "Overwrite" ("Create") and "Overwrite All"; the caller keeps the "All"
// answers itself. Answers queued beforehand (tests, scripted runs) are given by the
// scripted user through the page's own controls; the questions asked are recorded, with
// the UI context's question subject (the batch import's model file) when one is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Src/PageClass.h"
#include "libpart/LibraryPartWriter.h"

namespace ui {

class PageOverwriteOrRename : public PageClass<PageOverwriteOrRename> {
public:
    static constexpr int32_t modeTexture = 0;
    static constexpr int32_t modeMaterial = 1;
    static constexpr int32_t modeLibraryPart = 2;

    // The page's one saved variable, the name being edited.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };

    // Start-up: "OverwriteOrRename" under the page record, with its own descriptor.
    static void RegisterAtStartUp();

    // The caller's name is read here and written when the dialog closes on 1 or 3.
    PageOverwriteOrRename(std::string pageName, std::string pageTitle, int32_t mode, std::string* callerName,
                          bool several);
    ~PageOverwriteOrRename() override;

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnOpen() override;
    void OnDialogClose(int16_t button, const std::string& buttonText, bool& cancel) override;

    // Whether a texture file, material or part of the edited name is there already.
    bool NameTaken() const;

    // The modal question with the four buttons; the number of the button that ended it (1
    // "Overwrite", 2 "Skip", 3 "Overwrite All", 4 "Skip All"), another value when it was
    // closed otherwise.
    static int16_t Ask(const std::string& pageName, const std::string& pageTitle, int32_t mode, std::string& name,
                       bool several);

    struct Question {
        std::string idName, title, name;
        int32_t mode = 0;
        bool several = false;
        std::string subject;  // what the question is about; empty: nothing named
    };
    // The answer the scripted user gives to the next question: the name typed into the edit
    // (empty: none typed), then the button `result` (0: the dialog's close box).
    static void QueueAnswer(int16_t result, const std::string& editedName);
    static std::vector<Question> TakeQuestions();
    static void Reset();

    int32_t mode = modeTexture;
    std::string* callerName = nullptr;  // not owned
    std::string currentAndReturnName;
    bool several = false;

private:
    // The warning, the first button's caption and the "All" buttons after the name.
    void Update();
    // A queued answer, turned into the scripted user's actions on this dialog's items.
    void GiveQueuedAnswer();
};

// The page as the writer's question for a texture or part name taken in the library.
int16_t AskOverwriteOrRename(const NameQuestion& question, std::string& name);

}  // namespace ui
