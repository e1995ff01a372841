// Member-wise copying through handles and the instance registry of bindable objects.
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "tclass/InstanceRegistry.h"

using tclass::Class;
using tclass::InstanceRegistry;
using tclass::ObjectHandle;
using namespace tsltest;

namespace {

// Registration comes first because copying and the registry work from the descriptors in the class
// records.
class Handles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }
};

}  // namespace

// The three values come from three levels, Shape, Solid and Box, so the copy has to include
// inherited members.
TEST_F(Handles, CopyFromSameClassCopiesEveryMember)
{
    Box from, to;
    from.serial = 4;
    from.volume = 2;
    from.size[2] = 9;
    EXPECT_TRUE(to.CopyFrom(from));
    EXPECT_EQ(to.serial, 4);
    EXPECT_EQ(to.volume, 2);
    EXPECT_EQ(to.size[2], 9);
}

// When one class derives from the other, the members of the base class are copied, whichever side
// is the base. The call still answers true, so true does not mean that the whole target was
// overwritten.
TEST_F(Handles, CopyFromBetweenBaseAndDerivedCopiesTheBaseMembersOnly)
{
    Box box;
    box.serial = 4;
    box.volume = 2;
    box.size[0] = 9;
    Solid solid;
    EXPECT_TRUE(solid.CopyFrom(box));
    EXPECT_EQ(solid.serial, 4);
    EXPECT_EQ(solid.volume, 2);

    Box other;
    solid.volume = 5;
    EXPECT_TRUE(other.CopyFrom(solid));
    EXPECT_EQ(other.serial, 4);
    EXPECT_EQ(other.volume, 5);
    // Solid has no size, so the Box keeps its own value instead of receiving bytes from beyond the
    // Solid.
    EXPECT_EQ(other.size[0], 0);
}

// Sharing a base is not enough. Box and Surface both inherit serial from Shape, yet not even that
// is copied: box.serial stays 7 while the surface has 1.
TEST_F(Handles, CopyFromUnrelatedClassesCopiesNothing)
{
    Surface surface;
    surface.serial = 1;
    surface.area = 123.5;
    Box box;
    box.serial = 7;
    box.volume = 3;
    box.size[0] = 1;
    // A Box has a float at the place of a Surface's double: a member-wise copy would
    // write one class's members into the other's.
    EXPECT_FALSE(box.CopyFrom(surface));
    EXPECT_FALSE(surface.CopyFrom(box));
    EXPECT_EQ(box.serial, 7);
    EXPECT_EQ(box.volume, 3);
    EXPECT_EQ(box.size[0], 1);
    EXPECT_EQ(surface.area, 123.5);
    Sample sample;
    Part part;
    EXPECT_FALSE(part.CopyFrom(sample));
    EXPECT_EQ(part.label, "leg");
}

TEST_F(Handles, CopyFromThroughHandlesUsesTheFirstObjects)
{
    Box a, b, c;
    a.serial = 1;
    b.serial = 2;
    ObjectHandle to = Class::MakeHandle(&c);
    // The list holds plain pointers to objects on the stack, so a handle must not be used after
    // they are gone.
    ObjectHandle from{Box::StaticClassInfo().dress, std::make_shared<tclass::ObjectList>(tclass::ObjectList{&a, &b})};
    EXPECT_TRUE(to.CopyFrom(from));
    EXPECT_EQ(c.serial, 1);
    // An empty handle on either side makes the copy answer false, without touching an object.
    EXPECT_FALSE(to.CopyFrom(ObjectHandle{}));
    EXPECT_FALSE(ObjectHandle{}.CopyFrom(from));
}

// A class is placed before those already registered that derive from it, and unrelated ones keep
// their order. Box, Surface, Shape and Box again therefore give Shape, Box, Surface, with the
// repeated Box ignored.
TEST_F(Handles, RegistryKeepsBasesFirstAndListsObjectsUnderEveryBase)
{
    InstanceRegistry registry;
    registry.AddClass(Box::StaticClassInfo().dress);
    registry.AddClass(Surface::StaticClassInfo().dress);
    registry.AddClass(Shape::StaticClassInfo().dress);
    registry.AddClass(Box::StaticClassInfo().dress);
    ASSERT_EQ(registry.entries.size(), 3u);
    EXPECT_EQ(registry.entries[0].descriptor, Shape::StaticClassInfo().dress);
    EXPECT_EQ(registry.entries[1].descriptor, Box::StaticClassInfo().dress);
    EXPECT_EQ(registry.entries[2].descriptor, Surface::StaticClassInfo().dress);

    // The handle shares the entry's object list instead of copying it, which is why it sees the
    // Box added afterwards.
    ObjectHandle sizes = registry.FindMember("Box", "size");  // taken before the object is added
    Box box;
    Plane plane;
    registry.AddInstance(&box);
    // Plane itself is not registered; the object is still listed under its registered bases, Shape
    // and Surface.
    registry.AddInstance(&plane);
    EXPECT_EQ(*registry.entries[0].objects, (tclass::ObjectList{&box, &plane}));
    EXPECT_EQ(*registry.entries[1].objects, (tclass::ObjectList{&box}));
    EXPECT_EQ(*registry.entries[2].objects, (tclass::ObjectList{&plane}));
    ASSERT_TRUE(sizes.IsValid());
    EXPECT_EQ(sizes.First(), &box);
}

TEST_F(Handles, RegistryFindsMembersByClassAndMemberName)
{
    InstanceRegistry registry;
    registry.AddClass(Shape::StaticClassInfo().dress);
    registry.AddClass(Box::StaticClassInfo().dress);
    // Without a class name the first entry declaring the member wins: the base.
    ObjectHandle serial = registry.FindMember("", "serial");
    // Both object lists are empty here, so the comparison is of the shared pointers: the handle
    // must refer to the entry's own list.
    EXPECT_EQ(serial.objects, registry.entries[0].objects);
    EXPECT_EQ(serial.descriptor->name, "serial");
    // An inherited member is found under the derived class too, and the handle then covers only
    // the objects of that class.
    EXPECT_EQ(registry.FindMember("Box", "serial").objects, registry.entries[1].objects);
    EXPECT_FALSE(registry.FindMember("Box", "").IsValid());
    // Surface was not registered with this registry, so neither its name nor its member area can
    // be found.
    EXPECT_FALSE(registry.FindMember("Surface", "serial").IsValid());
    EXPECT_FALSE(registry.FindMember("", "area").IsValid());
}

namespace {

struct Watched : tsltest::Reflected<Watched, Class> {
    float value = 0;
    struct Dress : tclass::ClassDress {
        // Mutable because OnMemberChanged is const, yet has to record each call.
        mutable std::vector<std::pair<std::string, Class*>> notices;
        void OnMemberChanged(const std::string& memberName, Class* object) const override
        {
            notices.emplace_back(memberName, object);
        }
    };
};

}  // namespace

// The notice goes from the member descriptor to its owner, the ClassDress that created it, with
// the member's name and the object at the given index.
TEST_F(Handles, NotifyChangedReachesTheOwningClassDescriptor)
{
    Watched::Dress dress;
    const tclass::Dress* value = dress.AddFloatVar("value", 0);
    Watched a, b;
    ObjectHandle handle{value, std::make_shared<tclass::ObjectList>(tclass::ObjectList{&a, &b})};
    handle.NotifyChanged(1);
    handle.NotifyChanged(2);                                // no such object
    ObjectHandle{&dress, handle.objects}.NotifyChanged(0);  // a class descriptor has no owner
    // Of the three calls only the first may arrive; an index past the two objects and a descriptor
    // without an owner are passed over silently.
    ASSERT_EQ(dress.notices.size(), 1u);
    EXPECT_EQ(dress.notices[0].first, "value");
    EXPECT_EQ(dress.notices[0].second, &b);
}
