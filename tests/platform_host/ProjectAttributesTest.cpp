// The stand-in project's pens, fills and materials through the host's attribute service:
// the records, their names and descriptions of any length, the counts, a new project's set,
// and the answer of a host that does not provide the service; and the memory handles the
// callers gather their lists in.
#include "platform/standin/ProjectAttributes.h"

#include <gtest/gtest.h>

#include "platform/host/ModelInterface.h"
#include "tests/common/StandInHostFixture.h"

namespace {

// Puts attribute records straight into the shared project and reads them back through the ACAPI
// calls, so a test covers both the making of a record and the host's answer. The fixture holds a
// reference to the project that HostProject::Get() returns, and the Get helper below fills in a
// request and passes it to the host. The tests that check counts or sizes need a project that
// starts without attributes. The last test uses no fixture, because it works only on memory
// handles.
class ProjectAttributes : public tsltest::StandInHostTest {
protected:
    host::HostProject& project = host::HostProject::Get();
};

// Builds a fresh request on each call, so one record can serve several reads without carrying over
// fields from the one before. The host's code is returned unchanged, and either text pointer may
// be null when the caller does not want that text.
GSErrCode Get(int16_t type, int16_t index, API_AttributeRecord& record, GS::UniString* name,
              GS::UniString* description = nullptr)
{
    record = {};
    record.header.typeID = type;
    record.header.index = index;
    record.header.uniStringNamePtr = name;
    record.penDescriptionPtr = description;
    return ACAPI_Attribute_Get(&record);
}

TEST_F(ProjectAttributes, EachKindGivesTheFieldsItWasMadeWith)
{
    // The indexes 12, 3 and 2 differ on purpose: a mix-up of types, or a count of records in place
    // of the highest index, would show in the checks below.
    host::PutAttribute(project, host::PenAttribute(12, {0.5, 0.25, 1.0}, 0.35, "Section line"));
    host::PutAttribute(project, host::FillAttribute(3, "Brick", 0, {1, 2, 3, 4, 5, 6, 7, 8}));
    host::PutAttribute(project, host::MaterialAttribute(2, "Oak", {0.7, 0.5, 0.3}, 3, "Oak.jpg"));

    API_AttributeRecord record;
    GS::UniString name, description;
    ASSERT_EQ(Get(API_PenID, 12, record, nullptr, &description), NoError);
    EXPECT_DOUBLE_EQ(record.penWidth, 0.35);
    EXPECT_DOUBLE_EQ(record.penColor.f_blue, 1.0);
    EXPECT_EQ(description.ToUtf8(), "Section line");
    // The helper put this address into the request, so the answer must fill the string without
    // overwriting the pointer to it.
    EXPECT_EQ(record.penDescriptionPtr, &description);  // the caller's pointer stays

    ASSERT_EQ(Get(API_FilltypeID, 3, record, &name), NoError);
    EXPECT_EQ(name.ToUtf8(), "Brick");
    EXPECT_EQ(record.fillKind, 0);
    EXPECT_EQ(record.fillPattern, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

    ASSERT_EQ(Get(API_MaterialID, 2, record, &name), NoError);
    EXPECT_EQ(name.ToUtf8(), "Oak");
    EXPECT_EQ(record.materialFill, 3);
    // Masking leaves the other status bits open, so only the linked flag is required.
    EXPECT_EQ(record.texture.status & API_TextureLinked, API_TextureLinked);
    EXPECT_EQ(std::u16string(record.texture.fileName), u"Oak.jpg");

    // Types and indexes the project lacks, and the counts (the highest index of a type).
    EXPECT_EQ(Get(API_FilltypeID, 2, record, &name), APIERR_BADINDEX);
    // Pen 3 is missing although it lies below the pen count of 12, so a caller that walks from 1
    // to the count must expect APIERR_BADINDEX for gaps.
    EXPECT_EQ(Get(API_PenID, 3, record, nullptr), APIERR_BADINDEX);
    int32_t count = -1;
    ASSERT_EQ(ACAPI_Attribute_GetNum(API_PenID, &count), NoError);
    // Only one pen was put, at index 12, and the answer is 12, not 1.
    EXPECT_EQ(count, 12);
    ASSERT_EQ(ACAPI_Attribute_GetNum(API_FilltypeID, &count), NoError);
    EXPECT_EQ(count, 3);
}

TEST_F(ProjectAttributes, ANameLongerThanTheRecordHoldsComesWholeAsUnicode)
{
    const std::string longName(5000, 'x');
    host::PutAttribute(project, host::FillAttribute(1, longName, 0, {}));
    API_AttributeRecord record;
    GS::UniString name;
    ASSERT_EQ(Get(API_FilltypeID, 1, record, &name), NoError);
    EXPECT_EQ(name.ToUtf8(), longName);
    EXPECT_EQ(std::string(record.header.name), std::string(255, 'x'));  // the record's own field is cut and terminated
}

TEST_F(ProjectAttributes, PuttingAnAttributeReplacesTheOneOfItsTypeAndIndex)
{
    host::PutAttribute(project, host::FillAttribute(1, "First", 0, {}));
    host::PutAttribute(project, host::MaterialAttribute(1, "Material one", {}));
    // Same type and index as the first fill, so it takes that fill's place. The material put in
    // between has index 1 too, which shows that the index alone does not identify a record.
    host::PutAttribute(project, host::FillAttribute(1, "Second", 0, {}));
    // Three puts leave two records: the second fill and the material.
    ASSERT_EQ(project.attributes.size(), 2u);
    API_AttributeRecord record;
    GS::UniString name;
    ASSERT_EQ(Get(API_FilltypeID, 1, record, &name), NoError);
    EXPECT_EQ(name.ToUtf8(), "Second");
    ASSERT_EQ(Get(API_MaterialID, 1, record, &name), NoError);
    EXPECT_EQ(name.ToUtf8(), "Material one");
}

TEST_F(ProjectAttributes, ANewProjectHasPensFillsAndMaterialsFromIndexOne)
{
    host::AddNewProjectAttributes(project);
    for (int16_t type : {API_PenID, API_FilltypeID, API_MaterialID}) {
        int32_t count = 0;
        ASSERT_EQ(ACAPI_Attribute_GetNum(type, &count), NoError);
        // Requires at least four of each type, which also makes sure that the material at index 2
        // read below exists.
        ASSERT_GT(count, 3) << type;
        // Unlike the sparse project of the first test, a new project must answer for each index up
        // to the count.
        for (int16_t index = 1; index <= count; ++index) {
            API_AttributeRecord record;
            GS::UniString name, description;
            ASSERT_EQ(Get(type, index, record, &name, &description), NoError) << type << " " << index;
            // A pen carries its text in the description, while fills and materials carry theirs in
            // the name.
            EXPECT_FALSE((type == API_PenID ? description : name).IsEmpty()) << type << " " << index;
            if (type == API_PenID) {
                EXPECT_GT(record.penWidth, 0.0);
            }
        }
    }
    // A material shows a fill that the project has.
    API_AttributeRecord material, fill;
    ASSERT_EQ(Get(API_MaterialID, 2, material, nullptr), NoError);
    EXPECT_EQ(Get(API_FilltypeID, material.materialFill, fill, nullptr), NoError);
}

TEST_F(ProjectAttributes, AHostWithoutTheServiceAnswersTheMissingFunctionCode)
{
    // From here on the ACAPI calls have no host behind them and must answer with a code of their
    // own.
    host::StandInHost::Get().Uninstall();
    API_AttributeRecord record;
    int32_t count = 7;
    // The literal does not fit a signed 32-bit integer, so it is cast to the type that the calls
    // return.
    EXPECT_EQ(ACAPI_Attribute_GetNum(API_PenID, &count), static_cast<GSErrCode>(0x81060387));
    EXPECT_EQ(count, 7);  // nothing is written
    EXPECT_EQ(Get(API_FilltypeID, 1, record, nullptr), static_cast<GSErrCode>(0x81060387));
    // A table whose project part lacks one of the two calls.
    HostModelFunctions withoutGet;
    // Only this slot is filled in. The lambda captures nothing, so it converts to the plain
    // function pointer that the table holds.
    withoutGet.attributeGetNum = [](int16_t, int32_t* number) {
        *number = 4;
        return NoError;
    };
    // The shared table now points at a local object, so the checks that follow use EXPECT, which
    // lets a failure still reach the reset at the end.
    HostFunctions().model = &withoutGet;
    EXPECT_EQ(ACAPI_Attribute_GetNum(API_PenID, &count), NoError);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Get(API_PenID, 1, record, nullptr), APIERR_MISSINGFUNC);
    // Must happen before withoutGet goes out of scope, or the shared table would keep a pointer to
    // a destroyed object.
    HostFunctions().model = nullptr;
}

TEST(MemoryHandles, AReallocatedHandleKeepsItsBytesAndTheLastErrorIsReported)
{
    GSHandle handle = BMAllocateHandle(8, ALLOCATE_CLEAR, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(BMError(), NoError);
    // Bytes 1 to 8 are all nonzero, so bytes that were kept can be told from bytes that were
    // cleared.
    for (int i = 0; i < 8; ++i) (*handle)[i] = static_cast<char>(i + 1);
    ASSERT_EQ(BMReallocHandle(handle, 4, 0, 0), handle);
    EXPECT_EQ(BMGetHandleSize(handle), 4);
    EXPECT_EQ(BMError(), NoError);
    // Growing from 4 to 6 brings back two positions that held 5 and 6 before the shrink; with
    // ALLOCATE_CLEAR they must read as zero.
    ASSERT_EQ(BMReallocHandle(handle, 6, ALLOCATE_CLEAR, 0), handle);
    EXPECT_EQ(std::string(*handle, 6), std::string("\x01\x02\x03\x04\0\0", 6));  // grown bytes cleared

    EXPECT_EQ(BMReallocHandle(handle, -1, 0, 0), nullptr);
    EXPECT_EQ(BMError(), ErrMemoryFull);
    EXPECT_EQ(BMGetHandleSize(handle), 6);  // the failed call left it as it was
    EXPECT_EQ(BMReallocHandle(nullptr, 4, 0, 0), nullptr);
    EXPECT_EQ(BMError(), ErrNilHandle);
    // The error before this was ErrNilHandle, so ErrMemoryFull below can only come from this call.
    EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
    EXPECT_EQ(BMError(), ErrMemoryFull);
    BMKillHandle(&handle);
}

}  // namespace
