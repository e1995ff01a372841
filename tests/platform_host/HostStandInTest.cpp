// The stand-in host: the function table, memory handles, process window, alerts and the
// library of part files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dg/DGAlert.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/StandInHostFixture.h"
#include "tests/common/TempFolder.h"

namespace {

using tsltest::StandInHostTest;

TEST(HostFunctionTable, UnsetFunctionsAnswerMissingFunction)
{
    host::StandInHost::Get().Uninstall();
    int32_t value = 3;
    // The number is spelled out to pin the code's value, while the calls below use the named
    // constant. Its top bit is set, so the literal is unsigned and needs the cast.
    EXPECT_EQ(ACAPI_Interface(APIIo_SetProcessValueID, &value, nullptr), static_cast<GSErrCode>(0x81060387));
    API_LibPartSection section{HostCode("tscu"), 0};
    GSHandle data = nullptr;
    EXPECT_EQ(ACAPI_LibPart_GetSection(1, &section, &data), APIERR_MISSINGFUNC);
    // A failed call leaves the handle null, so there is nothing to release.
    EXPECT_EQ(data, nullptr);
    int32_t index = 0;
    EXPECT_EQ(ACAPI_LibPart_Search("part", &index), APIERR_MISSINGFUNC);
    // Buttons are numbered from 1, so 0 means that none was pressed.
    EXPECT_EQ(DGAlert(DG_ERROR, "t", "l", "s", "OK", "", ""), 0);
}

TEST(MemoryHandles, ClearedHandleHasItsSizeAndIsReleased)
{
    GSHandle handle = BMAllocateHandle(100, ALLOCATE_CLEAR, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(BMGetHandleSize(handle), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ((*handle)[i], 0);
    // Takes the variable's address so that it can set it to null, which makes a second release
    // harmless.
    BMKillHandle(&handle);
    EXPECT_EQ(handle, nullptr);
    BMKillHandle(&handle);  // a null handle is ignored
    EXPECT_EQ(BMGetHandleSize(nullptr), 0);
    EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
    // A size of 0 is valid, unlike -1: it gives a real handle that has to be released.
    GSHandle empty = BMAllocateHandle(0, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(BMGetHandleSize(empty), 0);
    BMKillHandle(&empty);
}

TEST_F(StandInHostTest, ProcessWindowRecordsWhatItIsShownAndReportsARequestedCancel)
{
    const std::string title = "Import";
    const int32_t phases = 1;
    const std::string phase = "Reading";
    const int32_t maximum = 10;
    const int32_t value = 4;
    // Starts as true so that the false expected below must have been written by the host.
    bool cancelled = true;
    // The interface takes pointers to non-const data, hence the casts on values that are just
    // read.
    EXPECT_EQ(
        ACAPI_Interface(APIIo_InitProcessWindowID, const_cast<std::string*>(&title), const_cast<int32_t*>(&phases)),
        NoError);
    EXPECT_TRUE(host::StandInHost::Get().ProcessWindowOpen());
    ACAPI_Interface(APIIo_SetNextProcessPhaseID, const_cast<std::string*>(&phase), const_cast<int32_t*>(&maximum));
    ACAPI_Interface(APIIo_SetProcessValueID, const_cast<int32_t*>(&value), nullptr);
    ACAPI_Interface(APIIo_IsProcessCanceledID, &cancelled, nullptr);
    EXPECT_FALSE(cancelled);
    host::StandInHost::Get().RequestCancel();
    // A request does not change the caller's variable by itself; the add-on learns of it when it
    // asks again.
    ACAPI_Interface(APIIo_IsProcessCanceledID, &cancelled, nullptr);
    EXPECT_TRUE(cancelled);
    ACAPI_Interface(APIIo_CloseProcessWindowID, nullptr, nullptr);
    EXPECT_FALSE(host::StandInHost::Get().ProcessWindowOpen());
    EXPECT_EQ(ACAPI_Interface(HostCode("XXXX"), nullptr, nullptr), APIERR_MISSINGFUNC);

    const auto calls = host::StandInHost::Get().ProcessWindowCalls();
    // Open, phase, value, two cancel questions and close make six. The unknown code XXXX was
    // refused and is not recorded.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].code, HostCode("IPWD"));
    EXPECT_EQ(calls[0].text, "Import");
    EXPECT_EQ(calls[1].code, HostCode("SPRP"));
    // For a new phase the recorded value is its maximum, 10, not a position reached.
    EXPECT_EQ(calls[1].value, 10);
    EXPECT_EQ(calls[2].code, HostCode("SPRV"));
    EXPECT_EQ(calls[2].value, 4);
    // Entries 3 and 4 are the two cancel questions, so the close is entry 5.
    EXPECT_EQ(calls[5].code, HostCode("CPWD"));
}

TEST_F(StandInHostTest, AlertsAreRecordedAndAnsweredFromTheQueueThenWithButtonOne)
{
    // One answer for two alerts: the first takes the 2, the second finds the queue empty and gets
    // 1.
    host::StandInHost::Get().QueueAlertAnswer(2);
    EXPECT_EQ(DGAlert(DG_WARNING, "Title", "Large", "Small", "Yes", "No", "No to All"), 2);
    EXPECT_EQ(DGAlert(DG_ERROR, "T2", "", "", "OK", "", ""), 1);
    const auto alerts = host::StandInHost::Get().Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].kind, DG_WARNING);
    EXPECT_EQ(alerts[0].title, "Title");
    EXPECT_EQ(alerts[0].largeText, "Large");
    EXPECT_EQ(alerts[0].smallText, "Small");
    // Labels are indexed from 0 but answers from 1, so buttons[2] is the button an answer of 3
    // would mean.
    EXPECT_EQ(alerts[0].buttons[2], "No to All");
    EXPECT_EQ(alerts[1].kind, DG_ERROR);
}

TEST(LibraryPartFile, SectionsRoundTripAndDamagedContainersAreRefused)
{
    host::LibraryPartFile part;
    part.sections.push_back({HostCode("tscu"), 0, {1, 2, 3}});
    // A section without data has to survive the round trip too.
    part.sections.push_back({HostCode("GDLP"), 1, {}});
    const std::vector<uint8_t> bytes = part.ToBytes();

    host::LibraryPartFile read;
    ASSERT_TRUE(read.FromBytes(bytes.data(), bytes.size()));
    ASSERT_EQ(read.sections.size(), 2u);
    ASSERT_NE(read.Find(HostCode("tscu"), 0), nullptr);
    EXPECT_EQ(read.Find(HostCode("tscu"), 0)->data, (std::vector<uint8_t>{1, 2, 3}));
    // Code and index must both match: index 1 exists, but under another code.
    EXPECT_EQ(read.Find(HostCode("tscu"), 1), nullptr);

    // Every cut-off prefix and a trailing byte are refused, and leave no sections.
    for (size_t size = 0; size < bytes.size(); ++size) {
        // The first pass, with size 0, has to drop the two sections left from the successful read
        // above.
        EXPECT_FALSE(read.FromBytes(bytes.data(), size)) << size;
        EXPECT_TRUE(read.sections.empty());
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(read.FromBytes(longer.data(), longer.size()));
    // A section size beyond the data.
    std::vector<uint8_t> huge = bytes;
    // Just this byte differs from the good container and the length is the same, so the refusal
    // comes from the stated size alone.
    huge[10 + 6 + 7] = 0x7F;
    EXPECT_FALSE(read.FromBytes(huge.data(), huge.size()));
}

TEST_F(StandInHostTest, LibraryServesSectionsOfPartFilesInAFolder)
{
    tsltest::TempFolder folder;
    host::LibraryPartFile part;
    part.sections.push_back({HostCode("tscu"), 0, {9, 8, 7, 6}});
    ASSERT_TRUE(part.Write(folder.Host() + "/Chair.tlp"));
    ASSERT_TRUE(host::LibraryPartFile{}.Write(folder.Host() + "/Armchair.tlp"));
    folder.WriteBytes("notes.txt", "not a part");
    // Four bytes are too few for a container, yet the file is listed as a part; the damage shows
    // when a section is asked for.
    folder.WriteBytes("Broken.tlp", "TSLP");
    host::StandInHost::Get().SetLibraryFolder(folder.Host());

    // Names are sorted and lose their extension, and notes.txt is left out. The order fixes the
    // indices used below: Armchair 1, Broken 2, Chair 3.
    EXPECT_EQ(host::StandInHost::Get().LibraryPartNames(), (std::vector<std::string>{"Armchair", "Broken", "Chair"}));
    int32_t index = 0;
    ASSERT_EQ(ACAPI_LibPart_Search("Chair", &index), NoError);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(ACAPI_LibPart_Search("Sofa", &index), APIERR_NOTFOUND);

    API_LibPartSection section{HostCode("tscu"), 0};
    GSHandle data = nullptr;
    ASSERT_EQ(ACAPI_LibPart_GetSection(3, &section, &data), NoError);
    ASSERT_EQ(BMGetHandleSize(data), 4);
    EXPECT_EQ(static_cast<uint8_t>((*data)[0]), 9);
    // This also sets data to null, so the last check can show that none of the failing calls
    // filled it.
    BMKillHandle(&data);

    EXPECT_EQ(ACAPI_LibPart_GetSection(1, &section, &data), APIERR_MISSINGCODE);  // no such section
    EXPECT_NE(ACAPI_LibPart_GetSection(2, &section, &data), NoError);             // damaged file
    // With three parts, 4 and 0 lie just outside either end of the valid range.
    EXPECT_EQ(ACAPI_LibPart_GetSection(4, &section, &data), APIERR_BADINDEX);
    EXPECT_EQ(ACAPI_LibPart_GetSection(0, &section, &data), APIERR_BADINDEX);
    EXPECT_EQ(data, nullptr);
}

}  // namespace
