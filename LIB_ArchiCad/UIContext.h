// archiCad::ui::UIContext, its least form: host alerts that report the pressed button,
// and the named-event bus. Until dialogs exist, the bus has one queue, the record of
// posted events, which callers read with TakeRecordedEvents. It is the user interface
// that the shell installs for the layers below the UI framework.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIEvent.h"
#include "foundation/Mutex.h"
#include "foundation/UserInterface.h"

namespace archiCad::ui {

struct PostedEvent {
    std::string name;
    void* sender = nullptr;
    void* data = nullptr;
};

class UIContext : public tutil::UserInterface {
public:
    static UIContext& Get();

    UIContext() = default;
    ~UIContext() override;
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;

    // Host alerts of kinds -1 (error), -2 (warning) and -3 (information); the number
    // (1 to 3) of the pressed button. An empty caption means no button. Like every modal
    // question, alerts and the open dialog release the device lock while they wait.
    int16_t AlertType1(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});
    int16_t AlertType2(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});
    int16_t AlertType3(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});

    // The host's open dialog for one file. The filter text holds "|"-separated fields,
    // three per entry: description, extensions ("bmp;dib") and type code; empty fields
    // are dropped before grouping and left-over fields ignored. Without an entry no
    // dialog is shown. True when a file was chosen, which `path` then names; otherwise
    // `path` is unchanged.
    bool ShowOpenDialog(const std::string& title, const std::string& filterText, std::string& path);

    // While set, every alert names below its smaller text what it is about, as the batch
    // import does with the model file it works on; empty: nothing is added. UI thread.
    void SetQuestionSubject(const std::string& subject) { questionSubject = subject; }
    const std::string& QuestionSubject() const { return questionSubject; }

    // The alert of the kind's type.
    int16_t Alert(tutil::AlertKind kind, const std::string& title, const std::string& largeText,
                  const std::string& smallText, const std::string& button1, const std::string& button2,
                  const std::string& button3) override;

    // Any thread. Mode 0 appends; 1 skips when an equal event waits; 2 drops the waiting
    // equal event and appends the new one.
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode) override;
    // Appends an event with no sender and no data.
    void PostEvent(const std::string& name) override { PostEvent(name, nullptr, nullptr, false, 0); }
    static void ReleaseEvent(UIEvent* event);

    // The events posted since the last call, oldest first; their references are dropped.
    std::vector<PostedEvent> TakeRecordedEvents();

    // Named icons: up to three resource ids each; a second or third id given as 0
    // stands for the first. IconId answers 0 for an unknown name or index.
    void ClearIcons();
    void AddIcon(const std::string& name, int16_t first, int16_t second, int16_t third);
    int16_t IconId(const std::string& name, int32_t index) const;

    // Modeless palettes, registered with the host under reference id (list index + 10);
    // recorded only when the host accepts. An empty GUID text does nothing.
    void RegisterPalette(const std::string& guidText, const std::string& name, uint32_t hostFlags, bool flag);
    void UnregisterPalettes();

    // The add-on's page opener; OpenPaletteByName does nothing while none is set.
    using PageOpener = int16_t (*)(const std::string& name, void* argument);
    void SetPageOpener(PageOpener opener);
    void OpenPaletteByName(const std::string& name, void* data);

private:
    tutil::Mutex mutex;              // guards the queues
    std::vector<UIEvent*> recorded;  // the one queue until dialogs exist

    struct NamedIcon {
        std::string name;
        int16_t ids[3] = {};
    };
    std::vector<NamedIcon> icons;
    struct Palette {
        std::string guidText, name;
        bool flag = false;
    };
    std::vector<Palette> palettes;
    PageOpener pageOpener = nullptr;
    std::string questionSubject;

    std::string WithSubject(const std::string& smallText) const;
};

}  // namespace archiCad::ui
