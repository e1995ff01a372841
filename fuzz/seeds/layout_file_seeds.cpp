// Seeds of layout files, written by the pages' and dialogs' own save: the update page's
// layout, a page holding one control of every class with properties off their defaults
// (anchors of every kind, auto size, limits, bound names with indexes, texts with quotes
// and UTF-8), and a dialog split into views that show pages.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "Src/ClassRegistration.h"
#include "Src/PageUpdate.h"
#include "fuzz/seeds/SeedFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace archiCad::ui;

// Builds pages and a dialog in memory, has each save its own layout into a temporary folder, and
// copies the saved file into the seed folder, so the seeds follow whatever format the save code
// writes. The order of this table matters: a class's position is the index from which
// FillEveryClass derives the control's parent, name, text, place and flags, so inserting a class
// in the middle changes the controls after it.
const char* const kClasses[] = {"UIButton",         "UIPicture",  "UILabel",       "UIOpenGL",    "UICheck",
                                "UICheckButton",    "UIRadio",    "UIRadioButton", "UISpin",      "UIPopUp",
                                "UIPopUp_Standard", "UIListView", "UITreeView",    "UIListBox",   "UIEdit",
                                "UISlider",         "UIMaterial", "UIPen",         "UIFill",      "UIRoll",
                                "UIRollGroup",      "UIColor",    "UIGroup",       "UISeparator", "UITab",
                                "UIPopUpButton"};
// With 8 names for 26 classes the names repeat from the ninth control on, so they are not unique
// on the page. The empty one falls to indexes 5, 13 and 21.
const char* const kNames[] = {
    "autoSize[1]", "UIControl::sizeMin[1]", "UIControl::paddings[3]", "isVisible", "text", "", "apply", "anchors[2]"};

// Serves pages and dialogs alike, as it needs just SetLayoutSources and SaveLayout. The save goes
// through temp.Path and the read through temp.Host, so both must lead to the same file.
template <class Owner>
void WriteSeedOf(Owner& owner, const tsltest::TempFolder& temp, const std::filesystem::path& folder,
                 const std::string& name)
{
    owner.SetLayoutSources(temp.Path(name), "", nullptr, 0);
    if (!owner.SaveLayout(true, false)) {
        std::fprintf(stderr, "cannot save the layout %s\n", name.c_str());
        std::exit(1);
    }
    std::ifstream in(temp.Host() + "/" + name, std::ios::binary);
    tslfuzz::WriteSeed(folder, name, std::string(std::istreambuf_iterator<char>(in), {}));
}

// Varies each property with its own period, so neighbouring controls differ in several at once.
// Index 5, UICheckButton, goes into the row at (54, 114), with anchors 5, 0, 2, 6, a minimum width
// of 10, and is hidden. The row pointer is held while root gains more children, so InsertChild
// must not move earlier ones.
void FillEveryClass(UIControl& root)
{
    root.rectangle = {0, 0, 320, 240};
    root.paddings = {4, 4, 4, 4};
    root.autoSize = {0, 1};
    UIControl* row = root.InsertChild(CreateControlByClassName("UIGroup", true), -1);
    row->autoSize = {1, 1};
    int16_t index = 0;
    for (const char* className : kClasses) {
        UIControl* parent = index % 3 == 0 ? &root : row;
        UIControl* control = parent->InsertChild(CreateControlByClassName(className, true), -1);
        control->idName = kNames[index % std::size(kNames)];
        control->text = index % 2 ? "\"quoted\" caf\xC3\xA9" : "back\\slash, comma";
        control->SetRect(static_cast<int16_t>(4 + 10 * index), static_cast<int16_t>(4 + 22 * index), 80, 20);
        control->anchors = {static_cast<int16_t>(index % 7), static_cast<int16_t>((index + 2) % 7),
                            static_cast<int16_t>((index + 4) % 7), static_cast<int16_t>((index + 1) % 7)};
        control->margins = {2, 2, 2, 2};
        control->sizeMin = {static_cast<int16_t>(index % 4 * 10), 0};
        control->autoSize = {static_cast<int16_t>(index % 2), 0};
        control->isVisible = index % 5 != 0;
        ++index;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    const tsltest::TempFolder temp;
    // Registration, then numbering, runs before any page or dialog is built. New layouts belong
    // below, as FillEveryClass creates its controls from class names.
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);

    ui::PageUpdate update("update", "Tessaline - Check for Updates", "3.1", "Version 3.1\nFaster import");
    WriteSeedOf(update, temp, folder, "update_page.LAYOUT");

    UIPage every("every", "Every class");
    FillEveryClass(every.root);
    WriteSeedOf(every, temp, folder, "every_class_page.LAYOUT");

    UIPage empty("empty", "Empty");
    WriteSeedOf(empty, temp, folder, "empty_page.LAYOUT");

    UIDialog dialog;
    UIView& root = dialog.rootView;
    root.type = UIView::splitH;
    UIView& left = root.AppendChild();
    left.title = "Scene";
    left.AttachPage(std::make_unique<UIPage>("scene", "Scene"));
    left.AttachPage(std::make_unique<UIPage>("materials", "Materials"));
    // The left view is complete by now and not touched again, so its reference need not survive
    // this second append.
    UIView& right = root.AppendChild();
    right.type = UIView::splitV;
    right.AppendChild().title = "Lights";
    right.AppendChild().isCollapsed = true;
    WriteSeedOf(dialog, temp, folder, "split_dialog.LAYOUT");
    return 0;
}
