// The library-part writer: the scripts and parameters of each save mode against golden
// texts, the section order, the host record, defaults, overwriting, refusing hosts, the
// document's mirror of a saved part, a scene without extent, pictures, and a part read
// back by a second process.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "WriterFixture.h"
#include "foundation/NumberText.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "import/SceneDocument.h"
#include "import/SceneStream.h"
#include "libpart/FloorView.h"
#include "libpart/LibraryPartWriter.h"
#include "platform/host/DrawingElements.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/PartDrawing2D.h"
#include "platform/win/WinFiles.h"
#include "t3d/ItemX.h"
#include "tclass/ClassDress.h"
#include "tests/common/FullDisk.h"

namespace {

using tsltest::WriterTest;

// Takes the bytes from the highest to the lowest, so 0x33445343 reads "3DSC".
std::string Code(uint32_t type)
{
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) code += static_cast<char>((type >> shift) & 0xFF);
    return code;
}

// The inverse of Code: each character shifts the earlier ones up by a byte, so "PARD" becomes
// 0x50415244. The cast to uint8_t keeps a character above 0x7F from being sign-extended over the
// higher bytes.
uint32_t TypeOf(const std::string& code)
{
    uint32_t type = 0;
    for (char c : code) type = (type << 8) | static_cast<uint8_t>(c);
    return type;
}

// A section that is absent gives "<missing>", which keeps it apart from a section that is present
// but empty and gives "".
std::string SectionText(const host::LibraryPartFile& part, const std::string& code, int16_t subIdent = 0)
{
    const host::LibraryPartSection* section = part.Find(TypeOf(code), subIdent);
    return section ? std::string(section->data.begin(), section->data.end()) : std::string("<missing>");
}

// The sub-ident is added only when it is not zero: section GDLP with sub-ident 1 is listed as
// "GDLP 1", one with 0 by its code alone.
std::vector<std::string> SectionOrder(const host::LibraryPartFile& part)
{
    std::vector<std::string> order;
    for (const host::LibraryPartSection& section : part.sections)
        order.push_back(Code(section.type) + (section.subIdent ? " " + std::to_string(section.subIdent) : ""));
    return order;
}

// The stand-in's parameter section (A, B, count, records) as one line per record.
std::string ParameterRecords(const host::LibraryPartFile& part)
{
    const host::LibraryPartSection* section = part.Find(HostCode("PARD"), 0);
    // The header takes 20 bytes: A at 0, B at 8 and the 32-bit count at 16, with the records
    // following from byte 20.
    if (!section || section->data.size() < 20) return "<missing>";
    double a = 0, b = 0;
    int32_t count = 0;
    std::memcpy(&a, section->data.data(), 8);
    std::memcpy(&b, section->data.data() + 8, 8);
    std::memcpy(&count, section->data.data() + 16, 4);
    std::ostringstream out;
    out << "A " << tutil::DoubleToText(a) << "\nB " << tutil::DoubleToText(b) << "\n";
    // The section must hold all the records the count announces before the loop copies them, or
    // the copies would run past its end. Extra bytes behind the last record are tolerated.
    if (section->data.size() < 20 + static_cast<size_t>(count) * sizeof(API_AddParType)) return "<short>";
    for (int32_t i = 0; i < count; ++i) {
        API_AddParType record;
        // Copied out instead of being read in place, as a record starting at byte 20 need not be
        // aligned for its type.
        std::memcpy(&record, section->data.data() + 20 + i * sizeof record, sizeof record);
        if (record.typeID == 0) continue;
        std::u16string description(record.uDescname);
        out << record.name << " type " << record.typeID << " flags " << record.flags << " \""
            << GS::UniString(description).ToUtf8() << "\" value " << tutil::DoubleToText(record.value_real) << "\n";
    }
    return out.str();
}

// An item whose class cannot make its extra bytes, as a mesh whose block cannot be
// compressed. Its record stays out of the registry: the stream finds it through the item.
class UnwritableItem : public t3d::ItemX {
public:
    // The name and the reported line both end up in the log message that
    // PartWhoseSceneCannotBeStoredIsNotSavedAndTheReasonIsLogged compares, so changing either here
    // changes the text expected there.
    struct Dress : tclass::ClassDress {
        Dress() { name = "Unwritable"; }
        bool WriteExtraBinary(const tclass::Class*, std::vector<uint8_t>&,
                              std::vector<std::string>& report) const override
        {
            report.push_back("no bytes to give");
            return false;
        }
    };
    const tclass::ClassInfo* GetClassInfo() const override
    {
        // Both objects are static, so the returned pointer stays valid after the call and is the
        // same for each item. Later calls only assign the same values again.
        static Dress dress;
        static tclass::ClassInfo record;
        record.dress = &dress;
        record.name = dress.name;
        return &record;
    }
};

class LibraryPartWriterTest : public WriterTest {
protected:
    // Writes the scene and reads the saved part back.
    bool Write(host::LibraryPartFile& part)
    {
        API_LibPart record;
        const bool ok = LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr);
        // Emptied first, so that sections from an earlier Write cannot pass for those of this one.
        // The result of reading is not checked here: after a refused save there may be no file,
        // and the tests look at that themselves.
        part = host::LibraryPartFile{};
        part.Read(PartPath());
        return ok;
    }
    std::string PartPath() const
    {
        // Built from the scene's name at the time of the call, so a scene named "Chair" gives
        // Embedded/Chair/Chair.tlp. A test that renames the scene must do so before writing if it
        // wants to find the part here.
        return temp.Host() + "/Embedded/" + scene.GetName() + "/" + scene.GetName() + ".tlp";
    }
};

// The parameter is the save mode's name, and it serves as the folder of the golden texts as well.
class SaveModes : public LibraryPartWriterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveModes, ScriptsAndParametersMatchTheGoldenTextsInTheSectionOrder)
{
    const std::string mode = GetParam();
    // The mode numbers are 0 for the stored scene, 1 for scripts alone and 2 for both together.
    BuildScene(mode == "tessaline" ? 0 : mode == "gdl" ? 1 : 2);
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    ExpectGolden(mode + "/3d.gdl", Lf(SectionText(part, "3DSC")));
    ExpectGolden(mode + "/2d.gdl", Lf(SectionText(part, "2DSC")));
    ExpectGolden(mode + "/parameters.gdl", Lf(SectionText(part, "VLSC")));
    ExpectGolden(mode + "/parameter_records.txt", ParameterRecords(part));

    std::vector<std::string> expected = {"PARD", "VLSC", "3DSC", "2DSC", "tscu", "2DDR", "CPYR", "CTXT", "KWRD"};
    // Entry 4 is "tscu", the stored scene, which a part saved as plain GDL does not carry. The
    // index depends on the order of the list above.
    if (mode == "gdl") expected.erase(expected.begin() + 4);
    EXPECT_EQ(SectionOrder(part), expected);
    EXPECT_EQ(SectionText(part, "CPYR"), "Author");
    EXPECT_EQ(SectionText(part, "CTXT"), "A chair");
    EXPECT_EQ(SectionText(part, "KWRD"), "seat");
}

INSTANTIATE_TEST_SUITE_P(LibraryPartWriter, SaveModes, ::testing::Values("tessaline", "gdl", "gdl+tessaline"),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "gdl+tessaline" becomes "gdl_tessaline".
                             std::replace(name.begin(), name.end(), '+', '_');
                             return name;
                         });

TEST_F(LibraryPartWriterTest, SceneWithoutSettingsGetsTheDefaultTextsAndItsStoredScene)
{
    scene.SetName("Plain");
    AddMesh("Box", {AddMaterial("Grey", {0.5f, 0.5f, 0.5f})}, false);
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *static_cast<te3d::Mesh*>(scene.components.back()));
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    EXPECT_EQ(SectionText(part, "CPYR"), "Tessaline Add-On");
    EXPECT_EQ(SectionText(part, "CTXT"), "Library Object generated by the Tessaline Add-On");
    EXPECT_EQ(SectionText(part, "KWRD"), "");
    const host::LibraryPartSection* stored = part.Find(HostCode("tscu"), 0);
    ASSERT_NE(stored, nullptr);
    std::vector<uint8_t> expected;
    // Storing the scene again must give the very bytes in the part. This holds only while writing
    // is repeatable and saving the part leaves the scene's stored content unchanged.
    ASSERT_TRUE(SceneStream::Write(scene, expected));
    EXPECT_EQ(stored->data, expected);
    EXPECT_NE(SectionText(part, "2DSC").find("POLY2_b 4,6,0,0,"), std::string::npos);
}

TEST_F(LibraryPartWriterTest, HostRecordHoldsTheFieldsAtTheHostsOffsets)
{
    BuildScene(0);
    API_LibPart record;
    // Filled with a pattern first, so a field the writer forgets shows up as 0xAB instead of
    // happening to be zero.
    std::memset(static_cast<void*>(&record), 0xAB, sizeof record);
    ASSERT_TRUE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr));
    // The fields are read by byte offset and not by member name, because a shifted struct layout
    // would still compile and pass a check made through the members.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    int32_t type = 0, owner = 0;
    std::memcpy(&type, bytes, 4);
    std::memcpy(&owner, bytes + 1036, 4);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(bytes[1034], 0);
    EXPECT_EQ(bytes[1035], 1);
    EXPECT_EQ(owner, 0x4B1E7A29);
    const char16_t* name = reinterpret_cast<const char16_t*>(bytes + 8);
    EXPECT_EQ(std::u16string(name), u"Chair");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 1212),
                 "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}");
    // Every byte the writer does not set is cleared.
    for (size_t i : {4u, 1032u, 1040u, 1100u, 1340u}) EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(LibraryPartWriterTest, OverwriteSwitchIsOnOnlyAroundCreatingOverAnExistingPart)
{
    BuildScene(0);
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    host::LibPartBuilder& builder = host::LibPartBuilder::Get();
    // The first save finds no part to replace, so the switch is not touched at all.
    EXPECT_TRUE(builder.overwriteSwitches.empty());
    ASSERT_TRUE(Write(part));
    // The second save turns the switch on and off again. The other list has one entry for each
    // creation: off at the first, on at the second.
    EXPECT_EQ(builder.overwriteSwitches, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(builder.overwriteAtCreate, (std::vector<bool>{false, true}));

    // A refused creation must also turn the switch off, or it would stay on for whatever the host
    // creates next. The list therefore grows by another 1 and 0.
    builder.refuseCreate = true;
    EXPECT_FALSE(Write(part));
    EXPECT_EQ(builder.overwriteSwitches, (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST_F(LibraryPartWriterTest, RefusedSectionsAndSavesAreFailuresAndAPartWithoutItsSceneIsNotLeft)
{
    BuildScene(0);
    host::LibPartBuilder& builder = host::LibPartBuilder::Get();
    // Losing the stored scene is the severe case: the save fails and no file may remain.
    builder.refuseSectionTypes = {HostCode("tscu")};
    host::LibraryPartFile part;
    EXPECT_FALSE(Write(part));
    EXPECT_FALSE(std::filesystem::exists(PartPath()));

    // Losing a script section also makes the writer answer false, but here the file stays, with
    // its stored scene and without the script.
    builder.refuseSectionTypes = {HostCode("3DSC")};
    EXPECT_FALSE(Write(part));
    EXPECT_EQ(part.Find(HostCode("3DSC"), 0), nullptr);
    EXPECT_NE(part.Find(HostCode("tscu"), 0), nullptr);

    builder.refuseSectionTypes.clear();
    builder.refuseSave = true;
    // The case before left a part behind. Without removing it, the check below would find that
    // file and say nothing about the refused save.
    std::filesystem::remove(PartPath());
    EXPECT_FALSE(Write(part));
    EXPECT_FALSE(std::filesystem::exists(PartPath()));
}

// The disk fills up before the part, in its middle, and one byte before its end: the
// host's save fails, the writer answers false and the part saved before stays whole.
TEST_F(LibraryPartWriterTest, APartWrittenOntoAFullDiskLeavesTheOldPartAndNoTemporaryFile)
{
    BuildScene(0);
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    const std::string partFolder = std::filesystem::path(PartPath()).parent_path().string();
    const std::string old = ReadText(PartPath());
    const std::vector<std::string> entries = tsltest::FolderEntries(partFolder);
    // The changed description makes the new part differ from the old one, so equal bytes in the
    // loop prove that the old file was kept and not replaced by an identical one.
    for (size_t i = 0; i < scene.ComponentCount(); ++i)
        if (auto* settings = dynamic_cast<te3d::LibraryObject*>(scene.Component(i)))
            settings->description = "A longer description this time";
    // For an old part of 1000 bytes the limits would be 0, 500 and 999.
    for (const int64_t bytesLeft :
         {int64_t{0}, static_cast<int64_t>(old.size() / 2), static_cast<int64_t>(old.size()) - 1}) {
        // The limit has to end with each round, since the save after the loop must succeed again.
        const tsltest::FullDisk full(bytesLeft);
        EXPECT_FALSE(Write(part)) << bytesLeft;
        EXPECT_EQ(ReadText(PartPath()), old) << bytesLeft;
        // The same entries as before the failure mean that no half-written temporary file was left
        // beside the part.
        EXPECT_EQ(tsltest::FolderEntries(partFolder), entries) << bytesLeft;
    }
    ASSERT_TRUE(Write(part));
    EXPECT_EQ(SectionText(part, "CTXT"), "A longer description this time");
}

TEST_F(LibraryPartWriterTest, OnlyASavedPartIsMirroredInTheDocumentAndFoundInItsFolder)
{
    BuildScene(0);
    SceneDocument document;
    EXPECT_FALSE(LibraryPartWriter::PartExists(scene, folders));
    host::LibPartBuilder::Get().refuseSave = true;
    API_LibPart record;
    // The document is passed although the save is refused, which shows that the mirror is made
    // only once the part has been saved.
    EXPECT_FALSE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, &document));
    EXPECT_TRUE(document.OpenScenes().empty());
    EXPECT_FALSE(LibraryPartWriter::PartExists(scene, folders));

    host::LibPartBuilder::Get().refuseSave = false;
    ASSERT_TRUE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, &document));
    const std::vector<te3d::Scene*> open = document.OpenScenes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetName(), scene.GetName());
    EXPECT_EQ(open[0]->ComponentCount(), scene.ComponentCount());
    // After saving, the written scene points at its copy in the document.
    EXPECT_EQ(scene.sourceScene, open[0]);
    EXPECT_TRUE(LibraryPartWriter::PartExists(scene, folders));
}

TEST_F(LibraryPartWriterTest, PartWhoseSceneCannotBeStoredIsNotSavedAndTheReasonIsLogged)
{
    BuildScene(0);
    scene.AddComponent(new UnwritableItem);
    host::LibraryPartFile part;
    EXPECT_FALSE(Write(part));
    EXPECT_FALSE(std::filesystem::exists(PartPath()));
    std::string error;
    MessageLog::GlobalMutex().Lock();
    // Each match overwrites the one before, so the last error in the log is the one compared.
    for (const LogMessage& message : MessageLog::Global().messages)
        if (message.level == 2) error = message.text;
    MessageLog::GlobalMutex().Unlock();
    // The message joins the scene's name, the name from the item's dress and, in brackets, the
    // line its dress reported.
    EXPECT_EQ(error, "The scene \"Chair\" could not be stored: the Unwritable could not be written (no bytes to give)");
}

TEST_F(LibraryPartWriterTest, SceneNamesNeverLeadOutOfTheLibrary)
{
    BuildScene(0);
    for (const char* name : {"..", "..\\..\\Out"}) {
        scene.SetName(name);
        API_LibPart record;
        EXPECT_FALSE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr)) << name;
    }
    // A part that climbed out of the library would add a second entry to the test's folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Host()), {}), 1);
    // The name ".." followed by the extension ".tlp" gives the file name "...tlp".
    EXPECT_FALSE(std::filesystem::exists(temp.Host() + "/Embedded/...tlp"));
}

TEST_F(LibraryPartWriterTest, UnusableImportFolderShowsTheErrorAndCreatesNothing)
{
    BuildScene(0);
    host::HostProject::Get().embeddedLibrary = -1;
    API_LibPart record;
    EXPECT_FALSE(LibraryPartWriter::CreateLibraryObject(scene, record, folders, te3d::detailFull, nullptr));
    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tessaline - ERROR");
    EXPECT_EQ(alerts[0].largeText, "Tessaline can not save the file into the Import Folder");
    EXPECT_EQ(alerts[0].smallText, "Please check your Import Folder settings!");
    // One entry is recorded for each creation, so an empty list shows that the writer gave up
    // before asking the host to create anything.
    EXPECT_TRUE(host::LibPartBuilder::Get().overwriteAtCreate.empty());
}

TEST_F(LibraryPartWriterTest, ScenesWithoutExtentWriteNoDivisionByZero)
{
    // A flat box (no height), then a scene showing nothing at all.
    scene.SetName("Flat");
    auto* mesh = new te3d::Mesh;
    scene.AddComponent(mesh);
    // The box runs from 0 to 2 in x and from 0 to 3 in y, but its top and bottom are both at z =
    // 0.
    mesh->data.AddBox({0, 0, 0}, {2, 3, 0}, 0);
    mesh->AddComponent(new t3d::GeomPart);
    mesh->Rebuild();
    Place(*AddLocator(scene, "L", {0, 0, 0}, {0, 0, 0}), *mesh);
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    std::string script = SectionText(part, "VLSC");
    EXPECT_EQ(script.find("/(0)"), std::string::npos);
    // The width of 2 is a usable divisor, so the x scale is A/(2). The height of 0 may appear as a
    // factor, as in the next check, but not as a divisor.
    EXPECT_NE(script.find("parameters _sclX=A/(2)"), std::string::npos);
    EXPECT_NE(script.find("parameters ZZYZX=(0)*_sclZ"), std::string::npos);

    // With no points at all, a box may be left with infinite limits, and arithmetic on those gives
    // nan. Either word in a script would be no number to the host, hence the search in all three
    // scripts.
    te3d::Scene empty;
    empty.SetName("Empty");
    API_LibPart record;
    ASSERT_TRUE(LibraryPartWriter::CreateLibraryObject(empty, record, folders, te3d::detailFull, nullptr));
    part.Read(temp.Host() + "/Embedded/Empty/Empty.tlp");
    script = SectionText(part, "VLSC");
    EXPECT_EQ(script.find("/(0)"), std::string::npos);
    for (const char* code : {"VLSC", "3DSC", "2DSC"}) {
        const std::string text = SectionText(part, code);
        EXPECT_EQ(text.find("inf"), std::string::npos) << code;
        EXPECT_EQ(text.find("nan"), std::string::npos) << code;
    }
}

TEST_F(LibraryPartWriterTest, PicturesArePngSectionsAndTheTemporaryFileIsRemoved)
{
    BuildScene(0);
    // The snapshot ends up in section GIFF and the floor picture in GDLP 1. Each has 2 by 2 pixels
    // of 4 channels, hence the 16 bytes.
    for (t3d::Image* image : {&scene.snapshot, &scene.floorImage}) {
        image->width = 2;
        image->height = 2;
        image->channels = 4;
        image->pixels.assign(16, 0xC0);
    }
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    EXPECT_EQ(SectionOrder(part), (std::vector<std::string>{"PARD", "VLSC", "3DSC", "2DSC", "tscu", "GDLP 1", "2DDR",
                                                            "GIFF", "CPYR", "CTXT", "KWRD"}));
    for (const char* code : {"GIFF", "GDLP"}) {
        // The second letter tells the two codes apart: GDLP is looked up with sub-ident 1, GIFF
        // with 0.
        const std::string text = SectionText(part, code, code[1] == 'D' ? 1 : 0);
        // Ten bytes of type text and the eight-byte PNG signature make 18, so a longer section
        // also holds picture data.
        ASSERT_GT(text.size(), 18u) << code;
        // The length is given because the tenth character is the zero that ends the type text, and
        // a plain literal would stop before it.
        EXPECT_EQ(text.substr(0, 10), std::string("image/png\0", 10)) << code;
        // The picture starts at byte 10 with the signature's first byte, 0x89, so the letters
        // "PNG" stand at 11 to 13.
        EXPECT_EQ(text.substr(11, 3), "PNG") << code;
    }
    EXPECT_FALSE(std::filesystem::exists(win::ToHostPath((GetTempFolder() + "\\103141thumbnail.png").c_str())));
}

// The floor view of the contour test: a floor picture and three segments, one of pen 0.
const t3d::Image& ContourFloorView(te3d::Scene& scene, tegl::FloorContour& contour)
{
    scene.floorImage.width = scene.floorImage.height = 2;
    scene.floorImage.channels = 4;
    scene.floorImage.pixels.assign(16, 0x80);
    // Points go in pairs, and segment i runs from point 2i to point 2i + 1. Pen 5 draws (0, 0) to
    // (1, 0), pen 0 belongs to (1, 0) to (1, 1), and pen 7 draws (1, 1) to (0.25, 1.5).
    contour.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.25f, 1.5f}};
    contour.pens = {5, 0, 7};
    return scene.floorImage;
}

TEST_F(LibraryPartWriterTest, ContourSegmentsBecomeLinesOfThe2DDrawingAndARefusedOneIsLeftOut)
{
    BuildScene(0);
    lib::InstallFloorView(&ContourFloorView);
    const struct {
        std::set<size_t> refused;
        std::vector<int16_t> pens;
    } cases[] = {{{}, {5, 7}}, {{0}, {7}}};
    for (const auto& c : cases) {
        ResetHost();
        host::LibPartBuilder::Get().refuseElementCalls = c.refused;
        host::LibraryPartFile part;
        ASSERT_TRUE(Write(part));
        ASSERT_NE(part.Find(HostCode("GDLP"), 1), nullptr) << "the floor picture is written";
        const host::LibraryPartSection* drawing = part.Find(HostCode("2DDR"), 0);
        ASSERT_NE(drawing, nullptr);
        std::vector<host::DrawingLine> lines;
        ASSERT_EQ(host::DrawingFromBytes(drawing->data.data(), drawing->data.size(), lines), host::DrawingRead::ok);
        ASSERT_EQ(lines.size(), c.pens.size()) << "pen 0 draws no line";
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].pen, c.pens[i]);
            EXPECT_EQ(lines[i].colourPen, c.pens[i]);
            EXPECT_EQ(lines[i].lineType, 1);
        }
        // Pen 7's segment comes last in both cases, so one comparison serves them. Its coordinates
        // are exact in binary, which lets floats widened to doubles be compared for equality.
        const host::DrawingLine& last = lines.back();
        EXPECT_EQ((std::vector<double>{last.begin[0], last.begin[1], last.end[0], last.end[1]}),
                  (std::vector<double>{1.0, 1.0, 0.25, 1.5}));
    }
    host::LibPartBuilder::Get().refuseElementCalls.clear();
    // The floor view is installed globally, so it is taken out again to keep the contour from the
    // parts of later tests.
    lib::InstallFloorView(nullptr);
}

TEST_F(LibraryPartWriterTest, LineRecordsCarryTheFieldsAtTheHostsOffsets)
{
    API_ElementRecord line;
    line.Set(API_ElementRecord::kTypeAt, int32_t{4});
    EXPECT_EQ(ACAPI_Element_GetDefaults(&line), APIERR_BADELEMTYPE) << "only lines are drawn";
    line.Set(API_ElementRecord::kTypeAt, API_LineID);
    ASSERT_EQ(ACAPI_Element_GetDefaults(&line), NoError);
    // The record is complete at this point, so the refusal comes from the absence of an open part
    // and not from the line's fields.
    EXPECT_EQ(ACAPI_Element_Create(&line), APIERR_GENERAL) << "no part's drawing is set up";
    // The defaults at the host's offsets: the type first, pen and colour pen at 128 and 130,
    // the line type at 132.
    int32_t type = 0, lineType = 0;
    int16_t pens[2] = {0, 0};
    std::memcpy(&type, line.bytes, 4);
    // Four bytes fill both 16-bit pens at once, the one at 128 and the one at 130.
    std::memcpy(pens, line.bytes + 128, 4);
    std::memcpy(&lineType, line.bytes + 132, 4);
    EXPECT_EQ(type, 19);
    EXPECT_EQ(pens[0], 1);
    EXPECT_EQ(pens[1], 1);
    EXPECT_EQ(lineType, 1);
    EXPECT_EQ(sizeof line, 5272u);
}

TEST_F(LibraryPartWriterTest, SizeLogGivesTheSharesAndTheFullSize)
{
    BuildScene(1);
    MessageLog::GlobalMutex().Lock();
    // Cleared after the scene is built, so that the count of lines below covers the messages of
    // the save alone.
    MessageLog::Global().messages.clear();
    MessageLog::GlobalMutex().Unlock();
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    std::vector<std::string> lines;
    // The texts are copied under the lock and checked after it is released. A failing ASSERT
    // returns from the test at once and would otherwise leave the mutex locked.
    MessageLog::GlobalMutex().Lock();
    for (const LogMessage& message : MessageLog::Global().messages) lines.push_back(message.text);
    MessageLog::GlobalMutex().Unlock();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], std::string(39, '-'));
    EXPECT_EQ(lines[1].rfind("Imported Size (main parts): ", 0), 0u);
    // BuildScene(1) is the plain GDL mode, whose part has no "tscu" section, so its share is zero.
    EXPECT_EQ(lines[4], "- Sect Tessaline: 0%");
    // The logged size must equal the size of the finished file on disk, not just the sum of the
    // main sections.
    EXPECT_EQ(lines[7], "Imported Size (full): " + std::to_string(std::filesystem::file_size(PartPath())));
    EXPECT_EQ(lines[8], std::string(39, '-'));
}

// A summary of what a scene holds, to compare scenes across processes.
std::string Summary(te3d::Scene& scene)
{
    std::ostringstream out;
    // Components are listed in scene order, so a changed order makes the summaries differ. Items
    // that are neither meshes nor materials add no line of their own.
    for (size_t i = 0; i < scene.ComponentCount(); ++i) {
        const t3d::Item* item = scene.Component(i);
        if (const auto* mesh = dynamic_cast<const te3d::Mesh*>(item)) {
            out << "mesh " << mesh->GetName() << " " << mesh->data.vertexCount << " " << mesh->data.polygonCount << " "
                << mesh->data.cornerCount << " parts " << mesh->parts.size() << ";";
            // The positions are written one by one and in stored order, so a moved or reordered
            // vertex shows even when the counts and the box agree.
            for (const auto& p : mesh->data.positionMap->values)
                out << tutil::DoubleToText(p.x) << "," << tutil::DoubleToText(p.y) << "," << tutil::DoubleToText(p.z)
                    << ";";
        } else if (const auto* material = dynamic_cast<const t3d::Material*>(item)) {
            out << "material " << material->GetName() << " " << tutil::FloatToText(material->diffuse.x) << ","
                << tutil::FloatToText(material->diffuse.y) << "," << tutil::FloatToText(material->diffuse.z) << ";";
        }
    }
    const LibraryPartWriter::SceneBox box = LibraryPartWriter::ComputeSceneBox(scene);
    out << "box";
    for (double v : box) out << " " << tutil::DoubleToText(v);
    return out.str();
}

// The reading side of the round trip, run as its own process by the test below.
TEST_F(LibraryPartWriterTest, RoundTripReader)
{
    const char* folder = std::getenv("TSL_ROUND_TRIP_FOLDER");
    // Without the variable the test skips itself, so an ordinary run of the whole suite does not
    // fail here for want of a part to read.
    if (!folder) GTEST_SKIP() << "run by RoundTripThroughASecondProcess";
    host::StandInHost::Get().SetLibraryFolder(folder);
    int32_t libInd = 0;
    ASSERT_EQ(ACAPI_LibPart_Search("cube", &libInd), NoError);
    std::vector<te3d::Scene*> list;
    te3d::Scene* read = SceneStream::ReadFromLibraryPart(list, libInd, "cube");
    ASSERT_NE(read, nullptr);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the process ends and the parent reads it.
    std::ofstream(std::string(folder) + "/summary.txt", std::ios::binary) << Summary(*read);
    // The scenes in the list belong to the caller. They are deleted only after the summary has
    // been written from the scene that was read.
    for (te3d::Scene* s : list) delete s;
}

TEST_F(LibraryPartWriterTest, RoundTripThroughASecondProcess)
{
    MessageLog log;
    LoaderProgressState progress;
    ASSERT_TRUE(RunLoader(LoaderAssimp::MakeRecord(0),
                          win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/cube.obj"), scene, log, progress));
    // The name has to be "cube": it decides the folder used below, and the reader searches the
    // library for a part of that name.
    scene.SetName("cube");
    host::LibraryPartFile part;
    ASSERT_TRUE(Write(part));
    const std::string folder = temp.Host() + "/Embedded/cube";
    // The link /proc/self/exe leads to the running test program, which is started again with a
    // filter that picks the reader alone. The variable is set in front of the command, so it holds
    // for that process and not for this one.
    const std::string command = "TSL_ROUND_TRIP_FOLDER='" + folder + "' '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=LibraryPartWriterTest.RoundTripReader > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string summary = ReadText(folder + "/summary.txt");
    // Two summaries without any mesh could still be equal, so the presence of one is checked
    // first.
    EXPECT_NE(summary.find("mesh "), std::string::npos);
    EXPECT_EQ(summary, Summary(scene));
}

}  // namespace
