// The pointer and key input that the overlay turns into gestures over the edited dialog.
// The overlay's thread hands each gesture over through the editor's queue and its dialog's
// item queue, so that every change to the editor's state happens on the UI thread: clicks
// select, a second press enters or leaves a container, drags move, resize or span a band,
// and released keys act on the selection.
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/DialogEditor.h"
#include "platform/dg/DGMouse.h"

namespace archiCad::ui {

namespace {

// Which editor an overlay reports to; the overlay's thread looks it up under the lock,
// which an editor takes before it goes.
struct GestureSink {
    const tui::OverlayDraw* overlay;
    DialogEditor* editor;
};
tutil::Mutex& SinkMutex()
{
    static tutil::Mutex mutex;
    return mutex;
}
std::vector<GestureSink>& Sinks()
{
    static std::vector<GestureSink> sinks;
    return sinks;
}

// Overlay thread.
void OnGesture(tui::OverlayDraw* overlay, int32_t gesture, int32_t key, tui::OverlayDraw::Point pressPoint,
               tui::OverlayDraw::Point cursorPoint)
{
    tutil::ScopedLock lock(SinkMutex());
    for (const GestureSink& sink : Sinks())
        if (sink.overlay == overlay) sink.editor->QueueGesture({gesture, key, pressPoint, cursorPoint});
}

enum Key : int32_t {
    keyBackspace = 8,
    keyEscape = 27,
    keyLeft = 37,
    keyUp = 38,
    keyRight = 39,
    keyDown = 40,
    keyDelete = 46,
    keyC = 67,
    keyV = 86,
    keyX = 88
};

bool ExtendHeld()
{
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    return (mouse.modifiers & DG_MOD_COMMAND) != 0;
}

}  // namespace

void ListenToGestures(DialogEditor& editor)
{
    {
        tutil::ScopedLock lock(SinkMutex());
        Sinks().push_back({&editor.overlay, &editor});
    }
    editor.overlay.SetGestureCallback(&OnGesture, &editor);
}

void StopListeningToGestures(const DialogEditor& editor)
{
    tutil::ScopedLock lock(SinkMutex());
    std::erase_if(Sinks(), [&](const GestureSink& sink) { return sink.editor == &editor; });
}

void DialogEditor::QueueGesture(const GestureRecord& record)
{
    {
        tutil::ScopedLock lock(gestureMutex);
        gestures.push_back(record);
    }
    QueueItem(kGesturesWaiting);
}

void DialogEditor::OnQueuedItems(const std::vector<int16_t>& items)
{
    for (const int16_t item : items) {
        switch (item) {
        case commandRemove: RemoveSelection(true); break;
        case commandCut: CutSelection(); break;
        case commandCopy: CopySelection(); break;
        case commandPaste:
            PasteInto(container, -1);
            PostPageChange(true);
            break;
        case kGesturesWaiting: {
            std::vector<GestureRecord> waiting;
            {
                tutil::ScopedLock lock(gestureMutex);
                waiting.swap(gestures);
            }
            for (const GestureRecord& record : waiting) OnOverlayGesture(record);
            break;
        }
        default: break;
        }
        // A command may have closed the editor (its last act then is this call).
        if (!IsEditorDialog(this)) return;
    }
}

void DialogEditor::OnOverlayGesture(const GestureRecord& record)
{
    if (inputBlocked || UIContext::Get().IsAlertOnTop() || !editedDialog) return;
    if (record.gesture == tui::OverlayDraw::kPress) {
        int16_t x = static_cast<int16_t>(record.press.x), y = static_cast<int16_t>(record.press.y);
        const bool inside = editedDialog->ScreenToClient(x, y);
        pressPoint = {inside ? x : static_cast<int16_t>(-1), y};
        return;
    }
    if (pressPoint[0] == -1) return;
    int16_t x = static_cast<int16_t>(record.cursor.x), y = static_cast<int16_t>(record.cursor.y);
    if (!editedDialog->ScreenToClient(x, y)) return;
    currentPoint = {x, y};
    const bool extend = ExtendHeld();
    switch (record.gesture) {
    case tui::OverlayDraw::kClick: SelectAt(pressPoint[0], pressPoint[1], extend, false); break;
    case tui::OverlayDraw::kSecondPress: {
        const Hit hit = ControlAt(pressPoint[0], pressPoint[1]);
        if (!hit.view) break;
        if (hit.control)
            SetContainer(hit.control);
        else if (container && container->parent)
            SetContainer(container->parent);
        editedView = hit.view;
        selection.clear();
        OnSelectionChanged();
        break;
    }
    case tui::OverlayDraw::kDragStart: trackingState = BeginTracking(pressPoint[0], pressPoint[1], extend); break;
    case tui::OverlayDraw::kDragMove: Track(false, false); break;
    case tui::OverlayDraw::kReleaseAfterHold: Track(true, extend); break;
    case tui::OverlayDraw::kKeyUp:
        // Keys count only while one of the add-on's windows has them.
        if (UIContext::Get().IsDialogInFront()) OnKeyUp(record.key, extend);
        break;
    default: break;
    }
}

void DialogEditor::OnKeyUp(int32_t key, bool extend)
{
    switch (key) {
    case keyBackspace: SelectParent(); return;
    case keyEscape:
        selection.clear();
        OnSelectionChanged();
        return;
    case keyLeft: NudgeSelection(false, -1); return;
    case keyUp: NudgeSelection(true, -1); return;
    case keyRight: NudgeSelection(false, 1); return;
    case keyDown: NudgeSelection(true, 1); return;
    case keyDelete: QueueItem(commandRemove); return;
    case keyC:
        if (extend) QueueItem(commandCopy);
        return;
    case keyV:
        if (extend) QueueItem(commandPaste);
        return;
    case keyX:
        if (extend) QueueItem(commandCut);
        return;
    default: return;
    }
}

}  // namespace archiCad::ui
