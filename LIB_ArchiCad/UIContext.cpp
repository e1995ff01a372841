// The UI context's open dialogs and its named-event bus.
#include "LIB_ArchiCad/UIContext.h"

#include <algorithm>

#include "LIB_ArchiCad/UIDialog.h"
#include "foundation/DesktopWindows.h"
#include "foundation/ErrorLog.h"
#include "platform/gs/MemoryHandles.h"

namespace archiCad::ui {

UIContext& UIContext::Get()
{
    static UIContext context;
    return context;
}

UIContext::UIContext() { inputBlockTimer.Setup(&UIContext::OnInputBlockTimer, this, 500, false); }

UIContext::~UIContext()
{
    CloseAllDialogs();
    // At the unloading of the library the UI thread lives on, and a timer left running would
    // tick into unloaded code; at the end of the process the stops find its queue gone.
    alertTimer.Stop();
    inputBlockTimer.Stop();
    for (UIEvent* event : recorded) ReleaseEvent(event);
}

void UIContext::AddDialog(UIDialog* dialog)
{
    if (dialog->isPopup) {
        inputBlockTimer.Stop();  // a pending unblock of an earlier pop-up is cancelled
        inputBlocked = true;
    }
    tutil::ScopedLock lock(mutex);
    openDialogs.push_back(dialog);
}

void UIContext::RemoveDialog(UIDialog* dialog)
{
    {
        tutil::ScopedLock lock(mutex);
        auto found = std::find(openDialogs.begin(), openDialogs.end(), dialog);
        if (found == openDialogs.end()) return;
        for (UIEvent* event : dialog->events) ReleaseEvent(event);
        dialog->events.clear();
        openDialogs.erase(found);
    }
    if (dialog->isPopup) inputBlockTimer.Start();
}

UIDialog* UIContext::FindDialog(const std::string& guidText) const
{
    for (UIDialog* dialog : openDialogs)
        if (dialog->guidText == guidText) return dialog;
    return nullptr;
}

UIDialog* UIContext::FindDialogById(int16_t hostId) const
{
    for (UIDialog* dialog : openDialogs)
        if (dialog->hostId == hostId) return dialog;
    return nullptr;
}

UIDialog* UIContext::FrontDialog() const
{
    for (UIDialog* dialog : openDialogs)
        if (tutil::IsForeground(DGGetDialogWindow(dialog->hostId))) return dialog;
    return openDialogs.empty() ? nullptr : openDialogs.back();
}

bool UIContext::IsDialogInFront() const
{
    return std::any_of(openDialogs.begin(), openDialogs.end(),
                       [](const UIDialog* dialog) { return tutil::IsForeground(DGGetDialogWindow(dialog->hostId)); });
}

size_t UIContext::OpenDialogCount() const { return openDialogs.size(); }

void UIContext::CloseAllDialogs()
{
    // Each dialog is asked once, newest first; a modeless one leaves the list at once, a
    // modal one ends its loop and leaves when its opener returns, a busy one when its
    // handler has returned. Waiting here for those could never end.
    std::vector<UIDialog*> asked = openDialogs;
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
        if (std::find(openDialogs.begin(), openDialogs.end(), *it) != openDialogs.end()) (*it)->Close();
    for (UIDialog* dialog : openDialogs) {
        const std::string why = dialog->busy ? "busy in a handler" : dialog->isModal ? "modal" : "refused";
        tutil::LogError("UIContext::CloseAllDialogs",
                        ("dialog \"" + dialog->title + "\" is still open (" + why + ")").c_str());
    }
}

bool UIContext::Enqueue(std::vector<UIEvent*>& queue, UIEvent* event, int32_t mode)
{
    if (mode != 0) {
        auto equal = std::find_if(queue.begin(), queue.end(), [&](UIEvent* e) { return e->SameAs(*event); });
        if (equal != queue.end()) {
            if (mode == 1) return false;
            if (mode == 2) {
                ReleaseEvent(*equal);
                queue.erase(equal);
            }
        }
    }
    queue.push_back(event);
    ++event->refCount;
    return true;
}

namespace {

void FreeHostBlock(void* data)
{
    auto* block = static_cast<GSPtr>(data);
    BMKillPtr(&block);
}

}  // namespace

void UIContext::PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t mode)
{
    Post(name, sender, data, ownsData ? &FreeHostBlock : nullptr, mode);
}

void UIContext::Post(const std::string& name, void* sender, void* data, void (*deleteData)(void*), int32_t mode)
{
    auto* event = new UIEvent;
    event->name = name;
    event->sender = sender;
    event->data = data;
    event->deleteData = deleteData;

    // The number of queues that took the event is counted under the lock: once the lock is
    // gone the UI thread may deliver and free the event, so it is not read after that.
    int32_t taken = 0;
    {
        tutil::ScopedLock lock(mutex);
        for (UIDialog* dialog : openDialogs)
            if (Enqueue(dialog->events, event, mode)) ++taken;
        if (recording && Enqueue(recorded, event, mode)) ++taken;
    }
    if (taken == 0) {
        ++event->refCount;
        ReleaseEvent(event);
    }
}

void UIContext::ReleaseEvent(UIEvent* event)
{
    if (!event || --event->refCount > 0) return;
    if (event->deleteData && event->data) event->deleteData(event->data);
    delete event;
}

void UIContext::DispatchEvents(UIDialog* dialog)
{
    std::vector<UIEvent*> taken;
    {
        tutil::ScopedLock lock(mutex);
        if (std::find(openDialogs.begin(), openDialogs.end(), dialog) == openDialogs.end()) return;
        taken.swap(dialog->events);
    }
    // A receiver may close the dialog; the events after that go unseen.
    bool open = true;
    for (UIEvent* event : taken) {
        if (open) dialog->rootView.DispatchPageMessage(*event);
        ReleaseEvent(event);
        if (open) {
            tutil::ScopedLock lock(mutex);
            open = std::find(openDialogs.begin(), openDialogs.end(), dialog) != openDialogs.end();
        }
    }
}

void UIContext::DispatchAllEvents()
{
    for (size_t i = 0; i < openDialogs.size(); ++i) DispatchEvents(openDialogs[i]);
}

void UIContext::RecordEvents(bool on)
{
    std::vector<UIEvent*> dropped;
    {
        tutil::ScopedLock lock(mutex);
        recording = on;
        if (!on) dropped.swap(recorded);
    }
    for (UIEvent* event : dropped) ReleaseEvent(event);
}

std::vector<PostedEvent> UIContext::TakeRecordedEvents()
{
    std::vector<UIEvent*> taken;
    {
        tutil::ScopedLock lock(mutex);
        taken.swap(recorded);
    }
    std::vector<PostedEvent> events;
    for (UIEvent* event : taken) {
        events.push_back({event->name, event->sender, event->data});
        ReleaseEvent(event);
    }
    return events;
}

void PostEvent(void* page, const std::string& name, void* sender, void* data, bool ownsData, int32_t mode)
{
    (void)page;
    UIContext::Get().PostEvent(name, sender, data, ownsData, mode);
}

}  // namespace archiCad::ui
