// The overwrite-or-rename page: its descriptor, its texts by mode, the check of a typed
// texture or part name, and what the edited name's being taken shows and hides.
#include "Src/OverwriteOrRename.h"

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/PageLayoutSources.h"
#include "Src/achost/HostAttributes.h"
#include "Src/achost/HostDialogItems.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostText.h"
#include "foundation/FileNames.h"
#include "resources/layouts/ui_PageOverwriteOrRename_LAYOUT.h"
#include "tclass/MemberOffset.h"

namespace ui {

namespace {

const char* const kTextureWarning =
    "WARNING: Library Texture with the same name already exists. Change the name to create new library texture "
    "otherwise it will overwrite the existing one!";
const char* const kTextureSeveral =
    "\nClick on \"Overwrite All\" to automatically overwrite existing texture(s)\nClick on \"Skip All\" if you want "
    "to keep all the original texture(s)";
const char* const kMaterialWarning =
    "WARNING: Material with the same name already exists. Change the name to create new material otherwise it will "
    "overwrite the existing one!";
const char* const kMaterialSeveral =
    "\nClick on \"Overwrite All\" to automatically overwrite existing material(s)\nClick on \"Skip All\" if you want "
    "to keep all the original material(s)";
const char* const kPartWarning =
    "WARNING: Library Part with the same name already exists. Change the name to create new library part otherwise "
    "it will overwrite the existing one!";
const char* const kPartSeveral =
    "\nClick on \"Overwrite All\" to automatically overwrite existing library part(s)\nClick on \"Skip All\" if you "
    "want to keep all the original library part(s)";

// The small text of the "Wrong Character" alert: why a typed name may hold only what a file
// name may.
const char* const kTextureNameRule =
    "The name of the Texture will be the name of the saved file too, so only file system compatible characters are "
    "allowed";
const char* const kPartNameRule =
    "The name of the Library Object will be the name of the saved file too, so only file system compatible "
    "characters are allowed";

std::string WarningText(int32_t mode, bool several)
{
    if (mode == PageOverwriteOrRename::modeMaterial)
        return std::string(kMaterialWarning) + (several ? kMaterialSeveral : "");
    if (mode == PageOverwriteOrRename::modeLibraryPart)
        return std::string(kPartWarning) + (several ? kPartSeveral : "");
    return std::string(kTextureWarning) + (several ? kTextureSeveral : "");
}

const char* NameCaption(int32_t mode)
{
    if (mode == PageOverwriteOrRename::modeMaterial) return "Material Name";
    if (mode == PageOverwriteOrRename::modeLibraryPart) return "Library Part Name";
    return "Texture Name";
}

// The name of the variable a control edits: its own idName, or that of the group it is a
// component of.
std::string BoundName(const archiCad::ui::UIControl& control)
{
    const archiCad::ui::Binding binding = control.GetBinding();
    return binding.descriptor ? binding.descriptor->name : control.idName;
}

}  // namespace

PageOverwriteOrRename::Dress::Dress()
{
    AddStringVar("currentAndReturnName", TCLASS_OFFSET(PageOverwriteOrRename, currentAndReturnName));
}

void PageOverwriteOrRename::RegisterAtStartUp() { RegisterClass("OverwriteOrRename", tutil::Guid{}); }

PageOverwriteOrRename::PageOverwriteOrRename(std::string pageName, std::string pageTitle, int32_t pageMode,
                                             std::string* name, bool severalItems)
    : PageClass(std::move(pageName), std::move(pageTitle)),
      mode(pageMode),
      callerName(name),
      currentAndReturnName(name ? *name : std::string()),
      several(severalItems)
{
    if (tclass::ClassDress* dress = StaticClassInfo().dress) bindables.AddClass(dress);
    SetPageLayoutSources(*this, "PageOverwriteOrRename", ui_PageOverwriteOrRename_LAYOUT);
    LoadLayout();
    bindables.AddInstance(this);
    if (archiCad::ui::UIControl* warning = FindControl("WARNING")) warning->text = WarningText(mode, several);
    if (archiCad::ui::UIControl* caption = FindControl("name")) caption->text = NameCaption(mode);
}

PageOverwriteOrRename::~PageOverwriteOrRename() = default;

bool PageOverwriteOrRename::NameTaken() const
{
    if (mode == modeMaterial) {
        API_AttributeRecord record{};
        return achost::FindAttribute(currentAndReturnName, record, false);
    }
    // A texture is a file of the loaded libraries; a part is found by its name.
    return achost::LibraryPartExists(achost::ToUniString(currentAndReturnName), mode == modeTexture);
}

void PageOverwriteOrRename::Update()
{
    const bool taken = NameTaken();
    SetControlVisible("WARNING", taken);
    if (!hostView) return;  // no dialog, no buttons
    archiCad::ui::UIDialog& dialog = hostView->Owner();
    DGSetItemText(dialog.hostId, dialog.buttonItems[0], GS::UniString::FromUtf8(taken ? "Overwrite" : "Create"));
    for (size_t i = 2; i < 4; ++i) {
        if (several && taken)
            achost::ShowItem(dialog.hostId, dialog.buttonItems[i]);
        else
            achost::HideItem(dialog.hostId, dialog.buttonItems[i]);
    }
}

void PageOverwriteOrRename::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    if (BoundName(control) == "currentAndReturnName") {
        // Texture and part names become file names; a material's name is only a name.
        if (mode == modeTexture) FileNames::CheckCharacters(kTextureNameRule, currentAndReturnName, true);
        if (mode == modeLibraryPart) FileNames::CheckCharacters(kPartNameRule, currentAndReturnName, true);
        Update();
    }
    RefreshBoundValues(true);
}

void PageOverwriteOrRename::OnOpen()
{
    Update();
    RefreshBoundValues(true);  // the name into its edit, and the warning's state
    GiveQueuedAnswer();
}

void PageOverwriteOrRename::OnDialogClose(int16_t button, const std::string&, bool&)
{
    if ((button == 1 || button == 3) && callerName) *callerName = currentAndReturnName;
}

int16_t AskOverwriteOrRename(const NameQuestion& question, std::string& name)
{
    return PageOverwriteOrRename::Ask(question.idName, question.title, question.mode, name, question.several);
}

}  // namespace ui
