// The page opener that the UI context calls for a page, dialog or palette by name: the
// table of the names it knows, with how each page opens, and the opening itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "LIB_ArchiCad/UIPage.h"

namespace plugin {

class Globals;

enum class PageKind {
    modal,         // a modal dialog with one button
    palette,       // its own dockable palette under a GUID
    plainPalette,  // a palette without GUID
    popUp,         // a pop-up palette
    mainPalette,   // the editor palette, which builds its own pages
    layoutEditor,  // the layout editor's palette over the dialog in front, which builds its own page
};

// The page of a name, made with the idName and title of its table line; null while the
// page class is not built, and then nothing opens.
using PageMaker = std::unique_ptr<archiCad::ui::UIPage> (*)(const char* idName, const char* title, void* argument);

struct PageOpening {
    const char* name;
    PageKind kind;
    const char* idName;
    const char* title;
    int16_t width, height;   // 0: the size of the page's layout
    const char* dialogName;  // a palette's GUID text or a pop-up's name: one of it open is not opened again
    bool atMouse;
    int32_t frameFlags;  // a pop-up's host palette flags
    const char* button;  // the modal dialog's one button
    int16_t growType, minWidth, minHeight;
    bool Globals::*dockingState;  // a dockable palette's docking state; null: none
    PageMaker make;
};

// The line of a name, compared exactly and case-sensitively; null for a name it does not know.
const PageOpening* FindPageOpening(const std::string& name);

// Opens the line's page unless a dialog of its name is open already; the modal result, 0
// for every other opening and when nothing opened.
int16_t OpenPage(const PageOpening& opening, void* argument);

// The handler the shell gives the UI context: OpenPage for a known name, 0 for others.
int16_t OpenPageByName(const std::string& name, void* argument);

}  // namespace plugin
