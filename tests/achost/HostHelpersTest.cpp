// Tests of the achost helpers against the stand-in host's project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Src/achost/HostAttributes.h"
#include "Src/achost/HostFiles.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostMatrices.h"
#include "Src/achost/HostMenus.h"
#include "Src/achost/HostObjects.h"
#include "Src/achost/HostText.h"
#include "platform/host/ModelInterface.h"
#include "platform/io/IOFile.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/StandInHostFixture.h"
#include "tests/common/TempFolder.h"

namespace {

class HostHelpers : public tsltest::StandInHostTest {
protected:
    void TearDown() override
    {
        // The free-space figure is static, so the 9000 set by the short-copy test would otherwise
        // carry over into later tests.
        IO::File::SetFreeSpace(-1);
        StandInHostTest::TearDown();
    }
    host::HostProject& project = host::HostProject::Get();
};

API_AddParType Param(const char* name, double value, int32_t type = APIParT_RealNum)
{
    API_AddParType p;
    // Copies at most sizeof p.name - 1 characters and leaves the last byte alone, so the
    // terminator of a name that long has to come from the record's initial value.
    std::strncpy(p.name, name, sizeof p.name - 1);
    p.typeID = type;
    p.value_real = value;
    return p;
}

// An object placed from library part 1 whose memo holds `values` for the part's parameters.
API_Element PlaceObject(host::HostProject& project, const std::vector<API_AddParType>& defaults,
                        const std::vector<API_AddParType>& values)
{
    host::HostLibraryPart part;
    part.documentName = "Chair";
    part.fileName = "Chair.gsm";
    part.path = "C:\\Lib\\Chair.gsm";
    part.parameters = defaults;
    project.libraryParts.push_back(part);
    host::HostElement element;
    element.record.header.typeID = API_ObjectID;
    // A fixed guid: a second call in the same test would add another element with the same one,
    // and lookups by guid could not tell them apart.
    element.record.header.guid.bytes[0] = 7;
    // Library part indices count from 1, so this names the part just pushed only if the project
    // had no parts before the call.
    element.record.libInd = 1;
    element.record.pos = {2, 3};
    element.record.level = 0.5;
    element.record.angle = 0.25;
    element.record.xRatio = 2;
    element.record.yRatio = 4;
    element.parameters = values;
    project.elements.push_back(element);
    API_Element record;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a record.
    EXPECT_TRUE(achost::GetElement(element.record.header.guid, record));
    return record;
}

TEST_F(HostHelpers, CopyFileCopiesWholeBlocksAndTheRemainder)
{
    tsltest::TempFolder temp;
    // 20000 is 2 x 8192 + 3616, so a copy in blocks of 8192 would meet no data, one whole block,
    // and whole blocks with a remainder.
    for (size_t size : {size_t{0}, size_t{8192}, size_t{20000}}) {
        std::string bytes(size, '\0');
        // The cast keeps the low byte, and as 7 is odd the pattern runs through all 256 values
        // before it repeats (i = 37 gives 259, stored as 3). A byte lost or shifted by one place
        // shows up.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
        temp.WriteBytes("from.bin", bytes);
        ASSERT_TRUE(achost::CopyFile(achost::LocationFromPath(temp.Path("from.bin")),
                                     achost::LocationFromPath(temp.Path("to.bin"))))
            << size;
        EXPECT_EQ(temp.ReadBytes("to.bin"), bytes) << size;
    }
}

TEST_F(HostHelpers, CopyFileFailsWhenAFileCannotBeOpenedOrTheCopyIsShort)
{
    tsltest::TempFolder temp;
    temp.WriteBytes("from.bin", std::string(10000, 'x'));
    EXPECT_FALSE(achost::CopyFile(achost::LocationFromPath(temp.Path("missing.bin")),
                                  achost::LocationFromPath(temp.Path("to.bin"))));
    EXPECT_FALSE(achost::CopyFile(achost::LocationFromPath(temp.Path("from.bin")),
                                  achost::LocationFromPath(temp.Path("no\\such\\folder.bin"))));
    // The disk fills up before the copy is whole.
    IO::File::SetFreeSpace(9000);
    // from.bin has 10000 bytes, 1000 more than the space left. Its opening has already worked
    // above, so this case reaches the writing.
    EXPECT_FALSE(achost::CopyFile(achost::LocationFromPath(temp.Path("from.bin")),
                                  achost::LocationFromPath(temp.Path("to.bin"))));
}

TEST_F(HostHelpers, AddPictureSectionHoldsMimeTextZeroAndBytes)
{
    tsltest::TempFolder temp;
    temp.WriteBytes("p.png", "PNGDATA");
    const int32_t size =
        achost::AddPictureSection(achost::LocationFromPath(temp.Path("p.png")), "png", HostCode("GIFF"), 0);
    // "image/png" is 9 characters and its zero makes 10; the picture adds the 7 bytes of
    // "PNGDATA".
    EXPECT_EQ(size, 10 + 7);
    ASSERT_EQ(project.addedSections.size(), 1u);
    EXPECT_EQ(project.addedSections[0].type, HostCode("GIFF"));
    const std::vector<uint8_t>& data = project.addedSections[0].data;
    // The explicit length 17 is needed because the literal contains a zero: without it the string
    // would end after "image/png".
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string("image/png\0PNGDATA", 17));

    EXPECT_EQ(achost::AddPictureSection(achost::LocationFromPath(temp.Path("none.png")), "png", 1, 0), 0);
    // A host that refuses the section gets no size reported.
    HostModelFunctions refusing = host::HostProject::Functions();
    // The change is made to a copy of the function table, so the project's own table keeps its
    // entry.
    refusing.libPartAddSection = nullptr;
    HostFunctions().model = &refusing;
    EXPECT_EQ(achost::AddPictureSection(achost::LocationFromPath(temp.Path("p.png")), "png", 1, 0), 0);
    // `refusing` is a local, so the global pointer has to be set back before the test returns.
    // That is also why the check above is an EXPECT: an ASSERT could leave early and skip this
    // line.
    HostFunctions().model = &host::HostProject::Functions();
}

TEST_F(HostHelpers, EmbeddedLibraryFolderIsCreatedLevelByLevelAndAgain)
{
    tsltest::TempFolder temp;
    temp.WriteBytes("Embedded/keep", "");
    project.libraries.push_back({achost::LocationFromPath(temp.Path("Other"))});
    project.libraries.push_back({achost::LocationFromPath(temp.Path("Embedded"))});
    // A zero-based index into the libraries, so 1 picks "Embedded" and not "Other".
    project.embeddedLibrary = 1;
    // The first round has to create Textures and Wood; the second finds both there and must still
    // succeed with the same location.
    for (int round = 0; round < 2; ++round) {
        IO::Location location;
        ASSERT_TRUE(achost::PrepareLibraryFolder(true, "Textures/Wood", location));
        EXPECT_EQ(achost::LocationToPath(location), temp.Path("Embedded\\Textures\\Wood"));
        EXPECT_TRUE(std::filesystem::is_directory(temp.Host() + "/Embedded/Textures/Wood"));
    }
    // With -1 no library is the embedded one, so there is no root to create the folder under.
    project.embeddedLibrary = -1;
    IO::Location location;
    EXPECT_FALSE(achost::PrepareLibraryFolder(true, "Textures", location));
}

TEST_F(HostHelpers, CustomLibraryFolderIsAddedToTheLibrariesOnce)
{
    tsltest::TempFolder temp;
    IO::Location location;
    ASSERT_TRUE(achost::PrepareLibraryFolder(false, temp.Path("Lib\\Sub"), location));
    // Same folder again: the location is already listed, so the count below must stay at 1.
    ASSERT_TRUE(achost::PrepareLibraryFolder(false, temp.Path("Lib\\Sub"), location));
    ASSERT_EQ(project.libraries.size(), 1u);
    EXPECT_EQ(project.libraries[0].location, location);
    temp.WriteBytes("file", "x");
    // The path exists but is a plain file, which cannot serve as a library folder.
    EXPECT_FALSE(achost::PrepareLibraryFolder(false, temp.Path("file"), location));
}

TEST_F(HostHelpers, RegisterLibraryFileHandsThePictureToTheHost)
{
    EXPECT_TRUE(achost::RegisterLibraryFile(achost::LocationFromPath("C:\\Tex\\wood.png")));
    ASSERT_EQ(project.libraryParts.size(), 1u);
    EXPECT_EQ(project.libraryParts[0].typeID, APILib_PictID);
    EXPECT_EQ(achost::LibraryPartFilePath(achost::ToUniString("wood.png"), true), "C:\\Tex\\wood.png");
    EXPECT_FALSE(achost::RegisterLibraryFile(IO::Location()));
}

TEST_F(HostHelpers, CreateMaterialFillsTheRecordAndNeverOverwritesUnasked)
{
    achost::MaterialValues values;
    values.name = "Oak";
    values.ambient = 0.5f;
    values.diffuse = 0.25f;
    values.shininess = 0.5f;
    values.surfaceColour = {0.5f, 0.25f, 1.0f};
    values.texturePath = "C:\\Tex\\oak.jpg";
    values.alphaAsTransparency = true;
    const int16_t index = achost::CreateMaterial(values);
    ASSERT_EQ(index, 1);
    API_AttributeRecord record;
    std::string name;
    ASSERT_TRUE(achost::GetAttribute(API_MaterialID, index, &record, &name));
    EXPECT_EQ(name, "Oak");
    // The fractions are scaled to the host's units: 0.5 and 0.25 become 50 and 25 percent, while
    // shininess runs to 10000, so 0.5 becomes 5000.
    EXPECT_EQ(record.ambientPc, 50);
    EXPECT_EQ(record.diffusePc, 25);
    EXPECT_EQ(record.shine, 5000);
    EXPECT_EQ(record.surfaceRGB.f_green, 0.25);
    EXPECT_EQ(record.texture.status, 0x1009);

    // The name is taken: nothing changes unless replacing was asked for.
    values.ambient = 1.0f;
    // Attribute indices start at 1 here, which leaves 0 free to mean that nothing was created.
    EXPECT_EQ(achost::CreateMaterial(values), 0);
    ASSERT_TRUE(achost::GetAttribute(API_MaterialID, 1, &record, nullptr));
    EXPECT_EQ(record.ambientPc, 50);
    EXPECT_EQ(achost::CreateMaterial(values, true), 1);
    ASSERT_TRUE(achost::GetAttribute(API_MaterialID, 1, &record, nullptr));
    EXPECT_EQ(record.ambientPc, 100);
    // Replacing reused index 1 instead of adding a second "Oak".
    EXPECT_EQ(project.attributes.size(), 1u);
}

TEST_F(HostHelpers, MaterialsAreListedAndFoundByNameAndGuid)
{
    achost::MaterialValues values;
    for (const char* name : {"Brick", "Glass"}) {
        values.name = name;
        ASSERT_NE(achost::CreateMaterial(values), 0);
    }
    project.attributes[1].header.guid.bytes[3] = 0xAB;
    std::vector<std::string> names;
    EXPECT_EQ(achost::ListMaterials(&names).size(), 2u);
    EXPECT_EQ(names, (std::vector<std::string>{"Brick", "Glass"}));
    API_AttributeRecord record;
    ASSERT_TRUE(achost::FindAttribute("Glass", record, false));
    EXPECT_EQ(record.header.index, 2);
    // The guid's bytes appear in storage order: byte 3 is the fourth pair of digits, so 0xAB reads
    // 000000ab. A first group read as a little-endian number would give ab000000.
    ASSERT_TRUE(achost::FindAttribute("000000ab-0000-0000-0000-000000000000", record, true));
    EXPECT_EQ(record.header.index, 2);
    EXPECT_FALSE(achost::FindAttribute("Stone", record, false));
}

TEST_F(HostHelpers, LibraryPartSearchByFileOrDocumentName)
{
    PlaceObject(project, {}, {});
    EXPECT_EQ(achost::FindLibraryPartIndex(achost::ToUniString("Chair.gsm"), true), 1);
    EXPECT_EQ(achost::FindLibraryPartIndex(achost::ToUniString("Chair"), false), 1);
    // "Chair" is the document name; a search by file name needs the extension too. A miss is -1,
    // since found parts count from 1.
    EXPECT_EQ(achost::FindLibraryPartIndex(achost::ToUniString("Chair"), true), -1);
    EXPECT_TRUE(achost::LibraryPartExists(achost::ToUniString("Chair"), false));
    EXPECT_EQ(achost::LibraryPartFilePath(achost::ToUniString("Table"), false), "");
}

TEST_F(HostHelpers, ElementLibraryPartNameOnlyForObjectsAndLamps)
{
    API_Element object = PlaceObject(project, {}, {});
    EXPECT_EQ(achost::ElementLibraryPartName(object), "Chair");
    // Changed in the local record alone. libInd still points to the chair, so the empty name must
    // come from the element type.
    object.header.typeID = API_WallID;
    EXPECT_EQ(achost::ElementLibraryPartName(object), "");
}

TEST_F(HostHelpers, DefaultParameterNamesAreCaseSensitive)
{
    PlaceObject(project, {Param("A", 1), Param("ZZYZX", 2)}, {});
    int32_t index = -1;
    // A hit returns a handle that the caller must free, and sets a zero-based index: "ZZYZX" is
    // second, hence 1. The misses below return null and leave nothing to free.
    GSHandle list = achost::FindDefaultParameter(1, "ZZYZX", index);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(index, 1);
    BMKillHandle(&list);
    EXPECT_EQ(achost::FindDefaultParameter(1, "zzyzx", index), nullptr);
    // A prefix of a parameter name is no match.
    EXPECT_EQ(achost::FindDefaultParameter(1, "ZZYZ", index), nullptr);
    EXPECT_EQ(achost::FindDefaultParameter(9, "ZZYZX", index), nullptr);
}

TEST_F(HostHelpers, ParameterValueComesFromTheMemoAndAFailedMemoReadIsAFailure)
{
    // The default is 2 and the placed object holds 3.5, so the result tells which of the two lists
    // was read.
    const API_Element object =
        PlaceObject(project, {Param("A", 1), Param("ZZYZX", 2)}, {Param("A", 1), Param("ZZYZX", 3.5)});
    double value = 0;
    EXPECT_TRUE(achost::ObjectParameterValue(object, "ZZYZX", value));
    EXPECT_EQ(value, 3.5);
    // A marker value: neither the unknown name nor the refused memo may overwrite it.
    value = -1;
    EXPECT_FALSE(achost::ObjectParameterValue(object, "B", value));
    project.refuseMemo = true;
    EXPECT_FALSE(achost::ObjectParameterValue(object, "ZZYZX", value));
    EXPECT_EQ(value, -1);
}

TEST_F(HostHelpers, ObjectPlacementAndTransform)
{
    project.firstStory = -1;
    project.storeys = {{-1, -3.0}, {0, 0.0}, {1, 3.0}};
    API_Element object = PlaceObject(project, {Param("ZZYZX", 1), Param("_rotX", 0), Param("_rotY", 0)},
                                     {Param("ZZYZX", 6), Param("_rotX", 0.1), Param("_rotY", 0.2)});
    // The storeys start at -1, so floor 1 is the third entry, at level 3.0. With the object's own
    // level of 0.5 the height becomes 3.5.
    object.floorInd = 1;
    tvect::V3<double> position, rotation, scale;
    // With both flags clear the result is false, yet the outputs are filled: the parameters are
    // left out, leaving the angle about Z and a scale of 1.
    EXPECT_FALSE(achost::ObjectPlacement(object, position, rotation, scale, false, false));
    EXPECT_EQ(position, (tvect::V3<double>{2, 3, 3.5}));
    EXPECT_EQ(rotation, (tvect::V3<double>{0, 0, 0.25}));
    EXPECT_EQ(scale, (tvect::V3<double>{1, 1, 1}));

    EXPECT_TRUE(achost::ObjectPlacement(object, position, rotation, scale, false, true));
    // X and Y come from the object's ratios 2 and 4, Z from its ZZYZX parameter, 6.
    EXPECT_EQ(scale, (tvect::V3<double>{2, 4, 6}));
    object.reflected = true;
    EXPECT_TRUE(achost::ObjectPlacement(object, position, rotation, scale, true, false));
    // For this reflected object the angle about Y comes back with its sign turned, and the
    // reflection itself shows as a negative X scale, -2 here and -1 without the ratios.
    EXPECT_EQ(rotation, (tvect::V3<double>{0.1, -0.2, 0.25}));
    EXPECT_EQ(scale, (tvect::V3<double>{-2, 4, 6}));
    EXPECT_FALSE(achost::ObjectPlacement(object, position, rotation, scale, false, false));
    EXPECT_EQ(scale, (tvect::V3<double>{-1, 1, 1}));

    // Both flags clear: rotation about Z only, then the position.
    object.reflected = false;
    const tvect::Transformd transform = achost::ObjectTransform(object, false, false);
    // Turning (1, 0, 0) by 0.25 radians gives (cos 0.25, sin 0.25, 0), about (0.969, 0.247, 0);
    // the position (2, 3, 3.5) is added after that.
    const tvect::V3<double> p = transform.Apply({1, 0, 0});
    EXPECT_NEAR(p.x, 2 + std::cos(0.25), 1e-12);
    EXPECT_NEAR(p.y, 3 + std::sin(0.25), 1e-12);
    EXPECT_NEAR(p.z, 3.5, 1e-12);
}

TEST_F(HostHelpers, SetObjectParameterChangesNumbersAndTextsThroughAnOpenList)
{
    const API_Element object = PlaceObject(project, {Param("ZZYZX", 1), Param("label", 0, APIParT_CString)},
                                           {Param("ZZYZX", 1), Param("label", 0, APIParT_CString)});
    EXPECT_TRUE(achost::SetObjectParameter(object, "ZZYZX", 2.5, ""));
    EXPECT_TRUE(achost::SetObjectParameter(object, "label", 0, "Größe"));
    const std::vector<API_AddParType>& now = project.elements[0].parameters;
    EXPECT_EQ(now[0].value_real, 2.5);
    // The text goes in as UTF-8 and is stored as UTF-16, where both ö and ß take one unit each.
    EXPECT_EQ(std::u16string(now[1].value_uStr), u"Größe");
    EXPECT_FALSE(project.parametersOpen);

    EXPECT_FALSE(achost::SetObjectParameter(object, "missing", 1, ""));
    project.refuseParameterChange = true;
    EXPECT_FALSE(achost::SetObjectParameter(object, "ZZYZX", 9, ""));
    EXPECT_EQ(project.elements[0].parameters[0].value_real, 2.5);
    EXPECT_FALSE(project.parametersOpen);  // closed again after the refusal
}

TEST_F(HostHelpers, ObjectToolDefaultTakesThePartWithItsDefaults)
{
    PlaceObject(project, {Param("ZZYZX", 1.5)}, {});
    project.libraryParts[0].a = 0.6;
    project.libraryParts[0].b = 0.8;
    EXPECT_EQ(achost::SetObjectToolDefault(1, 5), NoError);
    EXPECT_EQ(project.objectDefault.libInd, 1);
    EXPECT_EQ(project.objectDefault.xRatio, 0.6);
    EXPECT_EQ(project.objectDefault.yRatio, 0.8);
    EXPECT_EQ(project.objectDefault.objectValue, 5);
    // The object was placed with no parameters of its own, so this one comes from the library
    // part's defaults.
    ASSERT_EQ(project.objectDefaultParameters.size(), 1u);
    EXPECT_EQ(project.objectDefaultParameters[0].value_real, 1.5);
    EXPECT_NE(achost::SetObjectToolDefault(7, 5), NoError);
}

TEST_F(HostHelpers, AppendParamRecordFillsTheNextRecordWhileThereIsRoom)
{
    // Room for exactly two records, so the third append below must return null and leave the count
    // at 2.
    GSHandle list = BMAllocateHandle(2 * sizeof(API_AddParType), ALLOCATE_CLEAR, 0);
    int16_t count = 0;
    const std::string longName(40, 'n');
    API_AddParType* first = achost::AppendParamRecord(list, count, 4, 1, longName, "Scale X");
    ASSERT_NE(first, nullptr);
    // 31 of the 40 characters are kept, and the name still ends in a zero.
    EXPECT_EQ(std::string(first->name), std::string(31, 'n'));
    EXPECT_EQ(std::u16string(first->uDescname), u"Scale X");
    EXPECT_EQ(first->flags, 1);
    EXPECT_NE(achost::AppendParamRecord(list, count, 1, 128, "_trigger", nullptr), nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(achost::AppendParamRecord(list, count, 1, 0, "more", nullptr), nullptr);
    EXPECT_EQ(count, 2);
    BMKillHandle(&list);
}

TEST_F(HostHelpers, MenuItemFlagsReportTheHostsAnswer)
{
    EXPECT_EQ(achost::SetMenuItemFlags(32500, 1, 2), APIERR_BADPARS);  // no such menu registered
    // With the host gone the answer changes from its own refusal of the menu to the error for a
    // missing function.
    host::StandInHost::Get().Uninstall();
    EXPECT_EQ(achost::SetMenuItemFlags(32500, 1, 2), APIERR_MISSINGFUNC);
}

TEST(HostValues, ParamValueKinds)
{
    // Codes 1, 8 to 11 and 13 give kind 0, codes 2 to 4 give 1 and code 12 gives 2. The others
    // tried, below, between and above these, give 255.
    const std::pair<int16_t, uint8_t> cases[] = {{1, 0},   {8, 0},   {9, 0},    {10, 0},  {11, 0},  {13, 0},
                                                 {2, 1},   {3, 1},   {4, 1},    {12, 2},  {0, 255}, {5, 255},
                                                 {6, 255}, {7, 255}, {14, 255}, {-1, 255}};
    for (const auto& [code, kind] : cases) EXPECT_EQ(achost::ParamValueKind(code), kind) << code;
}

TEST(HostValues, TranMatStatusAndTranslation)
{
    // Nine matrix values come first, then the translation. The host's record has rows of four, so
    // 5, 6 and 7 move from places 9 to 11 to places 3, 7 and 11.
    const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7};
    const TRANMAT plain = achost::ToTranMat(identity);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.tmx[3], 5);
    EXPECT_EQ(plain.tmx[7], 6);
    EXPECT_EQ(plain.tmx[11], 7);
    // Negating X makes the determinant -1, which changes the status from 0 to 64.
    const double mirrored[12] = {-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(achost::ToTranMat(mirrored).status, 64);
    // The second argument scales the whole transform: the translation 5, 6, 7 doubles to 10, 12,
    // 14 and the diagonal 1 becomes 2.
    const tvect::Transformd back = achost::FromTranMatRecord(plain, 2);
    EXPECT_EQ(back.t, (tvect::V3<double>{10, 12, 14}));
    EXPECT_EQ(back.m.At(0, 0), 2);
}

TEST(HostValues, TextRoundTripsThroughUnicodeAndLocations)
{
    // The emoji lies outside the 16-bit range and takes a surrogate pair in UTF-16, so a
    // conversion unit by unit would not bring it back.
    const std::string text = "C:\\Möbel\\Stuhl 😀.gsm";
    EXPECT_EQ(achost::FromUniString(achost::ToUniString(text)), text);
    EXPECT_EQ(achost::LocationToPath(achost::LocationFromPath(text)), text);
    EXPECT_EQ(achost::FromUniString(achost::NameFromText("wood").ToString()), "wood");
}

}  // namespace
