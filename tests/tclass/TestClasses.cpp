// Descriptors and registration of the test classes.
#include "TestClasses.h"

#include "tclass/MemberOffset.h"
#include "tclass/TextFormat.h"

namespace tsltest {

// Describes the test classes to the reflection registry. A Dress constructor names its class and
// ties text names to member offsets; a derived Dress runs its base's constructor first, so the
// inherited members are already added and its own name is assigned last. The overrides carry what
// offsets can't: a nested Part in the text format, a raw payload in the binary one.
// RegisterTestClasses hands the registry a Dress and a factory per class and then numbers the
// tree, so it has to run before a test reads or writes these objects.
const tclass::EnumTable modeTable = {{"none", "None", ""}, {"fix", "Fixed", ""}, {"scale", "Scaled", ""}};

Shape::Dress::Dress()
{
    name = "Shape";
    AddInt32Var("serial", TCLASS_OFFSET(Shape, serial));
}

Solid::Dress::Dress()
{
    name = "Solid";
    AddFloatVar("volume", TCLASS_OFFSET(Solid, volume));
}

Box::Dress::Dress()
{
    name = "Box";
    AddFloat3Var("size", TCLASS_OFFSET(Box, size));
}

Surface::Dress::Dress()
{
    name = "Surface";
    AddDoubleVar("area", TCLASS_OFFSET(Surface, area));
}

Part::Dress::Dress()
{
    name = "Part";
    AddInt32Var("size", TCLASS_OFFSET(Part, size));
    AddStringVar("label", TCLASS_OFFSET(Part, label));
}

// Writes the inner part one tab deeper than this one. WriteText comes back here for that part's
// own inner, so a chain is written level by level until a part has none.
void Part::Dress::WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                                 const std::string& indentation) const
{
    const auto* part = static_cast<const Part*>(object);
    if (part && part->inner) tclass::WriteText(tclass::Class::MakeHandle(part->inner.get()), lines, indentation + "\t");
}

// Accepts only the name "Part"; for another name the empty handle makes the reader skip the block.
// An inner part that exists is reused, so a second block updates it instead of replacing it.
// Ownership stays with inner.
tclass::ObjectHandle Part::Dress::CreateChild(tclass::Class* object, const std::string& childName,
                                              const std::vector<std::string>&) const
{
    auto* part = static_cast<Part*>(object);
    if (!part || childName != "Part") return {};
    if (!part->inner) part->inner = std::make_unique<Part>();
    return tclass::Class::MakeHandle(part->inner.get());
}

Sample::Dress::Dress()
{
    name = "Sample";
    // Declared out of offset order on purpose: the formats follow the offsets.
    AddDouble3Var("point3", TCLASS_OFFSET(Sample, point3));
    AddDouble2Var("point2", TCLASS_OFFSET(Sample, point2));
    auto* tinyMember = new tclass::VarDress;  // no creator makes int8 members
    tinyMember->owner = this;
    tinyMember->name = "tiny";
    tinyMember->offset = TCLASS_OFFSET(Sample, tiny);
    // One byte, to match the int8_t behind it.
    tinyMember->elementSize = 1;
    tinyMember->valueType = tclass::ValueType::Int8;
    members.push_back({true, tinyMember});
    AddBoolVar("flag", TCLASS_OFFSET(Sample, flag));
    AddBool2Var("flags2", TCLASS_OFFSET(Sample, flags2));
    AddInt16Var("shortValue", TCLASS_OFFSET(Sample, shortValue));
    AddInt16x2Var("pair16", TCLASS_OFFSET(Sample, pair16));
    AddInt16x4Var("quad16", TCLASS_OFFSET(Sample, quad16));
    AddInt32Var("number", TCLASS_OFFSET(Sample, number));
    AddInt32VectorVar("numbers", TCLASS_OFFSET(Sample, numbers));
    AddFloatVar("ratio", TCLASS_OFFSET(Sample, ratio));
    AddFloat3Var("color", TCLASS_OFFSET(Sample, color));
    AddDoubleVar("length", TCLASS_OFFSET(Sample, length));
    AddStringVar("text", TCLASS_OFFSET(Sample, text));
    // AddStringVar also describes the single string of text; the flag marks paths as a vector of
    // strings.
    AddStringVar("paths", TCLASS_OFFSET(Sample, paths))->flags |= listFlag;
    AddGuidVar("guid", TCLASS_OFFSET(Sample, guid));
    // An enum member stores the index into modeTable: 1 is written as "fix". Reordering the table
    // changes the text of stored values.
    AddEnumMember("mode", TCLASS_OFFSET(Sample, mode), modeTable);
    AddEnumArrayMember("anchors", TCLASS_OFFSET(Sample, anchors), modeTable);
    AddEnumListMember("modeList", TCLASS_OFFSET(Sample, modeList), modeTable);
    // Without savedFlag the member is left out of written text, yet a line "unsaved=4" is still
    // read into it.
    AddInt16Var("unsaved", TCLASS_OFFSET(Sample, unsaved))->flags &= ~savedFlag;
    AddFloatBinding("zoom");
    AddSlot("list");
}

void Sample::Dress::WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                                   const std::string& indentation) const
{
    // Through a const Sample the direct member part is const too, unlike the pointee of Part's
    // unique_ptr, hence the cast.
    if (object)
        tclass::WriteText(tclass::Class::MakeHandle(&const_cast<Sample*>(static_cast<const Sample*>(object))->part),
                          lines, indentation + "\t");
}

tclass::ObjectHandle Sample::Dress::CreateChild(tclass::Class* object, const std::string& childName,
                                                const std::vector<std::string>&) const
{
    if (!object || childName != "Part") return {};
    // The part is a member and so exists already: nothing is allocated, and repeated blocks fill
    // the same object.
    return tclass::Class::MakeHandle(&static_cast<Sample*>(object)->part);
}

Small::Dress::Dress()
{
    name = "Small";
    AddEnumMember("mode", TCLASS_OFFSET(Small, mode), modeTable);
    AddFloat3Var("size", TCLASS_OFFSET(Small, size));
    AddStringVar("label", TCLASS_OFFSET(Small, label));
    AddInt32VectorVar("ids", TCLASS_OFFSET(Small, ids));
}

Blob::Dress::Dress()
{
    name = "Blob";
    AddInt32Var("tag", TCLASS_OFFSET(Blob, tag));
}

bool Blob::Dress::WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                                   std::vector<std::string>& report) const
{
    const auto* blob = static_cast<const Blob*>(object);
    if (blob->refuseExtra) {
        report.push_back("payload refused");
        return false;
    }
    bytes.assign(blob->payload.begin(), blob->payload.end());
    // An empty payload still succeeds, with no bytes and no report line; "okab" reports "payload
    // 4".
    if (!blob->payload.empty()) report.push_back("payload " + std::to_string(blob->payload.size()));
    return true;
}

bool Blob::Dress::ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t, uint16_t) const
{
    // The size test comes first so that both bytes exist when they are compared. A refusal leaves
    // the old payload as it was.
    if (size < 2 || bytes[0] != 'o' || bytes[1] != 'k') return false;
    static_cast<Blob*>(object)->payload.assign(reinterpret_cast<const char*>(bytes), size);
    return true;
}

namespace {

template <class X>
void Register(tclass::ClassInfo* base, const char* name, bool replace = false, const char* guidText = "")
{
    // A class with no Dress of its own finds its base's by inheritance: Ball gets a Solid::Dress,
    // and with it serial and volume.
    tclass::ClassInfo::RegisterUnder(X::StaticClassInfo(), base, name, guidText, 0, new typename X::Dress, replace,
                                     []() -> tclass::Class* { return new X; });
}

}  // namespace

void RegisterTestClasses()
{
    static bool registered = false;
    // Each test suite may call this; later calls must not register the same static records again.
    if (registered) return;
    registered = true;

    Register<Box>(&Solid::StaticClassInfo(), "Box");  // before its base registers
    Register<Shape>(nullptr, "Shape");
    Register<Solid>(&Shape::StaticClassInfo(), "Solid");
    Register<Ball>(&Solid::StaticClassInfo(), "Ball");
    Register<Rounded>(&Solid::StaticClassInfo(), "Rounded");
    Register<Capsule>(&Rounded::StaticClassInfo(), "Capsule");
    Register<Surface>(&Shape::StaticClassInfo(), "Surface");
    Register<Plane>(&Surface::StaticClassInfo(), "Plane");
    Register<Mesh>(&Surface::StaticClassInfo(), "Mesh", false, "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458");
    Register<SubMesh>(&Mesh::StaticClassInfo(), "SubMesh");
    // Replaces Mesh after SubMesh is registered and before LateMesh, so the tree has a subclass
    // from either side of the replacement.
    Register<ExportMesh>(&Mesh::StaticClassInfo(), "", true);
    Register<LateMesh>(&Mesh::StaticClassInfo(), "LateMesh");  // lands under ExportMesh
    Register<Unnamed>(&Surface::StaticClassInfo(), "");
    Register<Sample>(nullptr, "Sample");
    Register<Part>(nullptr, "Part");
    Register<Small>(nullptr, "Small");
    Register<Blob>(nullptr, "Blob");
    tclass::Class::RegisterClass();
    // Numbering comes last so that it covers every class registered above.
    tclass::ClassInfo::NumberAll(0, 0);
}

}  // namespace tsltest
