// The class tree of the start-up registration: its shape, numbering and kind tests.
#include <gtest/gtest.h>

#include <map>

#include "Src/ClassRegistration.h"
#include "t3d/MeshData.h"
#include "tclass/Class.h"

using tclass::ClassInfo;

namespace {

// Checks the class tree built by RegisterClasses: which records exist, under which parent and in
// which order, and the ids that NumberAll gives them. Registration and numbering run once, ahead
// of the tests, because the expected ids exist only after NumberAll. Root picks a record without a
// parent by name, and Find walks down from it one child name at a time, so the tests can name a
// record by its place in the tree.
class StartUpRegistration : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        plugin::RegisterClasses();  // a second call registers nothing more
        ASSERT_TRUE(ClassInfo::NumberAll(0, 0));
    }

    static ClassInfo* Root(const std::string& name)
    {
        // Names are not unique in the tree (UIEdit occurs under both UIControl and UIPage), so
        // only records without a parent are considered.
        for (ClassInfo* record : ClassInfo::All())
            if (!record->parent && record->name == name) return record;
        return nullptr;
    }

    // The record reached from the root along the names, each below the one before.
    static ClassInfo* Find(const std::string& root, std::initializer_list<const char*> path)
    {
        ClassInfo* record = Root(root);
        for (const char* name : path) {
            ClassInfo* next = nullptr;
            // A name that is not found leaves record null, and the empty list then carries the
            // null through the remaining steps to the result. There is no break, so of two
            // children with the same name, such as the two called Mesh, the last one is returned.
            for (ClassInfo* child : record ? record->Final()->children : std::vector<ClassInfo*>{})
                if (child->name == name) next = child;
            record = next;
        }
        return record;
    }
};

}  // namespace

TEST_F(StartUpRegistration, RegistersSeventyFourClassesUnderEightRoots)
{
    EXPECT_EQ(ClassInfo::All().size(), 74u);
    std::vector<std::string> roots;
    for (ClassInfo* record : ClassInfo::All())
        if (!record->parent) roots.push_back(record->name);
    // The roots come out in registration order, which also decides their numbers: a reordering
    // changes the ids expected further down.
    EXPECT_EQ(roots, (std::vector<std::string>{"Class", "UIDialog", "Settings", "Item", "UIControl", "UIPage", "UIView",
                                               "Globals"}));
    for (ClassInfo* record : ClassInfo::All()) {
        EXPECT_TRUE(record->guid.IsNull()) << record->name;
        EXPECT_EQ(record->version, 0) << record->name;
        EXPECT_NE(record->dress, nullptr) << record->name;
    }
}

TEST_F(StartUpRegistration, ChildrenFollowTheRegistrationOrder)
{
    auto names = [](ClassInfo* record) {
        std::vector<std::string> result;
        for (ClassInfo* child : record->Final()->children) result.push_back(child->name);
        return result;
    };
    // The order matters beyond looks, as leaves are numbered by their place among their siblings.
    EXPECT_EQ(names(Root("Item")),
              (std::vector<std::string>{"Base", "ItemX", "Transform", "CoordConversion", "Schema", "LibraryObject"}));
    EXPECT_EQ(names(Find("Item", {"ItemX"})),
              (std::vector<std::string>{"ItemTo", "ItemFrom", "Locator", "Geometry", "GeomPart", "Texture", "Material",
                                        "TexturePlacement"}));
    // Scene shows up once here: the export class that replaces it sits below it and not beside it.
    EXPECT_EQ(names(Find("Item", {"ItemX", "Locator"})),
              (std::vector<std::string>{"Camera", "Scene", "ACImportGroup"}));
    EXPECT_EQ(names(Find("Item", {"ItemX", "Geometry"})),
              (std::vector<std::string>{"Mesh", "Mesh"}));  // Mesh, MeshData
    EXPECT_EQ(names(Root("UIDialog")), (std::vector<std::string>{"UIDialogUIEdit", "PaletteTessaline"}));
    EXPECT_EQ(names(Root("UIControl")), (std::vector<std::string>{"UIBindedControl", "UISpin"}));
    // Of these 23, UICheck and UIRadio have children of their own, which leaves 21 leaves.
    EXPECT_EQ(names(Find("UIControl", {"UIBindedControl"})).size(), 23u);
    EXPECT_EQ(names(Find("UIControl", {"UIBindedControl", "UICheck"})), (std::vector<std::string>{"UICheckButton"}));
    EXPECT_EQ(names(Find("UIControl", {"UIBindedControl", "UIRadio"})), (std::vector<std::string>{"UIRadioButton"}));
    EXPECT_EQ(names(Root("UIPage")),
              (std::vector<std::string>{"UIEdit", "About", "Browser", "CreateLibraryObject", "ItemList", "LibraryParts",
                                        "3dView", "3dViewOptions", "Options", "OverwriteOrRename", "Pet", "Preferences",
                                        "Properties", "Update"}));
}

TEST_F(StartUpRegistration, ExportClassesReplaceTheFourSceneClasses)
{
    ClassInfo* item = Root("Item");
    for (const char* name : {"Scene", "Mesh", "Material", "Texture"}) {
        SCOPED_TRACE(name);
        ClassInfo* found = ClassInfo::FindByName(item, name);
        ASSERT_NE(found, nullptr);
        // The search by name returns the export class, and its parent is the scene class it
        // replaces.
        ClassInfo* scene = found->parent;
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->replaced);
        ASSERT_EQ(scene->children.size(), 1u);
        EXPECT_EQ(scene->children[0], found);
        EXPECT_FALSE(found->replaced);
        // Both share one id, so replacing a class does not shift the numbers of the others.
        EXPECT_EQ(found->id, scene->id);
        // The factory hands over a new object, which the pointer deletes at the end of each round.
        std::unique_ptr<tclass::Class> made(found->factory());
        if (std::string(name) == "Scene") {  // scenes are made only by their constructor
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), found);
        // The object reports the export class as its own but still counts as a kind of the scene
        // class.
        EXPECT_TRUE(ClassInfo::IsKindOf(*scene, *made->GetClassInfo()));
    }
    ClassInfo* locator = Find("Item", {"ItemX", "Locator"});
    // Classes without a replacement keep their siblings' parent directly above them.
    EXPECT_EQ(Find("Item", {"ItemX", "Locator", "Camera"})->parent, locator);
    EXPECT_EQ(Find("Item", {"ItemX", "Locator", "ACImportGroup"})->parent, locator);
}

TEST_F(StartUpRegistration, NumbersTheTreeAndAnswersKindTests)
{
    // A record with children takes one bit of its own among its siblings. The widest levels need 4
    // bits for the roots, then 1, then 2, which makes 7.
    EXPECT_EQ(ClassInfo::bits, 7);
    // Leaf numbers start at 1, and 21 is above 15 but fits below 32, so 5 bits are needed.
    EXPECT_EQ(ClassInfo::leafBits, 5);  // 21 leaves under UIBindedControl
    // This is 1 << 7, the first value above the bits for records with children. Leaf numbers are
    // stored from there up.
    EXPECT_EQ(ClassInfo::threshold, 128u);
    struct Case {
        ClassInfo* record;
        uint32_t id;
    } cases[] = {
        {Root("UIDialog"), 1},
        {Root("Item"), 2},
        {Root("UIControl"), 4},
        {Root("UIPage"), 8},
        {Root("Class"), 1 << 7},
        {Root("Globals"), 4 << 7},
        {Find("Item", {"ItemX"}), 2 + 16},
        {Find("Item", {"ItemX", "Locator"}), 18 + 32},
        {Find("Item", {"ItemX", "Geometry"}), 18 + 64},
        {&t3d::MeshData::StaticClassInfo(), 82 + (2 << 7)},  // registered as a second "Mesh"
        {Find("Item", {"ItemX", "Locator", "Camera"}), 50 + (1 << 7)},
        {Find("Item", {"Base"}), 2 + (1 << 7)},
        {Find("UIControl", {"UIBindedControl"}), 4 + 16},
        {Find("UIControl", {"UIBindedControl", "UICheck"}), 20 + 32},
        {Find("UIControl", {"UIBindedControl", "UICheck", "UICheckButton"}), 52 + (1 << 7)},
        {Find("UIControl", {"UIBindedControl", "UITab"}), 20 + (21 << 7)},
        {Find("UIPage", {"Update"}), 8 + (14 << 7)},
    };
    // Find gives null for a wrong path, so this stops the test before the record is read.
    for (const Case& c : cases) {
        ASSERT_NE(c.record, nullptr);
        EXPECT_EQ(c.record->id, c.id) << c.record->name;
    }

    ClassInfo& geometry = *Find("Item", {"ItemX", "Geometry"});
    ClassInfo& mesh = *ClassInfo::FindByName(Root("Item"), "Mesh");
    ClassInfo& camera = *Find("Item", {"ItemX", "Locator", "Camera"});
    ClassInfo& itemX = *Find("Item", {"ItemX"});
    EXPECT_TRUE(ClassInfo::IsKindOf(geometry, mesh));
    EXPECT_TRUE(ClassInfo::IsKindOf(itemX, camera));
    EXPECT_TRUE(ClassInfo::IsKindOf(*Root("Item"), mesh));
    // The ids show the difference: Camera is 50 + 128 = 178 and Geometry is 82. 178 & 82 gives 18,
    // the id of ItemX, and not 82, so the two share only that ancestor.
    EXPECT_FALSE(ClassInfo::IsKindOf(geometry, camera));
    EXPECT_FALSE(ClassInfo::IsKindOf(*Root("UIControl"), mesh));
    // The order of the arguments counts: the first is the supposed base and the second the class
    // tested. Two leaves are never kinds of each other here.
    EXPECT_FALSE(ClassInfo::IsKindOf(camera, mesh));
    EXPECT_TRUE(ClassInfo::IsKindOf(*Root("UIControl"), *Find("UIControl", {"UIBindedControl", "UIEdit"})));
}

TEST_F(StartUpRegistration, TheTwoUIEditRecordsLiveInSeparateSubtrees)
{
    // FindByName searches only below the record it is given, so the same name leads to two
    // different records, depending on the root.
    ClassInfo* control = ClassInfo::FindByName(Root("UIControl"), "UIEdit");
    ClassInfo* page = ClassInfo::FindByName(Root("UIPage"), "UIEdit");
    ASSERT_NE(control, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(control, page);
    EXPECT_EQ(ClassInfo::FindByName(Root("Item"), "UIEdit"), nullptr);
    // Globals exists, but as a root of its own, so a search below Item must not reach it.
    EXPECT_EQ(ClassInfo::FindByName(Root("Item"), "Globals"), nullptr);
}
