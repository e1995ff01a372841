// The diagnostic dump of an item tree: "+  " lines for items and the slots they own,
// "-> " lines for plain components and links, slot labels, owners and linked items.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "t3d/FormatAddress.h"
#include "t3d/GeomPart.h"
#include "t3d/Material.h"
#include "t3d/Slot.h"
#include "t3d/Transform.h"
#include "tests/common/TempFolder.h"
#include "tests/t3d/SceneClasses.h"

namespace t3d {
namespace {

using testing::SceneTest;

// Writes dumps of hand-built items into a temporary folder, reads the files back and compares the
// whole text with lines put together from the live objects' addresses. Since addresses differ from
// run to run, each expectation is built after its items exist. Line endings are reduced to a bare
// newline before comparing.
class Dump : public SceneTest {
protected:
    tsltest::TempFolder temp;
};

std::string Address(const void* object) { return FormatAddress(reinterpret_cast<std::uintptr_t>(object), true); }

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps the bytes as they were written, so removing carriage returns is left to
    // Unix alone.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Unix(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

TEST_F(Dump, MarksOwnedSlotsLinksAndPlainComponents)
{
    Material material;
    GeomPart part;
    part.SetMaterial(&material);
    const Item* base = material.Component(0);
    const DestSlot* slot = material.FindDestSlot("GeomPart");
    const SrcSlot* partSlot = part.FindSrcSlot("Material");

    const std::string path = temp.Host() + "/material_dump.txt";
    material.Dump(path, "", nullptr);
    // The part's slot is listed inside the material's slot but belongs to the part. That is why it
    // gets the link marker, names the part as root and is not expanded further. Each level adds
    // two spaces.
    const std::string expected = "+  " + Address(&material) + " Material\n" + "  -> " + Address(base) + " Base\n" +
                                 "  +  " + Address(slot) + " ItemTo (GeomPart) " + " [root:" + Address(&material) +
                                 " Material]\n" + "    -> " + Address(partSlot) + " ItemFrom (Material) " + " linked " +
                                 Address(&material) + "   Material [root:" + Address(&part) + " GeomPart]\n";
    EXPECT_EQ(Unix(ReadAll(path)), expected);
}

TEST_F(Dump, PlainItemWritesOneLine)
{
    Transform transform;
    const std::string path = temp.Host() + "/transform_dump.txt";
    // The caller's prefix opens the line, and an item without components gets no marker after it.
    transform.Dump(path, "  ", nullptr);
    EXPECT_EQ(Unix(ReadAll(path)), "  " + Address(&transform) + "  Transform\n");
}

TEST_F(Dump, UnopenableFileWritesNothing)
{
    Material material;
    const std::string path = temp.Host() + "/no_such_folder/dump.txt";
    // The missing folder makes the open fail, and Dump must neither throw nor create the folder.
    material.Dump(path, "", nullptr);
    EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
}  // namespace t3d
