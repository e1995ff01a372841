// The editor palette's class record, its pages by class name and the view menu's page entries.
#include "Src/PaletteTessaline.h"

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/editor/PageUIEdit.h"
#include "Src/Page3dView.h"
#include "Src/PageItemList.h"
#include "Src/PageLibraryParts.h"
#include "Src/PageOptions.h"
#include "Src/PageProperties.h"

namespace ui {

namespace {

using archiCad::ui::UIPage;

template <class Page>
std::unique_ptr<UIPage> Make(const char* idName, const char* title)
{
    return std::make_unique<Page>(idName, title);
}

// The pages a layout or the view menu may name, in the order of the menu. A class whose page
// is not built yet has no maker and gives no page.
struct PalettePage {
    const char* className;
    const char* menuText;
    const char* idName;
    const char* title;
    std::unique_ptr<UIPage> (*make)(const char* idName, const char* title);
};

const PalettePage kPages[] = {
    {"LibraryParts", "Library Parts", "LibraryParts", "Library Parts", &Make<PageLibraryParts>},
    {"ItemList", "Item List", "ItemList", "Item List", &Make<PageItemList>},
    {"Properties", "Properties", "Properties", "Properties", &Make<PageProperties>},
    {"Options", "Options", "Options", "Options", &Make<PageOptions>},
    {"3dView", "3D View", "3dView", "3D View", &Make<Page3dView>},
    {"UIEdit", "UI Editor", "UIEdit", "UI Editor", &Make<archiCad::ui::PageUIEdit>},
};

}  // namespace

tclass::ClassInfo& PaletteTessaline::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

tclass::Class* PaletteTessaline::Create() { return new PaletteTessaline; }

void PaletteTessaline::RegisterClass()
{
    tclass::ClassInfo& dialogs = archiCad::ui::UIDialog::StaticClassInfo();
    tclass::ClassDress* dress = dialogs.Final()->dress;
    if (!dress) dress = new archiCad::ui::UIDialog::Dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &dialogs, "PaletteTessaline", "", 0, dress, false, &Create);
}

PaletteTessaline::PaletteTessaline()
{
    title = "Tessaline";
    clientWidth = 900;
    clientHeight = 800;
    InstallHandler(this);
}

PaletteTessaline::~PaletteTessaline() { RemoveHandler(this); }

std::unique_ptr<UIPage> PaletteTessaline::CreatePage(const std::string& className)
{
    for (const PalettePage& page : kPages)
        if (className == page.className) return page.make ? page.make(page.idName, page.title) : nullptr;
    return nullptr;
}

void PaletteTessaline::AddPageMenuItems(archiCad::ui::MenuSet& menu, archiCad::ui::UIView&)
{
    for (const PalettePage& page : kPages) menu.AddCommand(page.className, page.menuText, false, true, -1);
}

void PaletteTessaline::InsertPageFromMenu(const std::string& className, archiCad::ui::UIView& view)
{
    // The editor's page works only in the editor's own palette, which edits this one.
    if (className == "UIEdit") {
        archiCad::ui::UIContext::Get().OpenPaletteByName("uiEdit", nullptr);
        return;
    }
    std::unique_ptr<UIPage> page = CreatePage(className);
    if (!page) return;
    view.AttachPage(std::move(page));
    Rebuild();
}

}  // namespace ui
