// The add-on's resource icons and the named icons of the UI context.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"

namespace plugin {

namespace {

// Loads the add-on's icons from its own resource module and gives the UI context its named icons.
// BuildIconTable first fills the slots that FindIcon returns for the listed ids, then rebuilds the
// context's names from the second table. The two tables are independent: 500 is in both, 523 only
// among the names and 544 only in this list.
constexpr int16_t kResourceIcons[] = {500, 501, 502, 503, 543, 505, 574, 506, 548, 507, 573, 563, 509, 510, 511,
                                      544, 513, 545, 515, 517, 519, 520, 521, 522, 546, 565, 575, 576, 577, 578};

// A name with a single icon has 0 as second; "check" carries the pair 500 and 501.
struct NamedIcon {
    const char* name;
    int16_t first, second;
};

// The order within a pair matters and does not follow the numbers: "selectionMode::vert" has 568
// before 567.
constexpr NamedIcon kNamedIcons[] = {
    {"check", 500, 501},
    {"eye", 502, 503},
    {"cameraFitAll", 523, 0},
    {"cameraFitSelected", 524, 0},
    {"preferences", 525, 0},
    {"thumbnail", 526, 0},
    {"thumbnailFloor", 529, 0},
    {"thumbnailCamera", 553, 0},
    {"layout0", 530, 559},
    {"layout1", 531, 560},
    {"layout2", 532, 561},
    {"menu::small", 533, 0},
    {"menu::normal", 534, 0},
    {"model::toAC", 535, 0},
    {"model::update", 536, 0},
    {"model::update_small", 566, 0},
    {"item::locator", 543, 0},
    {"item::mesh", 505, 0},
    {"item::geomPart", 574, 0},
    {"item::meshInstance", 506, 0},
    {"item::scene", 507, 0},
    {"item::libraryObject_inactive", 573, 0},
    {"item::libraryObject", 504, 0},
    {"item::material", 510, 0},
    {"item::texture", 548, 0},
    {"tessalineLogo", 527, 0},
    {"detail::low", 537, 540},
    {"detail::middle", 538, 541},
    {"detail::high", 539, 542},
    {"setAsDefault", 547, 0},
    {"selectionMode::mesh", 549, 550},
    {"selectionMode::material", 551, 552},
    {"selectionMode::vert", 568, 567},
    {"selectionMode::edge", 570, 569},
    {"selectionMode::poly", 572, 571},
    {"openEditSelected", 554, 0},
    {"ACDisplayTest", 557, 558},
    {"material::toAC", 562, 0},
    {"open3DModel", 564, 0},
    {"item::acImportGroup", 565, 0},
    {"undo", 575, 0},
    {"redo", 576, 0},
    {"popup", 577, 0},
    {"info", 578, 0},
};

}  // namespace

void Globals::BuildIconTable()
{
    const GSResModule module = ACAPI_GetOwnResModule();
    for (int16_t id : kResourceIcons) FindIcon(id) = DG::Icon(module, id);
    archiCad::ui::UIContext& context = uiContext ? *uiContext : archiCad::ui::UIContext::Get();
    // The old names go first, so a repeated build starts from an empty set.
    context.ClearIcons();
    for (const NamedIcon& icon : kNamedIcons) context.AddIcon(icon.name, icon.first, icon.second, 0);
}

}  // namespace plugin
