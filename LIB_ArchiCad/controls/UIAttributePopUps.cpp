// The attribute pop-ups' items and their list callbacks, which answer the host's messages:
// the size of the list, then the list itself written into the host's buffer.
#include "LIB_ArchiCad/controls/UIAttributePopUps.h"

#include <cstring>

#include "LIB_ArchiCad/controls/AttributeEntries.h"
#include "foundation/GuardedEntry.h"
#include "platform/dg/DGDialogs.h"
#include "platform/host/HostRecords.h"

namespace archiCad::ui {

namespace {

enum class AttributeKind { fill, pen, material };

constexpr int32_t kHeaderBytes = sizeof(UC257Header), kEntryBytes = sizeof(UC257Entry);
constexpr int16_t kAttributePopUpStyle = 1;

// The bytes of a list of that many entries.
int64_t ListBytes(int32_t entries) { return int64_t{entries} * kEntryBytes + kHeaderBytes; }

// The indexes a message lists besides the special entries: the current one (when it is an
// attribute) for messages 1 and 2, the project's for 3 and 4; none when the host does not
// give them. The handle goes when the message is answered.
struct IndexList {
    IndexList(AttributeKind kind, const UC257CallBackRec& record);
    ~IndexList() { BMKillHandle(&handle); }
    IndexList(const IndexList&) = delete;
    IndexList& operator=(const IndexList&) = delete;
    int16_t operator[](int32_t i) const { return reinterpret_cast<const int16_t*>(*handle)[i]; }

    GSHandle handle = nullptr;
    int32_t count = 0;
};

IndexList::IndexList(AttributeKind kind, const UC257CallBackRec& record)
{
    if (record.message == UC257_SizeOfCurrent || record.message == UC257_FillCurrent) {
        if (record.currentIndex <= 0) return;
        handle = BMAllocateHandle(2 + 2, ALLOCATE_CLEAR, 0);
        if (!handle) return;
        reinterpret_cast<int16_t*>(*handle)[0] = record.currentIndex;
        count = 1;
        return;
    }
    const int16_t type = kind == AttributeKind::fill  ? API_FilltypeID
                         : kind == AttributeKind::pen ? API_PenID
                                                      : API_MaterialID;
    const int32_t maximum = kind == AttributeKind::fill  ? UIFill::listMaximum
                            : kind == AttributeKind::pen ? UIPen::listMaximum
                                                         : UIMaterial::listMaximum;
    if (CollectAttributeIndexes(type, &count, &handle, maximum) != NoError) {
        BMKillHandle(&handle);
        count = 0;
    }
}

// Writes the header and the entries into a buffer that holds them all.
class ListWriter {
public:
    explicit ListWriter(const UC257CallBackRec& record) : record_(record) {}

    // The values the host control reads: 128 marks a material list, 20 a pen list. The
    // fill and pen lists leave the first field as it is.
    void Header(AttributeKind kind)
    {
        UC257Header header;
        std::memcpy(&header, record_.buffer, sizeof header);
        if (kind == AttributeKind::material) header.listFlags = 128;
        header.listStyle = kind == AttributeKind::pen ? 20 : 0;
        header.count = 0;
        std::memcpy(header.missingText, u"MISSING", sizeof u"MISSING");
        std::memcpy(record_.buffer, &header, sizeof header);
    }
    // The entry goes in at the next place when its writer wrote it; a failed one leaves no gap.
    template <typename Writer>
    void Entry(int16_t index, Writer&& writer)
    {
        UC257Entry entry;
        if (writer(index, &entry) != NoError) return;
        // Never past the size the host gave.
        if (ListBytes(count_ + 1) > record_.bufferSize) return;
        std::memcpy(record_.buffer + ListBytes(count_), &entry, sizeof entry);
        ++count_;
        std::memcpy(record_.buffer + offsetof(UC257Header, count), &count_, sizeof count_);
    }

private:
    const UC257CallBackRec& record_;
    int32_t count_ = 0;
};

void AnswerListMessage(AttributeKind kind, UC257CallBackRec& record)
{
    const uint8_t message = record.message;
    if (message < UC257_SizeOfCurrent || message > UC257_FillList) return;
    const auto* material = kind == AttributeKind::material ? static_cast<const UIMaterial*>(record.userData) : nullptr;
    const bool withGeneral = material && !material->textForGeneral.empty();
    const IndexList listed(kind, record);
    const int32_t special = kind == AttributeKind::pen ? 2 : 1;
    if (message == UC257_SizeOfCurrent || message == UC257_SizeOfList) {
        // The material list asks room for its entry 0 even when it has none.
        record.bufferSize = static_cast<int32_t>(ListBytes(listed.count + special));
        return;
    }
    const int32_t written = kind == AttributeKind::material ? (withGeneral ? 1 : 0) : special;
    if (!record.buffer || record.bufferSize < ListBytes(listed.count + written)) return;
    ListWriter list(record);
    list.Header(kind);
    switch (kind) {
    case AttributeKind::fill:
        for (int32_t i = 0; i < listed.count; ++i) list.Entry(listed[i], &WriteFillEntry);
        list.Entry(0, &WriteFillEntry);
        break;
    case AttributeKind::pen:
        for (int32_t i = 0; i < listed.count; ++i) list.Entry(listed[i], &WritePenEntry);
        list.Entry(0, &WritePenEntry);
        list.Entry(-1, &WritePenEntry);
        break;
    case AttributeKind::material: {
        auto write = [material](int16_t index, UC257Entry* entry) {
            return WriteMaterialEntry(index, entry, *material);
        };
        if (withGeneral) list.Entry(0, write);
        for (int32_t i = 0; i < listed.count; ++i) list.Entry(listed[i], write);
        break;
    }
    }
}

// The host calls the callbacks: nothing may escape into it.
void AnswerGuarded(const char* where, AttributeKind kind, UC257CallBackRec* record)
{
    if (!record) return;
    tutil::GuardedEntry<bool>(where, false, [&] {
        AnswerListMessage(kind, *record);
        return true;
    });
}

// Appends the attribute pop-up item and sets it up with its list.
void CreateAttributePopUp(UIControl& control, const void* userData, UC257CallBack callBack, int16_t listType,
                          int32_t initialValue)
{
    const int16_t dialog = control.DialogId();
    control.itemId = DGAppendDialogItem(dialog, DG_ITM_USERCONTROL, 0, UC_ATTRIBUTEPOPUP, -100, -100, 1, 0);
    UC257SetUserData(dialog, control.itemId, userData);
    UC257SetCallBack(dialog, control.itemId, callBack);
    UC257SetType(dialog, control.itemId, listType);
    UC257SetStyle(dialog, control.itemId, kAttributePopUpStyle);
    DGSetItemValLong(dialog, control.itemId, initialValue);
}

// The pop-ups stand one line of text high.
void SetPopUpDefaults(UIControl& control, const char* text)
{
    control.text = text;
    control.rectangle[3] = static_cast<int16_t>(control.rectangle[1] + 22);
}

}  // namespace

UIMaterial::UIMaterial() { SetPopUpDefaults(*this, "material"); }
UIPen::UIPen() { SetPopUpDefaults(*this, "pen"); }
UIFill::UIFill() { SetPopUpDefaults(*this, "fill"); }

void UIMaterial::CreateItem(UIPage&) { CreateAttributePopUp(*this, this, &ListCallback, UC257_MaterialList, 3); }
void UIPen::CreateItem(UIPage&) { CreateAttributePopUp(*this, &listMaximum, &ListCallback, UC257_PenList, 3); }
void UIFill::CreateItem(UIPage&) { CreateAttributePopUp(*this, &listMaximum, &ListCallback, UC257_FillTypeList, 16); }

void UIMaterial::ListCallback(UC257CallBackRec* record)
{
    AnswerGuarded("UIMaterial::ListCallback", AttributeKind::material, record);
}
void UIPen::ListCallback(UC257CallBackRec* record) { AnswerGuarded("UIPen::ListCallback", AttributeKind::pen, record); }
void UIFill::ListCallback(UC257CallBackRec* record)
{
    AnswerGuarded("UIFill::ListCallback", AttributeKind::fill, record);
}

}  // namespace archiCad::ui
