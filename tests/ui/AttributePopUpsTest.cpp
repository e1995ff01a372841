// The attribute pop-ups: their items and set-up, and their list callbacks as the host calls
// them (the size, then the list in a buffer of that size), read back at the host's byte
// offsets: the header and entries, the order and special entries of each list, the flags,
// colours, patterns and texts, the bounds of the texts and of the buffer, and a host
// without the attribute service. Then a material chosen by the scripted user and the three
// pop-ups painted in a palette, kept in the test's output folder.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/AttributeEntries.h"
#include "LIB_ArchiCad/controls/UIAttributePopUps.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/UC257.h"
#include "platform/host/ModelInterface.h"
#include "platform/standin/ProjectAttributes.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

// Plays the host towards the list callbacks of the fill, pen and material pop-ups. HostAsking
// sends a size message and then a fill message with a buffer of that size; At, Texts and Entries
// decode the bytes at fixed offsets instead of through the structs, so a shifted field shows up as
// a wrong value. The tests put attributes into the shared host project before they ask, and some
// swap the host's function table to count or withhold requests. The later tests append the pop-ups
// to a palette and check their set-up, choices, bound values and painting.
constexpr size_t kHeader = 352, kEntry = 3488;

// Reads a value by copying its bytes, so an offset needs no alignment. An offset past the end is
// reported as a failure and yields a zeroed value, and the test goes on without reading outside
// the buffer.
template <typename T>
T At(const std::vector<char>& bytes, size_t offset)
{
    T value{};
    // The whole value has to fit: in a buffer of 352 bytes the last offset for an int32_t is 348.
    if (offset + sizeof value > bytes.size()) {
        ADD_FAILURE() << "offset " << offset << " is outside the buffer of " << bytes.size() << " bytes";
        return value;
    }
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The NUL-terminated UTF-16 texts from `offset` on, as many as asked.
std::vector<std::u16string> Texts(const std::vector<char>& bytes, size_t offset, int texts, size_t units = 1024)
{
    // Starts with one empty text, and each NUL opens another, so the loop stops when there is one
    // more than asked. For one text, "AB" and its NUL give {"AB", ""}. If the units run out first,
    // the unterminated text comes back at full length, which the length checks would notice.
    std::vector<std::u16string> read(1);
    for (size_t unit = 0; unit < units && static_cast<int>(read.size()) <= texts; ++unit) {
        const auto c = At<char16_t>(bytes, offset + unit * 2);
        if (c == 0)
            read.emplace_back();
        else
            read.back() += c;
    }
    // Drops the empty text opened by the last NUL, or adds empty ones when fewer texts were found
    // than asked for.
    read.resize(static_cast<size_t>(texts));
    return read;
}

// The parts of an entry that the tests compare as whole lists. The defaulted comparison is what
// lets two vectors of entries be compared in one check.
struct Listed {
    int32_t index;
    std::u16string text;
    uint32_t flags;
    friend bool operator==(const Listed&, const Listed&) = default;
};

// Lets a failed comparison print readable entries. The flags are in hex like the expected values,
// and the stream is set back to decimal because the base would otherwise stick for the next index.
std::ostream& operator<<(std::ostream& out, const Listed& entry)
{
    return out << entry.index << " \"" << GS::UniString(entry.text).ToUtf8() << "\" " << std::hex << entry.flags
               << std::dec;
}

// The host's side of one list callback.
struct HostAsking {
    UC257CallBack callBack;
    // Handed to the callback untouched. For fills and pens it points to the list's maximum, for
    // materials to the pop-up itself.
    const void* userData;

    // Asks without a buffer; the callback answers by storing the needed number of bytes in the
    // record.
    int32_t Size(uint8_t message, int16_t current) const
    {
        UC257CallBackRec record;
        record.message = message;
        record.currentIndex = current;
        record.userData = userData;
        callBack(&record);
        return record.bufferSize;
    }
    // Gives the callback a buffer of exactly `size` bytes. A prefill other than zero makes the
    // bytes that the callback did not write recognisable afterwards.
    std::vector<char> Fill(uint8_t message, int16_t current, int32_t size, char prefill = 0) const
    {
        std::vector<char> buffer(static_cast<size_t>(size), prefill);
        UC257CallBackRec record;
        record.message = message;
        record.currentIndex = current;
        record.userData = userData;
        record.bufferSize = size;
        record.buffer = buffer.data();
        callBack(&record);
        return buffer;
    }
    // Messages 1 and 2, or 3 and 4.
    std::vector<char> List(bool currentOnly, int16_t current = 0, char prefill = 0) const
    {
        // The size and the fill must be asked for the same kind of list and the same current
        // index, since the size depends on both.
        return Fill(currentOnly ? 2 : 4, current, Size(currentOnly ? 1 : 3, current), prefill);
    }
};

std::vector<Listed> Entries(const std::vector<char>& buffer)
{
    std::vector<Listed> entries;
    // The count is the list's own and can be lower than the number of entries the buffer has room
    // for, as when an attribute is left out after the size was given.
    const auto count = At<int32_t>(buffer, 8);
    for (int32_t i = 0; i < count; ++i) {
        // Entry 0 starts at 352, entry 1 at 3840 and entry 2 at 7328.
        const size_t entry = kHeader + static_cast<size_t>(i) * kEntry;
        entries.push_back(
            {At<int32_t>(buffer, entry + 3468), Texts(buffer, entry, 1)[0], At<uint32_t>(buffer, entry + 3396)});
        EXPECT_EQ(At<int32_t>(buffer, entry + 3472), entries.back().index) << "both index fields";
    }
    return entries;
}

class AttributePopUps : public tsltest::UITest {
protected:
    // Puts black pens of 0.25 mm at the indexes 1 to `count`, without gaps.
    void Pens(int16_t count)
    {
        for (int16_t i = 1; i <= count; ++i)
            host::PutAttribute(project, host::PenAttribute(i, {0, 0, 0}, 0.25, "Pen " + std::to_string(i)));
    }

    host::HostProject& project = host::HostProject::Get();
    UIMaterial material;
    const HostAsking fills{&UIFill::ListCallback, &UIFill::listMaximum};
    const HostAsking pens{&UIPen::ListCallback, &UIPen::listMaximum};
    // The callback reads textForGeneral from this very object, so a test changes entry 0 of the
    // list by changing the member.
    const HostAsking materials{&UIMaterial::ListCallback, &material};
};

TEST_F(AttributePopUps, TheBufferIsAHeaderOf352BytesThenEntriesOf3488AtTheHostsOffsets)
{
    host::PutAttribute(project, host::PenAttribute(12, {0.5, 1.0, 0.2}, 0.35, "Section line"));
    // The prefill of 0xAB shows which header bytes the callback leaves alone.
    const std::vector<char> buffer = pens.Fill(4, 0, pens.Size(3, 0), char(0xAB));
    // One pen and the two special entries: 352 + 3 * 3488 = 10816 bytes.
    ASSERT_EQ(buffer.size(), kHeader + 3 * kEntry);
    EXPECT_EQ(At<uint32_t>(buffer, 0), 0xABABABABu);  // not written for pens
    EXPECT_EQ(At<int32_t>(buffer, 4), 20);
    EXPECT_EQ(At<int32_t>(buffer, 8), 3);
    // This text area fills the rest of the header: 92 + 130 * 2 = 352.
    EXPECT_EQ(Texts(buffer, 92, 1, 130)[0], u"MISSING");
    // The pen: text, colour bytes (truncated), width in tenths of millimetres (truncated), flags, index fields.
    const size_t pen = kHeader;
    EXPECT_EQ(Texts(buffer, pen, 1)[0], u"12  0.35 mm Section line");
    // 0.5 * 255 = 127.5 is cut to 127, and further down 0.35 mm, or 3.5 tenths, is cut to 3.
    // Rounding would give 128 and 4.
    EXPECT_EQ(At<uint8_t>(buffer, pen + 2048), 127);
    EXPECT_EQ(At<uint8_t>(buffer, pen + 2049), 255);
    EXPECT_EQ(At<uint8_t>(buffer, pen + 2050), 51);
    EXPECT_EQ(At<int16_t>(buffer, pen + 2820), 3);
    EXPECT_EQ(At<uint32_t>(buffer, pen + 3396), 0x80040000u);
    EXPECT_EQ(At<int32_t>(buffer, pen + 3468), 12);
    EXPECT_EQ(At<int32_t>(buffer, pen + 3472), 12);
    EXPECT_EQ(Entries(buffer), (std::vector<Listed>{{12, u"12  0.35 mm Section line", 0x80040000},
                                                    {0, u"(0) Transparent", 0x80000000},
                                                    {-1, u"(-1) Window Background", 0x80100000}}));

    // The material list marks its header; the fill list leaves the first field alone too.
    material.textForGeneral.clear();
    EXPECT_EQ(At<int32_t>(materials.List(false, 0, char(0xAB)), 0), 128);
    const std::vector<char> fillList = fills.List(false, 0, char(0xAB));
    EXPECT_EQ(At<uint32_t>(fillList, 0), 0xABABABABu);
    EXPECT_EQ(At<int32_t>(fillList, 4), 0);
}

TEST_F(AttributePopUps, EachListHasItsOrderItsSpecialEntriesAndTheirFlags)
{
    Pens(3);
    host::PutAttribute(project, host::FillAttribute(1, "Solid", 2, {}));
    host::PutAttribute(project, host::FillAttribute(3, "Brick", 0, {}));  // fill 2 is missing
    // Names ordered by their bytes: "B" < "Ba" < "a" < "b"; "B" twice, listed with index 9.
    const char* names[] = {"b", "", "", "B", "Ba", "", "", "a", "B"};
    // An empty name leaves its index unused, so the project holds the materials 1, 4, 5, 8 and 9.
    for (int16_t i = 1; i <= 9; ++i)
        if (*names[i - 1]) host::PutAttribute(project, host::MaterialAttribute(i, names[i - 1], {}));

    // The special entry of fills comes last, as do the two of pens, while the materials below
    // begin with theirs.
    EXPECT_EQ(Entries(fills.List(false)),
              (std::vector<Listed>{
                  {1, u"1  Solid", 0x80390000}, {3, u"3  Brick", 0x80390000}, {0, u"(0) Air Space", 0x80390000}}));
    EXPECT_EQ(Entries(pens.List(false)), (std::vector<Listed>{{1, u"1  0.25 mm Pen 1", 0x80040000},
                                                              {2, u"2  0.25 mm Pen 2", 0x80040000},
                                                              {3, u"3  0.25 mm Pen 3", 0x80040000},
                                                              {0, u"(0) Transparent", 0x80000000},
                                                              {-1, u"(-1) Window Background", 0x80100000}}));
    // Three pens and two special entries: 352 + 5 * 3488 = 17792.
    EXPECT_EQ(pens.Size(3, 0), 17792);
    EXPECT_EQ(Entries(materials.List(false)), (std::vector<Listed>{{0, u"GENERAL", 0x80010000},
                                                                   {9, u"B", 0x80050000},
                                                                   {5, u"Ba", 0x80050000},
                                                                   {8, u"a", 0x80050000},
                                                                   {1, u"b", 0x80050000}}));
    // Without a text for entry 0 the list has none, though the size still counts it.
    material.textForGeneral.clear();
    // Four different names and entry 0 make five. The list filled next holds only the four, so the
    // buffer is larger than its content.
    EXPECT_EQ(materials.Size(3, 0), static_cast<int32_t>(kHeader + 5 * kEntry));
    EXPECT_EQ(Entries(materials.List(false)).front(), (Listed{9, u"B", 0x80050000}));
}

TEST_F(AttributePopUps, TheCurrentAttributeOnlyComesWithTheSpecialEntries)
{
    Pens(3);
    host::PutAttribute(project, host::FillAttribute(3, "Brick", 0, {}));
    host::PutAttribute(project, host::MaterialAttribute(2, "Oak", {}));
    // Each case gives the list, the current index, the number of entries the size must allow for,
    // and the entries really listed. When the current index is itself a special entry, as with
    // fill 0 or pen -1, it is not listed twice. For the missing fill 5 the size still allows two
    // entries though one is listed.
    const struct {
        const HostAsking* list;
        int16_t current;
        int32_t size;
        std::vector<Listed> expected;
    } cases[] = {
        {&fills, 0, 1, {{0, u"(0) Air Space", 0x80390000}}},
        {&fills, 3, 2, {{3, u"3  Brick", 0x80390000}, {0, u"(0) Air Space", 0x80390000}}},
        {&fills, 5, 2, {{0, u"(0) Air Space", 0x80390000}}},  // not in the project: left out
        {&pens, -1, 2, {{0, u"(0) Transparent", 0x80000000}, {-1, u"(-1) Window Background", 0x80100000}}},
        {&materials, 2, 2, {{0, u"GENERAL", 0x80010000}, {2, u"Oak", 0x80050000}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.list->Size(1, c.current), static_cast<int32_t>(kHeader + c.size * kEntry)) << c.current;
        EXPECT_EQ(Entries(c.list->List(true, c.current)), c.expected) << c.current;
    }
}

TEST_F(AttributePopUps, ABufferOneByteShortAndOtherMessagesLeaveTheBufferUntouched)
{
    Pens(2);
    host::PutAttribute(project, host::FillAttribute(1, "Solid", 2, {}));
    host::PutAttribute(project, host::MaterialAttribute(1, "Oak", {}));
    for (const HostAsking* list : {&fills, &pens, &materials})
        for (const auto& [size, fill] : {std::pair<uint8_t, uint8_t>{1, 2}, {3, 4}}) {
            // One byte less than the callback's own answer must stop it before the first write,
            // header included; a shortened list would show up in the comparison with the prefill.
            const int32_t needed = list->Size(size, 1);
            const std::vector<char> buffer = list->Fill(fill, 1, needed - 1, char(0x5A));
            EXPECT_EQ(buffer, std::vector<char>(static_cast<size_t>(needed - 1), char(0x5A))) << int(fill);
        }
    for (uint8_t message : {0, 5, 255}) {
        UC257CallBackRec record;
        // Room for eight entries is more than the four this pen list needs, so a lack of space
        // cannot be the reason that the buffer stays untouched.
        std::vector<char> buffer(kHeader + 8 * kEntry, char(0x5A));
        record.message = message;
        record.userData = &UIPen::listMaximum;
        record.bufferSize = static_cast<int32_t>(buffer.size());
        record.buffer = buffer.data();
        UIPen::ListCallback(&record);
        // The size given by the caller must survive too, as an unknown message is not to be
        // answered like a size request.
        EXPECT_EQ(record.bufferSize, static_cast<int32_t>(buffer.size())) << int(message);
        EXPECT_EQ(buffer, std::vector<char>(buffer.size(), char(0x5A))) << int(message);
    }
}

TEST_F(AttributePopUps, LongNamesStayInsideTheirEntryAndAreTerminated)
{
    // Far longer than the 1024 units of an entry's text area, so every writer that gets it has to
    // cut it.
    const std::string longText(5000, 'W');
    host::PutAttribute(project, host::FillAttribute(1, longText, 0, {}));
    host::PutAttribute(project, host::FillAttribute(2, std::string(300, 'f'), 0, {1, 1, 1, 1, 1, 1, 1, 1}));
    host::PutAttribute(project, host::PenAttribute(1, {}, 0.5, longText));
    host::PutAttribute(project, host::MaterialAttribute(1, longText, {}, 1, std::string(200, 't')));
    host::PutAttribute(project, host::MaterialAttribute(2, "Short", {}, 2, "stone.png"));
    material.textForGeneral = longText;

    // The fill entry: "1  " and as much of the name as fits before the last unit, which ends it.
    const std::vector<char> fillList = fills.List(true, 1);
    ASSERT_EQ(At<int32_t>(fillList, 8), 2);
    const std::u16string fillText = Texts(fillList, kHeader, 1)[0];
    // The three units of "1  ", 1020 of the name and the closing NUL make 1024 units, the 2048
    // bytes before the colour.
    EXPECT_EQ(fillText, u"1  " + std::u16string(1020, u'W'));
    EXPECT_EQ(At<char16_t>(fillList, kHeader + 1023 * 2), 0);
    EXPECT_EQ(At<uint8_t>(fillList, kHeader + 2048), 0);  // the colour after the text area is untouched
    EXPECT_EQ(At<uint32_t>(fillList, kHeader + 3396), 0x80390000u);
    EXPECT_EQ(Entries(fillList).back(), (Listed{0, u"(0) Air Space", 0x80390000}));

    const std::vector<char> penList = pens.List(true, 1);
    EXPECT_EQ(Texts(penList, kHeader, 1)[0].size(), 1023u);
    EXPECT_EQ(At<int16_t>(penList, kHeader + 2820), 5);

    // Materials: entry 0 bounded too; then the name (256 units at most), the fill's name with
    // what is left, the texture name (128 units at most).
    const std::vector<char> materialList = materials.List(false);
    // Entry 0, then "Short" and the long name, since "S" sorts before "W". The cut material is
    // therefore the third entry although its index is 1.
    ASSERT_EQ(At<int32_t>(materialList, 8), 3);
    EXPECT_EQ(Texts(materialList, kHeader, 1)[0].size(), 1023u);
    EXPECT_EQ(Texts(materialList, kHeader + kEntry, 3),
              (std::vector<std::u16string>{u"Short", std::u16string(300, u'f'), u"stone.png"}));
    const std::vector<std::u16string> cut = Texts(materialList, kHeader + 2 * kEntry, 3);
    EXPECT_EQ(cut[0], std::u16string(256, u'W'));
    // The name takes 256 units and a NUL, the texture name 128 and a NUL, and the fill's name
    // needs its own NUL, which leaves 637 units for it.
    EXPECT_EQ(cut[1], std::u16string(1024 - 257 - 129 - 1, u'W'));  // the fill's long name gives way
    EXPECT_EQ(cut[2], std::u16string(128, u't'));
    EXPECT_EQ(At<char16_t>(materialList, kHeader + 2 * kEntry + 1023 * 2), 0);
}

TEST_F(AttributePopUps, EntryZeroOfFillsAndMaterialsHasItsIndexFieldsWrittenAsZero)
{
    for (const HostAsking* list : {&fills, &materials}) {
        // The project has no attributes here, so entry 0 is the only one. The prefill makes sure
        // that its zeros were written and not just left over from a cleared buffer.
        const std::vector<char> buffer = list->List(true, 0, char(0xCD));
        ASSERT_EQ(At<int32_t>(buffer, 8), 1);
        EXPECT_EQ(At<int32_t>(buffer, kHeader + 3468), 0);
        EXPECT_EQ(At<int32_t>(buffer, kHeader + 3472), 0);
    }
    // The writers themselves, on an entry that holds something else.
    UC257Entry entry;
    // A stale index that the writer has to overwrite; a new entry might hold zeros already and
    // prove nothing.
    entry.index = entry.indexAgain = 77;
    ASSERT_EQ(WriteFillEntry(0, &entry), NoError);
    EXPECT_EQ(entry.index, 0);
    EXPECT_EQ(entry.indexAgain, 0);
    entry.index = entry.indexAgain = 77;
    ASSERT_EQ(WriteMaterialEntry(0, &entry, material), NoError);
    EXPECT_EQ(entry.index, 0);
    EXPECT_EQ(entry.indexAgain, 0);
}

TEST_F(AttributePopUps, AMaterialEntryTakesItsColourItsFillsPatternAndItsTexture)
{
    host::PutAttribute(project, host::FillAttribute(1, "Brick", 0, {1, 2, 3, 4, 5, 6, 7, 8}));
    host::PutAttribute(project, host::FillAttribute(2, "Photo", API_ImageFill, {9, 9, 9, 9, 9, 9, 9, 9}));
    // The flags are spelled out as a base plus 0x80000 where the fill lends its pattern and
    // 0x20000 where there is a texture name. A missing fill or an image fill leaves the fill's
    // name and the pattern empty, yet the entry is still written without an error.
    const struct {
        int16_t fill;
        std::string texture;
        uint32_t flags;
        std::u16string fillName, textureName;
        uint8_t firstPatternByte;
    } cases[] = {
        {1, "oak.jpg", 0x80050000 | 0x80000 | 0x20000, u"Brick", u"oak.jpg", 1},
        {1, "", 0x80050000 | 0x80000, u"Brick", u"", 1},
        {2, "oak.jpg", 0x80050000 | 0x20000, u"", u"oak.jpg", 0},  // an image fill lends no pattern
        {7, "", 0x80050000, u"", u"", 0},                          // a fill the host does not give
    };
    for (const auto& c : cases) {
        // The same index is put again in each round, so the material takes on the fill and texture
        // of the case.
        host::PutAttribute(project, host::MaterialAttribute(1, "Oak", {0.5, 0.25, 1.0}, c.fill, c.texture));
        UC257Entry entry;
        ASSERT_EQ(WriteMaterialEntry(1, &entry, material), NoError);
        EXPECT_EQ(entry.flags, c.flags) << c.fill << " " << c.texture;
        EXPECT_EQ(entry.index, 1);
        EXPECT_EQ(entry.red, 127);
        // 0.25 * 255 = 63.75, cut and not rounded.
        EXPECT_EQ(entry.green, 63);
        EXPECT_EQ(entry.blue, 255);
        EXPECT_EQ(entry.pattern[0], c.firstPatternByte);
        std::vector<char> bytes(sizeof entry);
        std::memcpy(bytes.data(), &entry, sizeof entry);
        // The three texts stand in a fixed order and an empty one keeps its NUL, so without a fill
        // name the area reads "Oak", NUL, NUL, "oak.jpg", NUL.
        EXPECT_EQ(Texts(bytes, 0, 3), (std::vector<std::u16string>{u"Oak", c.fillName, c.textureName}));
    }
    UC257Entry missing;
    // Material 2 was never put. The host's error comes back to the caller, which is how a list can
    // leave such an entry out.
    EXPECT_EQ(WriteMaterialEntry(2, &missing, material), APIERR_BADINDEX);
}

TEST_F(AttributePopUps, FillEntriesTakeTheFillsKindAndPattern)
{
    host::PutAttribute(project,
                       host::FillAttribute(4, "Insulation", 1, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}));
    UC257Entry entry;
    ASSERT_EQ(WriteFillEntry(4, &entry), NoError);
    EXPECT_EQ(entry.fillKind, 1);
    EXPECT_EQ(entry.pattern[1], 0x42);
    EXPECT_EQ(entry.pattern[7], 0x81);
    EXPECT_EQ(std::u16string(entry.text), u"4  Insulation");
    // An index without a fill is an error here, whereas index 0 is written as the special entry
    // without asking for an attribute.
    EXPECT_EQ(WriteFillEntry(5, &entry), APIERR_BADINDEX);
}

// A project part of the host's table that counts the attribute requests and refuses an
// index after it was given once (an attribute deleted between gathering and writing).
struct CountingHost {
    // Static because the host's table takes a plain function, which has no object to keep counts
    // in. The values outlive a test, so each use sets them first.
    static inline int32_t highestAsked = 0;
    static inline int16_t vanishing = 0;
    static inline int32_t vanishingAsked = 0;
    static GSErrCode Get(API_AttributeRecord* record)
    {
        highestAsked = std::max<int32_t>(highestAsked, record->header.index);
        // Only requests for the vanishing index are counted: the first goes through, the second
        // and later ones are refused.
        if (record->header.index == vanishing && ++vanishingAsked > 1) return APIERR_BADINDEX;
        return host::HostProject::Functions().attributeGet(record);
    }
};

TEST_F(AttributePopUps, OnlyTheFirstThousandPensAreExaminedAndAVanishingOneLeavesNoGap)
{
    Pens(1200);
    // A copy of the project's table with one function replaced, so the other host services work as
    // before.
    HostModelFunctions counting = host::HostProject::Functions();
    counting.attributeGet = &CountingHost::Get;
    HostFunctions().model = &counting;
    CountingHost::highestAsked = 0;
    CountingHost::vanishing = 2;
    CountingHost::vanishingAsked = 0;
    // 1000 of the 1200 pens and the two special entries. The highest index asked for shows that
    // the search stops at the limit and does not merely shorten its result.
    EXPECT_EQ(pens.Size(3, 0), static_cast<int32_t>(kHeader + 1002 * kEntry));
    EXPECT_EQ(CountingHost::highestAsked, 1000);

    // Pen 2 is given while the list is gathered, not when its entry is written.
    CountingHost::vanishingAsked = 0;
    const int32_t size = pens.Size(3, 0);
    // The fill message gathers the list again on its own. With the count back at 0, pen 2 is
    // granted in that pass and refused when its entry is written.
    CountingHost::vanishingAsked = 0;
    const std::vector<char> buffer = pens.Fill(4, 0, size);
    const std::vector<Listed> entries = Entries(buffer);
    // The size allowed for 1002 entries, but 999 pens and two special ones are written. Pen 3
    // moves into slot 1, and the count in the header is the number really written.
    ASSERT_EQ(entries.size(), 1001u);
    EXPECT_EQ(entries[0].index, 1);
    EXPECT_EQ(entries[1].index, 3);
    EXPECT_EQ(entries[998].index, 1000);
    EXPECT_EQ(entries[999].index, 0);
    EXPECT_EQ(entries[1000].index, -1);
    // The replaced table is a local of this test and must not stay installed after it returns.
    HostFunctions().model = &host::HostProject::Functions();
}

TEST_F(AttributePopUps, WithoutTheHostsAttributeServiceOnlyTheSpecialEntriesAreListed)
{
    Pens(3);
    HostFunctions().model = nullptr;
    // Starts at 5 so that the 0 checked below must have been written by the failing call.
    int32_t count = 5;
    GSHandle indexes = nullptr;
    EXPECT_EQ(CollectAttributeIndexes(API_PenID, &count, &indexes, 1000), static_cast<GSErrCode>(0x81060387));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(indexes, nullptr);
    UC257Entry entry;
    EXPECT_EQ(WritePenEntry(2, &entry), static_cast<GSErrCode>(0x81060387));
    EXPECT_EQ(pens.Size(3, 0), static_cast<int32_t>(kHeader + 2 * kEntry));
    EXPECT_EQ(Entries(pens.List(false)),
              (std::vector<Listed>{{0, u"(0) Transparent", 0x80000000}, {-1, u"(-1) Window Background", 0x80100000}}));
    // Pen 2 is in the project but cannot be fetched without the service, so the list falls back to
    // the special entries as it does for a missing index.
    EXPECT_EQ(Entries(pens.List(true, 2)),
              (std::vector<Listed>{{0, u"(0) Transparent", 0x80000000}, {-1, u"(-1) Window Background", 0x80100000}}));
}

// Writes each message down as "number item" in the vector whose address the palette was created
// with. The null message is skipped, as it would only clutter the comparison.
int16_t RecordMessages(int16_t message, int16_t, int16_t item, DGUserData userData, DGMessageData)
{
    if (message != DG_MSG_NULL)
        reinterpret_cast<std::vector<std::string>*>(userData)->push_back(std::to_string(message) + " " +
                                                                         std::to_string(item));
    return 0;
}

// The three pop-ups with items in a palette of their own.
class AttributePopUpItems : public AttributePopUps {
protected:
    // The palette is made after the base class has set up the user interface. The three controls
    // then share one reference to it, which must be in place before a test calls CreateItem.
    void SetUp() override
    {
        AttributePopUps::SetUp();
        palette = DGCreateBlankDockablePalette(320, 110, 0, 0, 0, 0, &RecordMessages,
                                               reinterpret_cast<DGUserData>(&messages), {0x25, 0x7});
        reference.dialogId = palette;
        for (UIControl* control : std::initializer_list<UIControl*>{&fill, &pen, &material})
            control->hostRef = &reference;
    }

    // Filled by RecordMessages through the palette's user data.
    std::vector<std::string> messages;
    int16_t palette = 0;
    HostRef reference;
    tsltest::RecordingPage page;
    UIFill fill;
    UIPen pen;
};

TEST_F(AttributePopUpItems, EachPopUpAppendsItsUserControlAndSetsItUpForItsList)
{
    const struct {
        UIControl* control;
        std::string text;
        std::string type;
        std::string value;
        const void* userData;
        UC257CallBack callBack;
    } cases[] = {
        {&fill, "fill", "2", "16", &UIFill::listMaximum, &UIFill::ListCallback},
        {&pen, "pen", "1", "3", &UIPen::listMaximum, &UIPen::ListCallback},
        {&material, "material", "4", "3", &material, &UIMaterial::ListCallback},
    };
    EXPECT_EQ(material.textForGeneral, "GENERAL");
    // Both maxima are 1000, so only their addresses tell whether a pop-up was given its own.
    EXPECT_NE(static_cast<const void*>(&UIFill::listMaximum), static_cast<const void*>(&UIPen::listMaximum));
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->text, c.text);
        EXPECT_EQ(c.control->rectangle, (ControlRect{0, 0, 100, 22})) << c.text;
        // Empties the log, so that the lines compared below come from this one CreateItem.
        dg::TakeCallLog();
        c.control->CreateItem(page);
        const std::string d = std::to_string(palette) + " " + std::to_string(c.control->itemId);
        // The item is appended at -100, -100 with a size of 1 by 0, not at the control's own
        // rectangle. The user data goes in before the callback that reads it, and the first value
        // comes last.
        EXPECT_EQ(dg::TakeCallLog(),
                  (std::vector<std::string>{"AppendItem " + d + " 19 0 -100 -100 1 0", "UC257UserData " + d,
                                            "UC257CallBack " + d, "UC257Type " + d + " " + c.type,
                                            "UC257Style " + d + " 1", "SetItemValue " + d + " " + c.value}))
            << c.text;
        const dg::ItemState& item = *dg::FindItem(palette, c.control->itemId);
        EXPECT_EQ(item.data, 257);
        EXPECT_EQ(item.attributeUserData, c.userData) << c.text;
        EXPECT_EQ(item.attributeCallBack, c.callBack) << c.text;
    }
    // Follows the stored pointer as the callback would: it leads to the limit on how many
    // attributes are examined.
    EXPECT_EQ(*static_cast<const int32_t*>(dg::FindItem(palette, fill.itemId)->attributeUserData), 1000);
    EXPECT_EQ(*static_cast<const int32_t*>(dg::FindItem(palette, pen.itemId)->attributeUserData), 1000);
}

TEST_F(AttributePopUpItems, TheScriptedUserChoosesAMaterialByItsName)
{
    host::AddNewProjectAttributes(project);
    host::PutAttribute(project, host::MaterialAttribute(12, "Brick - Red", {1, 0, 0}));  // the same name, higher
    material.CreateItem(page);
    messages.clear();
    Queue("choose " + std::to_string(material.itemId) + " Brick - Red");
    // The checks below find a single message and the value still 12, so this second choice must
    // change nothing and tell nobody.
    Queue("choose " + std::to_string(material.itemId) + " Granite");
    dg::RunUserActions();
    // Of the two materials with this name the list keeps the one with the higher index, so the
    // choice by name gives 12.
    EXPECT_EQ(DGGetItemValLong(palette, material.itemId), 12);
    EXPECT_EQ(messages, (std::vector<std::string>{"6 " + std::to_string(material.itemId)}));
    Queue("choose " + std::to_string(material.itemId) + " 0");  // entry 0, by its index
    dg::RunUserActions();
    EXPECT_EQ(DGGetItemValLong(palette, material.itemId), 0);
}

TEST_F(AttributePopUpItems, APopUpExchangesTheAttributeIndexWithItsBoundObjects)
{
    host::AddNewProjectAttributes(project);
    tsltest::Numbers a, b;
    a.count = 5;
    b.count = 3;
    tsltest::Bind(material, "count", {&a, &b});
    material.CreateItem(page);
    material.WriteValue(page);
    // A reference to the live item, not a copy, so the checks after the second WriteValue see the
    // new state.
    const dg::ItemState& item = *dg::FindItem(palette, material.itemId);
    EXPECT_EQ(item.value, 5.0);  // the first object's
    EXPECT_TRUE(item.various);
    EXPECT_EQ(item.variousText, "(mixed)");
    b.count = 5;
    // Changing a bound object does not reach the item by itself; it takes another WriteValue to
    // clear the mixed state.
    material.WriteValue(page);
    EXPECT_FALSE(item.various);

    Queue("choose " + std::to_string(material.itemId) + " Concrete");
    dg::RunUserActions();
    // Reading stores the chosen index in both objects and reports a change. The second read finds
    // them equal to the item and reports none.
    EXPECT_TRUE(material.ReadValue(page));
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 2);
    EXPECT_FALSE(material.ReadValue(page));
}

TEST_F(AttributePopUpItems, ThePaletteShowsEachPopUpsCurrentAttribute)
{
    host::AddNewProjectAttributes(project);
    DGSetDialogTitle(palette, GS::UniString::FromUtf8("Attributes"));
    int16_t top = 10;
    for (UIControl* control : std::initializer_list<UIControl*>{&fill, &pen, &material}) {
        control->CreateItem(page);
        // Moves and grows relative to the item's first place at -100, -100 and its size of 1 by 0.
        // That puts it at 10, `top` with 200 by 22, and the tops come out as 10, 42 and 74.
        DGMoveGrowItem(palette, control->itemId, 110, static_cast<int16_t>(100 + top), 199, 22);
        DGShowItem(palette, control->itemId);
        top = static_cast<int16_t>(top + 32);
    }
    DGSetItemValLong(palette, fill.itemId, 3);
    DGSetItemValLong(palette, pen.itemId, 4);
    DGSetItemValLong(palette, material.itemId, 5);

    std::vector<std::string> written;
    std::string error;
    // The files are for a person to look at. The pixel checks below use a picture painted
    // separately in memory.
    ASSERT_TRUE(dg::WriteSnapshots(tsltest::PictureFolder("tsl-dialogs"), 1, written, error)) << error;
    ASSERT_EQ(written.size(), 1u);
    std::cout << "the picture is " << written[0] << "\n";

    const dg::Picture picture = dg::PaintDialog(palette);
    // Swatches: the fill's brick pattern (a joint every eighth pixel in its second row, its
    // fifth row set), the red pen, the oak material.
    EXPECT_EQ(picture.At(16, 14), 0xFFFFFFFFu);
    EXPECT_EQ(picture.At(21, 14), 0xFF000000u);
    EXPECT_EQ(picture.At(16, 17), 0xFF000000u);
    // Halfway down the pen's row: 42 + 11 = 53. The material's pixel follows the same sum with 74
    // + 11 = 85.
    EXPECT_EQ(picture.At(18, 53), 0xFFCC0000u);
    EXPECT_EQ(picture.At(18, 85), 0xFFB28451u);
    // Each text stands right of its swatch.
    for (const UIControl* control : std::initializer_list<const UIControl*>{&fill, &pen, &material}) {
        const DGRect rect = DGGetItemRect(palette, control->itemId);
        int dark = 0;
        // The insets keep the frame, the swatch on the left and the right end of the item out of
        // the count. For an item from 10 to 210 this looks at the columns 34 to 193 in 16 rows,
        // and a low blue byte counts as text.
        for (int32_t y = rect.top + 3; y < rect.bottom - 3; ++y)
            for (int32_t x = rect.left + 24; x < rect.right - 16; ++x)
                if ((picture.At(x, y) & 0xFF) < 0x60) ++dark;
        EXPECT_GT(dark, 30) << control->text;
    }
}

}  // namespace
