// The stand-in's attribute pop-up: its settings and their log lines, how the host asks the
// item's callback for a list (the size first, then a buffer of that size) and reads the
// entries at the host's byte offsets, the scripted user's choice of an entry, and the
// closed pop-up's picture.
#include "platform/dg/UC257.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"

namespace {

// A list callback that works on the raw bytes of the records, so that the offsets the host
// uses are checked as bytes: message at 48, current index at 52, user data at 64, buffer
// size at 72, buffer at 80; the header's count at 8 and missing text at 92; an entry's text
// at 0, colour at 2048, pattern at 2916, flags at 3396 and index at 3468.
struct FakeList {
    struct Entry {
        int32_t index;
        std::u16string text;
        uint32_t flags;
        uint8_t colour[3];
        uint8_t pattern[8];
    };
    std::vector<Entry> entries;
    std::optional<int32_t> countWritten;  // the header's count; none: the entries written
    std::vector<std::string> calls;

    template <typename T>
    static T At(const void* bytes, size_t offset)
    {
        T value;
        std::memcpy(&value, static_cast<const char*>(bytes) + offset, sizeof value);
        return value;
    }
    template <typename T>
    static void Put(void* bytes, size_t offset, const T& value)
    {
        std::memcpy(static_cast<char*>(bytes) + offset, &value, sizeof value);
    }

    static void CallBack(UC257CallBackRec* record)
    {
        auto* self = static_cast<FakeList*>(const_cast<void*>(At<const void*>(record, 64)));
        const auto message = At<uint8_t>(record, 48);
        const auto current = At<int16_t>(record, 52);
        const auto size = At<int32_t>(record, 72);
        auto* buffer = At<char*>(record, 80);
        self->calls.push_back(std::to_string(message) + " current " + std::to_string(current) + " size " +
                              std::to_string(size) + (buffer ? " buffer" : ""));
        const bool currentOnly = message == 1 || message == 2;
        std::vector<Entry> listed;
        for (const Entry& entry : self->entries)
            if (!currentOnly || entry.index == current) listed.push_back(entry);
        const int32_t needed = 352 + static_cast<int32_t>(listed.size()) * 3488;
        if (message == 1 || message == 3) {
            Put(record, 72, needed);
            return;
        }
        if (size < needed) return;
        Put(buffer, 8, self->countWritten.value_or(static_cast<int32_t>(listed.size())));
        std::memcpy(buffer + 92, u"Gone", sizeof u"Gone");
        for (size_t i = 0; i < listed.size(); ++i) {
            char* entry = buffer + 352 + i * 3488;
            std::memcpy(entry, listed[i].text.c_str(), (listed[i].text.size() + 1) * 2);
            std::memcpy(entry + 2048, listed[i].colour, 3);
            std::memcpy(entry + 2916, listed[i].pattern, 8);
            Put(entry, 3396, listed[i].flags);
            Put(entry, 3468, listed[i].index);
            Put(entry, 3472, listed[i].index);
        }
    }
};

struct Messages {
    std::vector<std::string> seen;
    static int16_t Callback(int16_t message, int16_t, int16_t item, DGUserData userData, DGMessageData)
    {
        if (message != DG_MSG_NULL)
            reinterpret_cast<Messages*>(userData)->seen.push_back(std::to_string(message) + " " + std::to_string(item));
        return 0;
    }
};

class AttributePopUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        dialog = DGCreateBlankDockablePalette(200, 60, 0, 0, 0, 0, &Messages::Callback,
                                              reinterpret_cast<DGUserData>(&messages), {0x57});
        item = DGAppendDialogItem(dialog, DG_ITM_USERCONTROL, 0, UC_ATTRIBUTEPOPUP, 10, 10, 150, 22);
        list.entries = {{4, u"4  Brick", 0x80390000, {10, 20, 30}, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}},
                        {7, u"7  Glass", 0x80050000, {200, 100, 50}, {}},
                        {0, u"(0) Air Space", 0x80390000, {}, {}}};
    }
    void TearDown() override
    {
        dg::ClearUserActions();
        dg::Reset();
    }
    void SetUpList(int16_t type)
    {
        UC257SetUserData(dialog, item, &list);
        UC257SetCallBack(dialog, item, &FakeList::CallBack);
        UC257SetType(dialog, item, type);
        UC257SetStyle(dialog, item, 1);
    }

    Messages messages;
    FakeList list;
    int16_t dialog = 0, item = 0;
};

TEST_F(AttributePopUp, SettingsAreKeptAndLoggedOnlyForAttributePopUps)
{
    const int16_t rollDown = DGAppendDialogItem(dialog, DG_ITM_USERCONTROL, 0, 260, 0, 0, 10, 10);
    dg::TakeCallLog();
    SetUpList(UC257_FillTypeList);
    UC257SetType(dialog, rollDown, 4);
    UC257SetUserData(dialog, rollDown, &list);
    const std::string d = std::to_string(dialog) + " " + std::to_string(item);
    EXPECT_EQ(dg::TakeCallLog(), (std::vector<std::string>{"UC257UserData " + d, "UC257CallBack " + d,
                                                           "UC257Type " + d + " 2", "UC257Style " + d + " 1"}));
    const dg::ItemState& state = *dg::FindItem(dialog, item);
    EXPECT_TRUE(dg::IsAttributePopUp(state));
    EXPECT_EQ(state.attributeUserData, &list);
    EXPECT_EQ(state.attributeListType, 2);
    EXPECT_EQ(state.attributeStyle, 1);
    EXPECT_FALSE(dg::IsAttributePopUp(*dg::FindItem(dialog, rollDown)));
    EXPECT_EQ(dg::FindItem(dialog, rollDown)->attributeListType, 0);
}

TEST_F(AttributePopUp, TheHostAsksTheSizeThenHandsABufferOfThatSizeAndReadsTheEntries)
{
    SetUpList(UC257_FillTypeList);
    DGSetItemValLong(dialog, item, 7);
    const dg::AttributeList whole = dg::AskAttributeList(dialog, item, false);
    const dg::AttributeList current = dg::AskAttributeList(dialog, item, true);
    EXPECT_EQ(list.calls, (std::vector<std::string>{"3 current 7 size 0", "4 current 7 size 10816 buffer",
                                                    "1 current 7 size 0", "2 current 7 size 3840 buffer"}));
    ASSERT_EQ(whole.entries.size(), 3u);
    EXPECT_EQ(whole.missingText, "Gone");
    const dg::AttributeListEntry& brick = whole.entries[0];
    EXPECT_EQ(brick.index, 4);
    EXPECT_EQ(brick.text, "4  Brick");
    EXPECT_EQ(brick.flags, 0x80390000u);
    EXPECT_EQ(brick.red, 10);
    EXPECT_EQ(brick.blue, 30);
    EXPECT_EQ(brick.pattern[2], 0xFF);
    EXPECT_EQ(whole.entries[2].text, "(0) Air Space");
    ASSERT_EQ(current.entries.size(), 1u);
    EXPECT_EQ(current.entries[0].text, "7  Glass");
    // A value beyond the 16-bit index goes as the nearest one.
    DGSetItemValDouble(dialog, item, 1e9);
    list.calls.clear();
    dg::AskAttributeList(dialog, item, true);
    ASSERT_FALSE(list.calls.empty());
    EXPECT_EQ(list.calls[0], "1 current 32767 size 0");
}

TEST_F(AttributePopUp, NoCallbackNoListAndACountBeyondTheBufferIsNotRead)
{
    EXPECT_TRUE(dg::AskAttributeList(dialog, item, false).entries.empty());  // no callback yet
    SetUpList(UC257_FillTypeList);
    list.countWritten = 1000;
    EXPECT_EQ(dg::AskAttributeList(dialog, item, false).entries.size(), 3u);
    list.countWritten = -5;
    EXPECT_TRUE(dg::AskAttributeList(dialog, item, false).entries.empty());
}

TEST_F(AttributePopUp, TheScriptedUserChoosesAnEntryByItsTextOrItsAttributeIndex)
{
    SetUpList(UC257_MaterialList);
    const struct {
        std::string line;
        bool chosen;
        int32_t value;
    } cases[] = {
        {"choose 1 7  Glass", true, 7}, {"choose 1 0", true, 0},  {"choose 1 4", true, 4},
        {"choose 1 Marble", false, 4},  {"choose 1 5", false, 4},  // no entry has index 5
    };
    for (const auto& c : cases) {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(c.line, action, error)) << error;
        messages.seen.clear();
        EXPECT_EQ(dg::PerformUserAction(action, dialog), c.chosen) << c.line;
        EXPECT_EQ(DGGetItemValLong(dialog, item), c.value) << c.line;
        EXPECT_EQ(messages.seen, c.chosen ? std::vector<std::string>{"6 1"} : std::vector<std::string>{}) << c.line;
    }
    // An ordinary pop-up's entry is named by its own text, never by an attribute's.
    const int16_t popUp = DGAppendDialogItem(dialog, DG_ITM_POPUPCONTROL, 0, 0, 0, 40, 50, 20);
    DGAppendListEntry(dialog, popUp, GS::UniString::FromUtf8("One"));
    dg::UserAction action;
    std::string error;
    ASSERT_TRUE(dg::ParseUserAction("choose 2 Glass", action, error)) << error;
    EXPECT_FALSE(dg::PerformUserAction(action, dialog));
    ASSERT_TRUE(dg::ParseUserAction("choose 2 One", action, error)) << error;
    EXPECT_TRUE(dg::PerformUserAction(action, dialog));
    EXPECT_EQ(DGGetItemValLong(dialog, popUp), 1);
}

TEST_F(AttributePopUp, TheClosedPopUpShowsTheCurrentEntrysSwatchAndTextOrTheMissingText)
{
    SetUpList(UC257_PenList);
    DGShowItem(dialog, item);
    DGSetItemValLong(dialog, item, 7);
    auto darkPixels = [](const dg::Picture& picture, int32_t left, int32_t right) {
        int dark = 0;
        for (int32_t y = 12; y < 30; ++y)
            for (int32_t x = left; x < right; ++x)
                if ((picture.At(x, y) & 0xFF) < 0x60) ++dark;
        return dark;
    };
    const dg::Picture pen = dg::PaintDialog(dialog);
    EXPECT_EQ(pen.At(18, 21), 0xFFC86432u);   // the pen's colour
    EXPECT_GT(darkPixels(pen, 30, 140), 20);  // its text
    // A fill shows its pattern: rows of the pattern alternate set and clear bytes.
    UC257SetType(dialog, item, UC257_FillTypeList);
    DGSetItemValLong(dialog, item, 4);
    const dg::Picture fill = dg::PaintDialog(dialog);
    EXPECT_EQ(fill.At(18, 14), 0xFFFFFFFFu);  // pattern row 1, clear
    EXPECT_EQ(fill.At(18, 15), 0xFF000000u);  // row 2, all set
    // A value that no entry has: no swatch, the missing text.
    DGSetItemValLong(dialog, item, 9);
    const dg::Picture missing = dg::PaintDialog(dialog);
    EXPECT_NE(missing.At(18, 21), 0xFFC86432u);
    EXPECT_GT(darkPixels(missing, 12, 140), 20);
}

}  // namespace
