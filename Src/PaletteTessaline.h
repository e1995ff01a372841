// ui::PaletteTessaline: the editor window, one dockable host palette whose split views tile
// the editor's pages (the options strip, three 3D views, the library parts, item list and
// properties). Its view tree comes from the user's saved arrangement or the built-in layout
// and is saved again when it closes; it creates the pages its layout names, adds pages to a
// view from the view's menu, marks the editor's host menu items while it is open and takes
// the editor's keys through the host's low-level keyboard handler. At most one is open,
// found by its GUID text.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "LIB_ArchiCad/UIDialog.h"
#include "platform/dg/DGKeyboard.h"

namespace archiCad::ui {
class UIControl;
}

namespace ui {

class PaletteTessaline : public archiCad::ui::UIDialog, public DG::LowLevelKeyboardHandler {
public:
    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return classInfo; }
    // "PaletteTessaline" under the dialog record, made by Create.
    static void RegisterClass();
    static tclass::Class* Create();
    static inline tclass::ClassInfo* classInfo = &StaticClassInfo();

    // Titled "Tessaline", 900 x 800, its keyboard handler installed.
    PaletteTessaline();
    ~PaletteTessaline() override;

    // The page of a class name that a layout record or the view menu names, with the
    // class's idName and title; none for a class the palette does not make.
    std::unique_ptr<archiCad::ui::UIPage> CreatePage(const std::string& className) override;
    void AddPageMenuItems(archiCad::ui::MenuSet& menu, archiCad::ui::UIView& view) override;
    void InsertPageFromMenu(const std::string& className, archiCad::ui::UIView& view) override;

    // The host's key notifications: channel 0 for keys with a code, 1 for those without.
    bool KeyPressed() override;
    bool KeyPressed(const DG::Key::Code& code) override;
    bool KeyReleased() override;
    bool KeyReleased(const DG::Key::Code& code) override;
    // A press: the focused control's page when it takes keys, else the editor's shortcuts.
    bool HandleLowLevelKey(const DG::Key::Code& code, size_t channel);
    // A release goes to the page that took the channel's last press.
    void ForwardKeyRelease(const DG::Key::Code& code, size_t channel);

    // Per key channel: the page that took the last press and its focused control.
    struct KeyChannel {
        archiCad::ui::UIPage* keyPage = nullptr;
        archiCad::ui::UIControl* keyControl = nullptr;
    };
    std::array<KeyChannel, 2> keyChannels{};
    // Whether the close may write the user layout file: it was read whole, or there is none.
    bool userLayoutSavable = true;

protected:
    void OnInit() override;
    void OnOpened() override;
    void OnClose() override;

private:
    // The four text keys of an edit item; true when the key was one of them.
    static bool HandleEditKey(const DG::Key::Code& code, int16_t dialogId, int16_t item);
    bool HoldsPage(const archiCad::ui::UIPage* page);
};

// The page opener's road for the editor palette: a new palette opened under its GUID unless
// one is open.
void OpenMainPalette(bool* dockingState, int16_t growType, int16_t minWidth, int16_t minHeight);

}  // namespace ui
