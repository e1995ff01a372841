// The library-part settings record's members and registration.
#include "libpart/te3d/LibraryObject.h"

#include "t3d/Registration.h"
#include "tclass/MemberOffset.h"

namespace te3d {

// Describes the settings record to the class system: the constructor ties each member's name to
// its offset and, for enumerations, to a table of value names. RegisterClass hands this
// description and an instance maker to the registry under t3d::Item, while ApplyDefaults fills a
// record from the preferences.
LibraryObject::Dress::Dress()
{
    name = "LibraryObject";
    AddEnumMember("saveMode", TCLASS_OFFSET(LibraryObject, saveMode), SaveModeNames());
    AddStringVar("author", TCLASS_OFFSET(LibraryObject, author));
    AddStringVar("description", TCLASS_OFFSET(LibraryObject, description));
    AddStringVar("keywords", TCLASS_OFFSET(LibraryObject, keywords));
    AddEnumMember("acDetailLevel", TCLASS_OFFSET(LibraryObject, acDetailLevel),
                  {{"modelView", "by Model View", ""},
                   {"tessaline", "by Tessaline", ""},
                   {"full", "by Part: Full", ""},
                   {"simplified", "by Part: Simplified", ""},
                   {"schematic", "by Part: Schematic", ""}});
    // The member stores the position in this table, so its default of 1 means bitmapAndContour;
    // reordering entries would change the meaning of stored numbers.
    AddEnumMember("floorMode", TCLASS_OFFSET(LibraryObject, floorMode),
                  {{"bitmap", "Bitmap", ""}, {"bitmapAndContour", "Bitmap and Contour", ""}});
    AddInt16Var("floorBorderPen", TCLASS_OFFSET(LibraryObject, floorBorderPen));
    AddInt16Var("floorBackgroundFill", TCLASS_OFFSET(LibraryObject, floorBackgroundFill));
    AddInt16Var("symbolLinePen", TCLASS_OFFSET(LibraryObject, symbolLinePen));
    AddBoolVar("hideEdgeLines", TCLASS_OFFSET(LibraryObject, hideEdgeLines));
}

const tclass::EnumTable& SaveModeNames()
{
    // One table built on first use and shared by reference; its order fixes the saveMode numbers,
    // with tessaline as 0.
    static const tclass::EnumTable names = {
        {"tessaline", "Tessaline", ""}, {"gdl", "GDL", ""}, {"gdl+tessaline", "GDL + Tessaline", ""}};
    return names;
}

void LibraryObject::ApplyDefaults(const LibraryObjectDefaults& defaults)
{
    // Just these three members are overwritten; keywords, detail level and floor settings keep
    // their values.
    author = defaults.author;
    description = defaults.description;
    saveMode = defaults.saveMode;
}

tclass::ClassInfo& LibraryObject::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void LibraryObject::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &t3d::Item::StaticClassInfo(), "LibraryObject", "", 0,
                                     new Dress, false, &t3d::MakeInstance<LibraryObject>);
}

}  // namespace te3d
