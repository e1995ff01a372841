// archiCad::ui::DialogEditor: the layout editor's dialog. It hosts the editor page, holds
// what is being edited (the edited dialog, its view, the container whose children are
// edited, the selection) and is reached by the framework's hooks through the one active
// editor of the process. All of its state belongs to the UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/editor/OverlayDraw.h"

namespace archiCad::ui {

class PageUIEdit;
class UIControl;
class UIView;

class DialogEditor : public UIDialog {
public:
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: "UIDialogUIEdit" under the dialog record, sharing its descriptor.
    static void RegisterClass();

    DialogEditor();
    ~DialogEditor() override;

    // Opens the editor palette on the add-on dialog that is in front and makes it the
    // active editor; an editor already open stays the one. Null when it cannot open.
    static DialogEditor* Open(int16_t width, int16_t height, int16_t growType);
    // The active editor; null while none is open.
    static DialogEditor* Active();

    // Hooks of the framework; each does nothing while no editor is active.
    static bool IsActive() { return Active() != nullptr; }
    static bool IsEditorDialog(const UIDialog* dialog);
    // The editor's edited view shows this page.
    static bool EditsActivePage(const UIPage* page);
    static bool IsEdited(const UIDialog* dialog);
    static void IdleHook(UIDialog& dialog);
    static void ShowEditMenu(UIDialog& dialog, int16_t x, int16_t y);
    static void OnEditedDialogClosed(UIDialog& dialog);
    static void SuspendOverlay(bool hide, int16_t hostDialogId);

    // Deferred updates by kind, run once each at the next idle time in the order 0, 2, 3, 1.
    enum UpdateKind : int16_t { updateProperties = 0, updateOverlay = 1, updateTreeRebuild = 2, updateTreeRefresh = 3 };
    void RequestUpdate(int16_t kind);

    // The page shown by the editor's own root view; null before OnInit.
    PageUIEdit* EditorPage() const;
    void SetContainer(UIControl* control);
    // Tells the edited page to rebuild or to lay out again, then redraws the overlay.
    void PostPageChange(bool rebuild);

    // The control tree view of the editor page.
    void RebuildTree();
    void RefreshTree();
    void ReplaceTreeItemControl(const UIControl* oldControl, UIControl* newControl);
    // Selection.
    bool SelectAt(int16_t x, int16_t y, bool extend, bool press);
    void SelectAllOfClass(UIControl& control, const std::string& className);
    void ShowSelectMenu();
    void SelectParent();
    void OnSelectionChanged();
    // The view under a point of the edited dialog, whether it lies on a selected unlocked
    // control, and the control there.
    struct Hit {
        UIView* view = nullptr;
        bool onSelection = false;
        UIControl* control = nullptr;
    };
    Hit ControlAt(int16_t x, int16_t y) const;

    // The edit menu's operations on the selection and the editor's clipboard of layout text.
    int32_t CopySelection();
    void CutSelection();
    void PasteInto(UIControl* target, int32_t index);
    void DuplicateSelection();
    void RemoveSelection(bool ask);
    void AddControl(const std::string& className, bool fromDialog, int16_t x, int16_t y);
    void ChangeSelectionTo(const std::string& className);
    enum class Grouping { noFrame, framed, rollGroup };
    void GroupSelection(Grouping grouping);
    void ArrangeSelection(const std::string& direction);
    static std::vector<std::string>& EditClipboard();
    // Carries out an edit menu command by its name; x and y: where the menu was asked for.
    void RunEditCommand(const std::string& chosen, bool fromDialog, int16_t x, int16_t y);

    // Pointer and key input on the edited dialog. The overlay's thread only records each
    // gesture; the dialog carries them out on the UI thread when it drains its item queue.
    struct GestureRecord {
        int32_t gesture = 0, key = 0;
        tui::OverlayDraw::Point press, cursor;
    };
    void QueueGesture(const GestureRecord& record);
    void OnOverlayGesture(const GestureRecord& record);
    // The tracking mode of a drag that starts at the point.
    int32_t BeginTracking(int16_t x, int16_t y, bool extend);
    void Track(bool finish, bool extend);
    void NudgeSelection(bool vertical, int16_t amount);
    // The item queue's entry that says gestures wait, beside the queued commands 0 to 3.
    enum QueuedCommand : int16_t { commandRemove = 0, commandCut = 1, commandCopy = 2, commandPaste = 3 };
    static constexpr int16_t kGesturesWaiting = 100;

    // The overlay's content for the current state.
    void RebuildOverlay();
    void DrawControlMarks(const UIControl& control, bool selected, int16_t ox, int16_t oy, bool showStored);
    // Keeps the overlay window over the edited dialog's client area.
    void FollowEditedDialog();
    // While a dialog other than the editor is resized the overlay is taken away and what it
    // showed kept aside; a dialog that closes meanwhile is forgotten from there.
    void Suspend(bool suspend);
    void ForgetSuspendedDialog(const UIDialog& dialog);

    // The editing state, in order.
    UIDialog* editedDialog = nullptr;
    UIView* editedView = nullptr;
    UIControl* container = nullptr;
    std::vector<UIControl*> selection;
    int32_t trackingState = 0;
    bool inputBlocked = false;
    bool treeSyncBusy = false;
    tui::OverlayDraw overlay{true};
    bool storedRectsShown = false;
    int16_t handleSize = 8;
    std::array<int16_t, 2> pressPoint{-1, 0};
    std::array<int16_t, 2> currentPoint{0, 0};
    std::vector<int16_t> startRects;
    std::array<bool, 4> updateRequests{};

private:
    void OnKeyUp(int32_t key, bool extend);
    tutil::Mutex gestureMutex;
    std::vector<GestureRecord> gestures;  // guarded by gestureMutex

protected:
    void OnInit() override;
    void OnClose() override;
    void OnDeferredUpdate() override;
    void OnQueuedItems(const std::vector<int16_t>& items) override;

public:
    std::unique_ptr<UIPage> CreatePage(const std::string& className) override
    {
        (void)className;
        return nullptr;
    }
};

// The editor's overlay reports its gestures to the editor from the moment it listens until
// it stops, which it does before it goes.
void ListenToGestures(DialogEditor& editor);
void StopListeningToGestures(const DialogEditor& editor);

// Whether the control is the ancestor or lies below it.
bool IsInside(const UIControl* control, const UIControl* ancestor);
// The controls without those that lie inside another one of them, in their order.
std::vector<UIControl*> OutermostControls(const std::vector<UIControl*>& controls);

// A control's row in the editor's tree: "[ <item id> ] " when it has an item, its class,
// " - " and its idName quoted when it has one, " -- Text:" and its item's text quoted when
// that is not empty.
std::string TreeRowText(const UIControl& control);

}  // namespace archiCad::ui
