// The attribute pop-up user control: its settings, and the host's side of the list
// callback (asking for the size, handing over a buffer of that size, reading the entries).
#include "platform/dg/UC257.h"

#include <algorithm>
#include <cstring>

#include "platform/dg/DGManager.h"

using dg::detail::Item;
using dg::detail::Log;

namespace {

// More than the largest list of 10000 attributes and its special entries needs.
constexpr int32_t kMostBufferBytes = int32_t{64} << 20;

// Null both for an item that is not found and for one of another kind, so a setter that tests the
// result leaves other controls untouched and logs nothing for them.
dg::ItemState* AttributePopUp(int16_t dialogId, int16_t item)
{
    dg::ItemState* state = Item(dialogId, item);
    return state && dg::IsAttributePopUp(*state) ? state : nullptr;
}

// Stops at the first NUL or at the capacity, whichever comes first, so a text that fills its field
// without a terminator is read whole and nothing behind the field is touched.
std::string Utf8(const char16_t* units, size_t capacity)
{
    size_t length = 0;
    while (length < capacity && units[length]) ++length;
    return GS::UniString(std::u16string(units, length)).ToUtf8();
}

}  // namespace

void UC257SetUserData(int16_t dialogId, int16_t item, const void* userData)
{
    // Only the pointer is kept. AskAttributeList hands it to the callback with both requests, so
    // what it points to has to live as long as the list can be asked for.
    if (dg::ItemState* state = AttributePopUp(dialogId, item)) {
        state->attributeUserData = userData;
        Log("UC257UserData", dialogId, item);
    }
}

void UC257SetCallBack(int16_t dialogId, int16_t item, UC257CallBack callBack)
{
    if (dg::ItemState* state = AttributePopUp(dialogId, item)) {
        state->attributeCallBack = callBack;
        Log("UC257CallBack", dialogId, item);
    }
}

void UC257SetType(int16_t dialogId, int16_t item, int16_t type)
{
    if (dg::ItemState* state = AttributePopUp(dialogId, item)) {
        state->attributeListType = type;
        Log("UC257Type", dialogId, item, std::to_string(type));
    }
}

void UC257SetStyle(int16_t dialogId, int16_t item, int16_t style)
{
    if (dg::ItemState* state = AttributePopUp(dialogId, item)) {
        state->attributeStyle = style;
        Log("UC257Style", dialogId, item, std::to_string(style));
    }
}

void UC257SetVariousState(int16_t dialogId, int16_t item, bool various)
{
    dg::detail::SetVariousState(AttributePopUp(dialogId, item), dialogId, various, "UC257VariousState");
}

void UC257SetVariousText(int16_t dialogId, int16_t item, const GS::UniString& text)
{
    dg::detail::SetVariousText(AttributePopUp(dialogId, item), dialogId, text, "UC257VariousText");
}

namespace dg {

bool IsAttributePopUp(const ItemState& item)
{
    return item.type == DG_ITM_USERCONTROL && item.data == UC_ATTRIBUTEPOPUP;
}

// Runs the callback twice, for the size and then for the filling, and copies the answer into
// strings and plain values, so the result does not depend on the buffer. Every early return gives
// the empty list, which callers read as having no entries.
AttributeList AskAttributeList(int16_t dialogId, int16_t item, bool currentOnly)
{
    AttributeList list;
    const ItemState* state = AttributePopUp(dialogId, item);
    if (!state || !state->attributeCallBack) return list;
    // The item may change while the callback runs: what the host asks with is taken first.
    const UC257CallBack callBack = state->attributeCallBack;
    // One record serves both calls: only the message, size and buffer are set again, so the
    // callback sees the same item, index and user data each time.
    UC257CallBackRec record;
    record.dialogId = dialogId;
    record.itemId = item;
    record.message = currentOnly ? UC257_SizeOfCurrent : UC257_SizeOfList;
    // The field has 16 bits while the value is a double, and converting one out of range is
    // undefined, hence the clamp first: a value of 40000 is asked for as 32767.
    record.currentIndex = static_cast<int16_t>(std::clamp(state->value, -32768.0, 32767.0));
    record.userData = state->attributeUserData;
    callBack(&record);
    const int32_t size = record.bufferSize;
    // A callback that writes no size leaves the record's 0, which ends here. The size must hold at
    // least the 352-byte header; at the top, 10000 entries take 352 + 10000 * 3488 = 34880352
    // bytes, well below the limit of 67108864.
    if (size < static_cast<int32_t>(sizeof(UC257Header)) || size > kMostBufferBytes) return list;

    // The vector starts zeroed, so a callback that fills in nothing yields a count of 0 and an
    // empty missing text.
    std::vector<char> buffer(static_cast<size_t>(size));
    record.message = currentOnly ? UC257_FillCurrent : UC257_FillList;
    record.bufferSize = size;
    record.buffer = buffer.data();
    callBack(&record);

    UC257Header header;
    std::memcpy(&header, buffer.data(), sizeof header);
    list.missingText = Utf8(header.missingText, std::size(header.missingText));
    // Whole entries that fit behind the header: a size of 7400 leaves 7048 bytes, room for 2 of
    // 3488 each. A count of 5 is then cut to 2, and a negative one becomes 0.
    const int32_t room = (size - static_cast<int32_t>(sizeof header)) / static_cast<int32_t>(sizeof(UC257Entry));
    const int32_t count = std::clamp(header.count, 0, room);
    for (int32_t i = 0; i < count; ++i) {
        UC257Entry entry;
        // Copied out instead of read through a cast pointer, as the bytes of a char buffer are not
        // entry objects.
        std::memcpy(&entry, buffer.data() + sizeof header + static_cast<size_t>(i) * sizeof entry, sizeof entry);
        AttributeListEntry read;
        read.index = entry.index;
        read.text = Utf8(entry.text, UC257Entry::textUnits);
        read.flags = entry.flags;
        read.red = entry.red;
        read.green = entry.green;
        read.blue = entry.blue;
        std::memcpy(read.pattern, entry.pattern, sizeof read.pattern);
        list.entries.push_back(std::move(read));
    }
    return list;
}

// The first match wins when entries share a text or an index. An entry whose own text is empty can
// be reached only by its index.
bool ChooseAttribute(int16_t dialogId, int16_t item, const std::string& text, int32_t index)
{
    const AttributeList list = AskAttributeList(dialogId, item, false);
    const auto chosen = std::find_if(list.entries.begin(), list.entries.end(), [&](const AttributeListEntry& entry) {
        return text.empty() ? entry.index == index : entry.text == text;
    });
    // Looked up after the callback has run, since that could have changed the item; a pointer
    // taken earlier might no longer hold.
    ItemState* state = AttributePopUp(dialogId, item);
    if (chosen == list.entries.end() || !state) return false;
    // Stored before the message goes out, so that a dialog reading the value on the change finds
    // the new index.
    state->value = chosen->index;
    SendMessage(dialogId, DG_MSG_CHANGE, item, 0);
    return true;
}

}  // namespace dg
