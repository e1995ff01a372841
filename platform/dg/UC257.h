// The host's attribute pop-up user control (a user control item with the data 257), stood
// in for. The host draws the pop-up but does not list the attributes itself: it asks the
// item's callback, first for the size of the list and then, in a buffer of that size, for
// the list's entries. The records below are the host's published layouts; the callback
// reads and writes them at these offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGState.h"

constexpr int32_t UC_ATTRIBUTEPOPUP = 257;

// Messages of the callback.
constexpr uint8_t UC257_SizeOfCurrent = 1;  // the buffer size for the current attribute only
constexpr uint8_t UC257_FillCurrent = 2;
constexpr uint8_t UC257_SizeOfList = 3;  // the buffer size for the whole list
constexpr uint8_t UC257_FillList = 4;

// Kinds of list (UC257SetType).
constexpr int16_t UC257_PenList = 1;
constexpr int16_t UC257_FillTypeList = 2;
constexpr int16_t UC257_MaterialList = 4;

struct UC257CallBackRec {
    int16_t dialogId = 0;
    int16_t itemId = 0;
    uint8_t reserved1[44] = {};
    uint8_t message = 0;
    uint8_t reserved2[3] = {};
    int16_t currentIndex = 0;  // the item's value
    uint8_t reserved3[10] = {};
    const void* userData = nullptr;  // UC257SetUserData's
    int32_t bufferSize = 0;          // written by the size messages, given with the fill messages
    uint8_t reserved4[4] = {};
    char* buffer = nullptr;  // the fill messages' buffer of bufferSize bytes
};
static_assert(offsetof(UC257CallBackRec, message) == 48);
static_assert(offsetof(UC257CallBackRec, currentIndex) == 52);
static_assert(offsetof(UC257CallBackRec, userData) == 64);
static_assert(offsetof(UC257CallBackRec, bufferSize) == 72);
static_assert(offsetof(UC257CallBackRec, buffer) == 80);

// The buffer: this header, then `count` entries.
struct UC257Header {
    int32_t listFlags = 0;  // 128 for materials
    int32_t listStyle = 0;  // 20 for pens
    int32_t count = 0;      // entries that follow
    uint8_t reserved[80] = {};
    char16_t missingText[130] = {};  // shown for a value that no entry has
};
static_assert(sizeof(UC257Header) == 352);
static_assert(offsetof(UC257Header, count) == 8);
static_assert(offsetof(UC257Header, missingText) == 92);

struct UC257Entry {
    static constexpr size_t textUnits = 1024;
    char16_t text[textUnits] = {};  // NUL-terminated texts, one after another
    uint8_t red = 0, green = 0, blue = 0;
    uint8_t reserved1[769] = {};
    int16_t penWidth = 0;  // tenths of a millimetre
    uint8_t reserved2[94] = {};
    uint8_t pattern[8] = {};
    uint8_t reserved3[472] = {};
    uint32_t flags = 0;
    uint8_t reserved4[66] = {};
    int16_t fillKind = 0;
    int32_t index = 0;
    int32_t indexAgain = 0;  // the same attribute index
    uint8_t reserved5[12] = {};
};
static_assert(sizeof(UC257Entry) == 3488);
static_assert(offsetof(UC257Entry, red) == 2048);
static_assert(offsetof(UC257Entry, blue) == 2050);
static_assert(offsetof(UC257Entry, penWidth) == 2820);
static_assert(offsetof(UC257Entry, pattern) == 2916);
static_assert(offsetof(UC257Entry, flags) == 3396);
static_assert(offsetof(UC257Entry, fillKind) == 3466);
static_assert(offsetof(UC257Entry, index) == 3468);
static_assert(offsetof(UC257Entry, indexAgain) == 3472);

using UC257CallBack = void (*)(UC257CallBackRec* record);

void UC257SetUserData(int16_t dialogId, int16_t item, const void* userData);
void UC257SetCallBack(int16_t dialogId, int16_t item, UC257CallBack callBack);
void UC257SetType(int16_t dialogId, int16_t item, int16_t type);
void UC257SetStyle(int16_t dialogId, int16_t item, int16_t style);
// While the various state is on the pop-up shows its various text in place of the attribute.
void UC257SetVariousState(int16_t dialogId, int16_t item, bool various);
void UC257SetVariousText(int16_t dialogId, int16_t item, const GS::UniString& text);

namespace dg {

bool IsAttributePopUp(const ItemState& item);

// One entry of a list as the host reads it from the buffer.
struct AttributeListEntry {
    int32_t index = 0;
    std::string text;  // the first text, UTF-8
    uint32_t flags = 0;
    uint8_t red = 0, green = 0, blue = 0;
    uint8_t pattern[8] = {};
};

struct AttributeList {
    std::string missingText;  // UTF-8
    std::vector<AttributeListEntry> entries;
};

// The list of an attribute pop-up, asked from its callback as the host asks when the list
// is needed: the size, then the entries into a buffer of that size. With `currentOnly` the
// list that the closed pop-up shows (messages 1 and 2), else the whole list (3 and 4).
// Empty for an item that is not an attribute pop-up or has no callback; entries the
// callback counted beyond its buffer are not read.
AttributeList AskAttributeList(int16_t dialogId, int16_t item, bool currentOnly);

// The user chooses the entry with that first text (or, with an empty text, that attribute
// index) in the whole list: the item's value becomes its attribute index and the dialog
// gets the change message. False when no entry matches.
bool ChooseAttribute(int16_t dialogId, int16_t item, const std::string& text, int32_t index);

}  // namespace dg
