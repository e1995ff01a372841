// archiCad::ui::UIDialog: one host dialog (a blank modal dialog, a dockable palette or a
// pop-up palette) whose client area is a tree of views that show pages. Every host message
// of the dialog and of its pages' tab pages arrives at DialogCallback, which turns it into
// calls of the dialog's and the pages' operations, drains the event queue at idle time and
// keeps the standard buttons and the views laid out. A dialog lives on the heap and deletes
// itself at its host close message; the page given to an opener belongs to the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/LayoutSources.h"
#include "LIB_ArchiCad/UIEvent.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "foundation/Mutex.h"
#include "platform/dg/DGDialogs.h"
#include "tclass/Class.h"

namespace archiCad::ui {

class MenuSet;

class UIDialog : public tclass::Class {
public:
    // The dialog block of a layout text: the dialog's saved members and its root view.
    struct Dress : tclass::ClassDress {
        Dress();
        void WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                            const std::string& indentation) const override;
        // The root view for a "UIView" block; nothing else is taken.
        tclass::ObjectHandle CreateChild(tclass::Class* object, const std::string& childName,
                                         const std::vector<std::string>& values) const override;
    };
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: the root record "UIDialog", whose creator makes a plain dialog.
    static void RegisterClass();
    static tclass::Class* Create();

    UIDialog();
    ~UIDialog() override;
    UIDialog(const UIDialog&) = delete;
    UIDialog& operator=(const UIDialog&) = delete;

    // Width and height 0: the page layout's size, else 400. An empty caption means no
    // button. The number of the item that ended the dialog (1 to 4 for the buttons).
    static int16_t OpenModal(std::unique_ptr<UIPage> page, int16_t width, int16_t height, const std::string& caption1,
                             const std::string& caption2, const std::string& caption3, const std::string& caption4,
                             int16_t growType, int16_t minWidth = 0, int16_t minHeight = 0);
    // A modeless dockable palette for the page; the dialog, null when the host refused it.
    static UIDialog* OpenPage(std::unique_ptr<UIPage> page, int16_t width, int16_t height, const std::string& guidText,
                              bool hasDockToggles, bool* dockableFlag, int16_t growType, int16_t minWidth,
                              int16_t minHeight, const std::string& caption1 = {}, const std::string& caption2 = {},
                              const std::string& caption3 = {}, const std::string& caption4 = {});
    // Opens this (heap) object, which builds its own views, as a modeless palette.
    void OpenPalette(const std::string& guidText, bool hasDockToggles, bool* dockableFlag, int16_t growType,
                     int16_t minWidthArg, int16_t minHeightArg, const std::string& caption1 = {},
                     const std::string& caption2 = {}, const std::string& caption3 = {},
                     const std::string& caption4 = {});
    // A pop-up palette for the page, at the mouse when `atMouse`; it closes itself when it
    // loses the foreground.
    static UIDialog* OpenPopup(std::unique_ptr<UIPage> page, bool atMouse, const std::string& guidText,
                               int32_t frameFlags, bool hasConvertStrip, int16_t width, int16_t height,
                               int16_t growType, int16_t minWidth, int16_t minHeight);

    // Deferred while a handler of the dialog runs (until EndBusy); otherwise the modal
    // dialog is aborted or the palette closed (which deletes it at once).
    void Close();
    int16_t EndBusy(int16_t result);
    void Redraw();
    void Rebuild();
    void PlaceButtons();
    void RequestUpdate() { updateRequested = true; }
    // Any thread: the next idle message hands the ids to OnQueuedItems.
    void QueueItem(int16_t item);
    void SetDockable(bool value);
    // The layout's sources (a path whose folder does not exist is dropped); loading replaces
    // the views and pages by the layout (false when neither the user file nor the table
    // gives one), saving writes the dialog with its views and pages.
    void SetLayoutSources(const std::string& userPath, const std::string& headerPath, const char* const* table,
                          uint64_t lineCount);
    bool LoadLayout();
    bool SaveLayout(bool writeUser, bool writeHeader);
    bool ScreenToClient(int16_t& x, int16_t& y) const;
    bool IsBeingEdited() const;

    // The host GUID of an identifier text ("{...}" or bare); the null GUID for a bad one.
    static std::array<uint8_t, 16> GuidOf(const std::string& guidText);

    static int16_t DialogCallback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData,
                                  DGMessageData messageData);

    // What a test or the host program asked of OpenModal, oldest first.
    struct Shown {
        std::string pageName, title, text;  // text: what its labels say, one per line
        int32_t width = 0, height = 0, growType = 0;
        std::vector<std::string> buttons;  // the captions given, empty ones left out
    };
    static std::vector<Shown> TakeShown();
    // The scripted user's answer to the next modal dialog: the page's controls pressed in
    // order, named by the texts of their items, then the item that ends it (0: the user
    // just closes it).
    struct Answer {
        std::vector<std::string> controls;
        int16_t result = 0;
    };
    static void QueueAnswer(const Answer& answer);
    static void Reset();

    std::string guidText;
    bool opened = false;
    int16_t hostId = 0;
    std::array<int16_t, 4> buttonItems{};
    std::array<int16_t, 2> dockToggleItems{};
    int16_t convertStripItem = 0;
    float resolutionFactor = 1.0f;
    std::string title;
    std::array<std::string, 4> buttonCaptions;
    bool hiddenSplitters = false;
    int16_t clientWidth = 0, clientHeight = 0;
    int16_t minWidth = 0, minHeight = 0;
    bool hasDockToggles = false;
    bool ownDockable = false;
    bool* dockable = &ownDockable;
    bool isPopup = false;
    bool hasConvertStrip = false;
    bool isModal = false;
    bool busy = false;
    bool closePending = false;
    int16_t splitSize = 6;
    int16_t borderSize = 4;
    bool drawBackground = true;
    bool drawEmptyPage = true;
    std::array<float, 3> colorBackground{0.9f, 0.9f, 0.9f};
    struct Splitter {
        int16_t item = 0;
        UIView* view = nullptr;  // the split whose children it divides
        int16_t index = 0;       // the first of the two
    };
    std::vector<Splitter> splitters;
    // The dialog's layout: the saved user arrangement, the header a save regenerates and
    // the compiled-in lines. The two paths are members of the layout text's descriptor,
    // declared unsaved.
    std::string layoutUserPath, layoutEmbeddedPath;
    const char* const* embeddedLines = nullptr;
    uint64_t embeddedLineCount = 0;
    UIView rootView{*this};
    bool rebuilding = false;
    bool updateRequested = false;
    bool hasBeenForeground = false;
    std::vector<UIEvent*> events;  // guarded by the context's mutex

protected:
    virtual void OnInit() {}
    virtual void OnOpened() {}
    virtual void OnClose() {}
    virtual void OnDeferredUpdate() {}
    virtual void OnQueuedItems(const std::vector<int16_t>& items) { (void)items; }

public:
    // A page of the named class for a layout text; none in the base.
    virtual std::unique_ptr<UIPage> CreatePage(const std::string& className)
    {
        (void)className;
        return nullptr;
    }
    // The view's context menu: the dialog's page commands go into its "Pages" sub-menu, and a
    // command of theirs that the user chose comes back by name. None in the base.
    virtual void AddPageMenuItems(MenuSet& menu, UIView& view)
    {
        (void)menu;
        (void)view;
    }
    virtual void InsertPageFromMenu(const std::string& choice, UIView& view)
    {
        (void)choice;
        (void)view;
    }
    // Both dock toggles in the colour of the dockable state.
    void UpdateDockToggleColor();

private:
    static UIDialog* ForPage(std::unique_ptr<UIPage> page, int16_t width, int16_t height, int16_t minW, int16_t minH);
    void CreateHostPalette(int16_t growType, int32_t frameFlags);
    void OnInitMessage(int16_t dialogId);
    void OnIdle();
    int16_t OnDialogMessage(int16_t message, int16_t item, DGMessageData messageData);
    int16_t OnTabPageMessage(int16_t message, int16_t dialogId, int16_t item, DGMessageData messageData);
    int16_t OnStandardButton(int16_t item);
    void OnSplitterDrop(int16_t item, int16_t position);
    void PaintBackground(const DGPaintMsgData& paint, const std::array<float, 3>& color) const;
    void CloseHostDialog();
    void OnTitleChange(UIView& view);
    void OnScrollBarTrack(UIView& view);

    std::vector<int16_t> queuedItems;
    tutil::Mutex itemMutex;
};

}  // namespace archiCad::ui
