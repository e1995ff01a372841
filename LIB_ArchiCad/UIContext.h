// archiCad::ui::UIContext: the UI framework's one service object. It keeps the open
// dialogs, the palettes registered with the host, the named icons, the input block that
// follows pop-up palettes, the keep-on-top watch of alerts, and the named-event bus: an
// event posted from any thread is shared by the queues of all open dialogs and delivered
// on the UI thread at idle time. It is the user interface that the shell installs for the
// layers below the UI framework.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIEvent.h"
#include "foundation/Mutex.h"
#include "foundation/Timer.h"
#include "foundation/UserInterface.h"

namespace archiCad::ui {

class UIDialog;

struct PostedEvent {
    std::string name;
    void* sender = nullptr;
    void* data = nullptr;
};

class UIContext : public tutil::UserInterface {
public:
    static UIContext& Get();

    UIContext();
    ~UIContext() override;
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;

    // Host alerts of kinds -1 (error), -2 (warning) and -3 (information); the number
    // (1 to 3) of the pressed button. An empty caption means no button. Each arms the
    // keep-on-top watch for its title first. Like every modal question, alerts and the
    // standard dialogs release the device lock while they wait.
    int16_t AlertType1(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});
    int16_t AlertType2(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});
    int16_t AlertType3(const std::string& title, const std::string& largeText, const std::string& smallText,
                       const std::string& button1, const std::string& button2 = {}, const std::string& button3 = {});

    // The keep-on-top watch: every 100 ms it looks for the system dialog window with the
    // title and makes it topmost once; it ends when that window is gone again, or after 201
    // ticks that never found it.
    void KeepNextAlertOnTop(const std::string& title);
    static void AlertTopmostTick(tutil::Timer* timer, bool* keepRunning);
    // While the watch has lifted an alert, the views ignore the mouse; any thread.
    bool IsAlertOnTop() override { return alertOnTop.load(); }

    // The host's colour picker over float channels 0 to 1: true when a colour was chosen.
    bool ChooseColor(const std::string& title, float& red, float& green, float& blue);
    // The host's file dialogs. The filter text holds "|"-separated fields, three per
    // entry: description, extensions ("bmp;dib") and type code; empty fields are dropped
    // before grouping and left-over fields ignored. Without an entry no dialog is shown.
    // True when a file was chosen, which `path` then names; otherwise `path` is unchanged.
    bool ShowOpenDialog(const std::string& title, const std::string& filterText, std::string& path);
    bool ShowSaveDialog(const std::string& title, const std::string& filterText, std::string& path);
    // `folder` becomes the chosen folder; unchanged when the user cancels.
    void BrowseForFolder(const std::string& title, std::string& folder);

    // While set, every alert names below its smaller text what it is about, as the batch
    // import does with the model file it works on; empty: nothing is added. UI thread.
    void SetQuestionSubject(const std::string& subject) { questionSubject = subject; }
    const std::string& QuestionSubject() const { return questionSubject; }

    // The alert of the kind's type.
    int16_t Alert(tutil::AlertKind kind, const std::string& title, const std::string& largeText,
                  const std::string& smallText, const std::string& button1, const std::string& button2,
                  const std::string& button3) override;

    // Open dialogs (UI thread). A dialog joins at its init message and leaves at its close
    // message; its waiting events are released then.
    void AddDialog(UIDialog* dialog);
    void RemoveDialog(UIDialog* dialog);
    UIDialog* FindDialog(const std::string& guidText) const;
    UIDialog* FindDialogById(int16_t hostId) const;
    // The open dialog whose window is in front, else the one opened last; null when none is open.
    UIDialog* FrontDialog() const;
    // Whether the window in front is one of the open dialogs'.
    bool IsDialogInFront() const;
    bool HasDialog(const std::string& guidText) const { return FindDialog(guidText) != nullptr; }
    size_t OpenDialogCount() const;
    // Asks every open dialog once to close and aborts modal loops; a dialog that is still
    // open after that (busy in a handler, or refusing) stays, and the error log names it.
    void CloseAllDialogs();

    // Any thread. Every open dialog's queue gets one reference; mode 1 skips a queue where
    // an equal event (name, sender, data) waits, mode 2 drops that waiting event and
    // appends the new one. With no queue taking it, the event and its owned data are freed.
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode) override;
    // Appends an event with no sender and no data.
    void PostEvent(const std::string& name) override { PostEvent(name, nullptr, nullptr, false, 0); }
    // An event that owns an object as its data: the object is destroyed with the event (at
    // once when no queue takes it), by its destructor.
    template <class T>
    void PostOwnedEvent(const std::string& name, void* sender, std::unique_ptr<T> object, int32_t mode)
    {
        Post(
            name, sender, object.release(), [](void* data) { delete static_cast<T*>(data); }, mode);
    }
    static void ReleaseEvent(UIEvent* event);
    // UI thread: one dialog's queue, or every open dialog's in turn, delivered in posting
    // order to the dialog's views; events posted meanwhile wait for the next drain.
    void DispatchEvents(UIDialog* dialog);
    void DispatchAllEvents();

    // The posted-events seam for tests and tools that run without dialogs: while recording
    // is on, one more queue takes part in posting like an open dialog's, and
    // TakeRecordedEvents empties it, oldest first.
    void RecordEvents(bool on);
    std::vector<PostedEvent> TakeRecordedEvents();

    // Named icons: up to three resource ids each; a second or third id given as 0
    // stands for the first. IconId answers 0 for an unknown name or index.
    void ClearIcons();
    void AddIcon(const std::string& name, int16_t first, int16_t second, int16_t third);
    int16_t IconId(const std::string& name, int32_t index) const;
    // The names of the icon table, in the order they were added.
    std::vector<std::string> IconNames() const;

    // Modeless palettes, registered with the host under reference id (list index + 10);
    // recorded only when the host accepts. An empty GUID text does nothing.
    void RegisterPalette(const std::string& guidText, const std::string& name, uint32_t hostFlags,
                         bool reportsOpenState);
    void UnregisterPalettes();
    // The host's palette messages: 1 close, 6 open, 7 is it open (param: bool*); others and
    // unknown reference ids are ignored. Always 0.
    static int32_t PaletteCallback(int32_t referenceId, int32_t message, void* param);

    // The add-on's page opener; OpenPaletteByName does nothing while none is set.
    using PageOpener = int16_t (*)(const std::string& name, void* argument);
    void SetPageOpener(PageOpener opener);
    void OpenPaletteByName(const std::string& name, void* data);

    // The input block: set while a pop-up palette is open and for 500 ms after it closed.
    bool InputBlocked() override { return inputBlocked.load(); }
    void LiftInputBlock() { inputBlocked = false; }
    static void OnInputBlockTimer(tutil::Timer* timer, bool* keepRunning);
    // While set, a pop-up that lost the foreground stays open (a colour picker is shown).
    bool keepPopupsOpen = false;

private:
    struct Palette {
        std::string guidText, name;
        bool reportsOpenState = false;
    };
    struct NamedIcon {
        std::string name;
        int16_t ids[3] = {};
    };

    void Post(const std::string& name, void* sender, void* data, void (*deleteData)(void*), int32_t mode);
    // Appends to one queue under the mutex, by the mode; true when the queue took it.
    static bool Enqueue(std::vector<UIEvent*>& queue, UIEvent* event, int32_t mode);

    tutil::Mutex mutex;  // guards openDialogs, every dialog's queue and the recorder
    std::vector<UIDialog*> openDialogs;
    bool recording = false;
    std::vector<UIEvent*> recorded;
    std::vector<Palette> palettes;
    std::atomic<bool> inputBlocked{false};  // read by the views on their own threads
    tutil::Timer inputBlockTimer;
    std::vector<NamedIcon> icons;
    tutil::Timer alertTimer;
    std::string alertTitle;
    int32_t alertTicks = 0;
    std::atomic<bool> alertOnTop{false};
    PageOpener pageOpener = nullptr;
    std::string questionSubject;

    std::string WithSubject(const std::string& smallText) const;
};

// The pages' shortcut: the page argument is not used.
void PostEvent(void* page, const std::string& name, void* sender, void* data, bool ownsData, int32_t mode);

}  // namespace archiCad::ui
