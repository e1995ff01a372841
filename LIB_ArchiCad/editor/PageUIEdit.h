// archiCad::ui::PageUIEdit: the layout editor's page. Its control tree view mirrors the
// edited page, and its property rows are bound to the selected controls, the edited page,
// view and dialog and the editor's own settings; its buttons save and load layouts and
// split and rearrange views. Every action works on the active editor and does nothing
// without one. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "platform/dg/DGDragDrop.h"

namespace archiCad::ui {

class DialogEditor;

class PageUIEdit : public UIPage {
public:
    // The editor's options and the names of the page's own controls.
    class Settings : public tclass::Class {
    public:
        // Ids 0 and 4 to 19 hold nothing: they name the page's tree and buttons.
        struct Dress : tclass::ClassDress {
            Dress();
        };
        enum Id : int16_t {
            tree = 0,
            isDirectSelectionId = 1,
            overlayAlphaId = 2,
            showRectanglesId = 3,
            controlToParent = 4,
            savePage = 5,
            loadPage = 6,
            conformize = 7,
            reLinkPage = 8,
            saveDialog = 9,
            loadDialog = 10,
            resetDialogUserLayout = 11,
            viewSplitH = 12,
            viewSplitV = 13,
            viewParent = 14,
            viewRemove = 15,
            viewBackward = 16,
            viewForward = 17,
            iconSelector = 18,
            selectMenu = 19
        };
        static tclass::ClassInfo& StaticClassInfo();
        const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
        static void RegisterClass();

        bool isDirectSelection = true;
        float overlayAlpha = 0.2f;
        bool showRectangles = false;
    };

    static tclass::ClassInfo& StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    // Start-up: "UIEdit" under the page record; it makes no page by name (the edit control
    // class carries the same name in the control tree).
    static void RegisterClass();

    PageUIEdit(std::string pageName, std::string pageTitle);

    void OnControlAction(UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void OnContextMenu(UIControl& control, DGMessageData data, bool& handled) override;
    void OnDragDrop(UIControl& control, DGMessageData data, bool& result) override;
    void OnOpen() override;
    void GetBoundValue(UIControl& control, const Binding& binding, bool& mixed) override;
    void SetBoundValue(UIControl& control, const Binding& binding, const void* value, bool& changed) override;
    void OnMessage(const UIEvent& event) override;
    // The page makes its items before a selection binds its rows: their pop-ups get their
    // entries once objects are bound.
    void ListMissingPopUpEntries();

    // The row of one control and, below it, of its children.
    void InsertTreeItems(int16_t treeItem, UIControl& control, int32_t parentRow);
    // The tree view and where it lives; null before the items exist.
    UIBindedControl* Tree();

    Settings settings;

    // The drag format of the tree's rows ("TVEX").
    static constexpr uint32_t kTreeDragFormat = 0x54564558;

private:
    void RunSettingsAction(DialogEditor& editor, int16_t id, int16_t message, DGMessageData data);
    void OnTreeSelectionChanged(DialogEditor& editor);
    void SavePageLayout(DialogEditor& editor);
    void LoadPageLayout(DialogEditor& editor);
    void ReLinkPage(DialogEditor& editor);
    void SaveDialogLayout(DialogEditor& editor);
    void LoadDialogLayout(DialogEditor& editor, bool resetFirst);
    void RunViewOperation(DialogEditor& editor, int16_t id);
    void ShowIconMenu(DialogEditor& editor);
    void DropSelection(DialogEditor& editor, const DGDragDropMsgData& drop);
};

}  // namespace archiCad::ui
