// The class registry: tree building, replacement, lookup by name and numbering.
#include "tclass/ClassInfo.h"

#include <algorithm>
#include <memory>

#include "tclass/ClassDress.h"

namespace tclass {

namespace {

// Every registered descriptor, once however many records share it. Freed with the
// registry when the program ends or the library holding it is unloaded.
void Own(ClassDress* dress)
{
    // Being local, the list is built on the first call, so classes registering during static
    // initialization in other source files find it ready.
    static std::vector<std::unique_ptr<ClassDress>> owned;
    const auto same = [dress](const std::unique_ptr<ClassDress>& held) { return held.get() == dress; };
    // A descriptor shared by several records gets a single unique_ptr; a second one would delete
    // it twice at exit.
    if (std::none_of(owned.begin(), owned.end(), same)) owned.emplace_back(dress);
}

}  // namespace

std::vector<ClassInfo*>& ClassInfo::All()
{
    static std::vector<ClassInfo*> all;
    return all;
}

ClassInfo* ClassInfo::Final()
{
    // Register leaves a replaced record with its replacement as first child, so the walk steps
    // through the front child until it meets a record nobody replaced. A chain of replacements is
    // followed to its end.
    ClassInfo* record = this;
    while (record->replaced && !record->children.empty()) record = record->children.front();
    return record;
}

void ClassInfo::RegisterUnder(ClassInfo& record, ClassInfo* base, const std::string& name, const std::string& guidText,
                              int16_t version, ClassDress* dress, bool replace, Factory factory)
{
    const tutil::Guid guid = tutil::GuidFromString(guidText);
    record.name = name;
    if (base) {
        // A class registered after its base was replaced hangs under the replacement: with R in
        // place of P, a later D naming P gets R as its parent.
        ClassInfo* parent = base->Final();
        record.parent = parent;
        parent->children.push_back(&record);
    }
    All().push_back(&record);
    record.factory = factory;
    // Comes last because Register reads the parent link and expects the record to be in the
    // parent's child list already.
    Register(record, guid, version, dress, replace);
}

void ClassInfo::Register(ClassInfo& record, const tutil::Guid& guid, int16_t version, ClassDress* dress, bool replace)
{
    record.version = version;
    record.dress = dress;
    record.guid = guid;
    if (dress) {
        Own(dress);
        dress->Link(&record);
    }
    ClassInfo* parent = record.parent;
    if (!parent || !replace) return;

    // The replacement adopts its siblings and becomes the only child. If P has X, Y and then R, R
    // ends up with X and Y, and P with R alone. The moved children's parent pointers still name P,
    // which NumberSubtree allows for.
    parent->replaced = true;
    for (ClassInfo* child : parent->children)
        if (child != &record) record.children.push_back(child);
    parent->children.clear();
    parent->children.push_back(&record);
    // A replacement registered without a name or GUID takes over those of the class it replaces.
    if (record.name.empty()) record.name = parent->name;
    if (record.guid.IsNull()) record.guid = parent->guid;
}

ClassInfo* ClassInfo::FindByName(ClassInfo* start, const std::string& name)
{
    if (!start) return nullptr;
    // The search is depth first and the first match wins. A replaced record keeps its name, so
    // asking for it yields the replacement.
    if (start->name == name) return start->Final();
    for (ClassInfo* child : start->children)
        if (ClassInfo* found = FindByName(child, name)) return found;
    return nullptr;
}

bool ClassInfo::IsDerivedFrom(const ClassInfo* record, const ClassInfo* base)
{
    if (!base) return false;
    for (; record; record = record->parent)
        if (record == base) return true;
    return false;
}

namespace {

// Looks at the end of the replacement chain, since a replaced record has a child even when no
// class derives from it.
bool IsInner(ClassInfo* record) { return !record->Final()->children.empty(); }

struct Counter {
    uint32_t bits = 0;
    uint32_t maxLeaves = 0;

    void CountSubtree(const std::vector<ClassInfo*>& list, uint32_t used)
    {
        uint32_t leaves = 0;
        // Inner classes take one bit each, leaves only a serial within their list. Since `used` is
        // passed by value, sibling subtrees start at the same bit and may reuse bits; their
        // ancestors' bits keep the ids apart.
        for (ClassInfo* record : list) IsInner(record) ? ++used : ++leaves;
        if (leaves > maxLeaves) maxLeaves = leaves;
        if (used > bits) bits = used;
        for (ClassInfo* record : list)
            if (IsInner(record)) CountSubtree(record->Final()->children, used);
    }
};

// NumberAll has checked that bits plus leaf bits fit in 32, so no sum below wraps;
// only the next free bit may reach 1 << 32 after the last inner class.
void NumberSubtree(const std::vector<ClassInfo*>& list, uint64_t nextBit, uint32_t bits)
{
    // Serials start at 1, which puts every leaf id at or above 1 << bits. With 3 bits, the second
    // leaf under a parent of id 1 gets 1 + (2 << 3) = 17.
    uint32_t serial = 0;
    for (ClassInfo* record : list) {
        if (record->parent) record->id += record->parent->id;
        if (IsInner(record)) {
            record->id += static_cast<uint32_t>(nextBit);
            nextBit <<= 1;
        } else {
            ++serial;
            record->id += static_cast<uint32_t>(uint64_t{serial} << bits);
        }
        // Children moved to a replacement still add the id of the replaced parent, so the whole
        // chain must carry one id before the recursion below.
        for (ClassInfo* r = record; r->replaced && !r->children.empty();) {
            r = r->children.front();
            r->id = record->id;
        }
    }
    // A second pass, because the bits below must start after those of all inner classes in this
    // list.
    for (ClassInfo* record : list)
        if (IsInner(record)) NumberSubtree(record->Final()->children, nextBit, bits);
}

}  // namespace

bool ClassInfo::NumberAll(uint8_t minBits, uint32_t minLeaves)
{
    std::vector<ClassInfo*>& all = All();
    std::vector<ClassInfo*> roots;
    for (ClassInfo* record : all) {
        // NumberSubtree adds to the ids, so a repeated numbering has to start from 0.
        record->id = 0;
        if (!record->parent) roots.push_back(record);
    }

    Counter counter;
    counter.CountSubtree(roots, 0);
    uint32_t usedBits = counter.bits > minBits ? counter.bits : minBits;
    uint32_t maxLeaves = counter.maxLeaves > minLeaves ? counter.maxLeaves : minLeaves;
    // Finds the smallest width that holds the largest serial: 3 leaves need 2 bits, 4 need 3.
    uint32_t neededLeafBits = 0;
    while ((uint64_t{1} << neededLeafBits) <= maxLeaves) ++neededLeafBits;
    if (usedBits + neededLeafBits > 32) {
        bits = 0;
        leafBits = 0;
        threshold = 0;
        return false;
    }

    NumberSubtree(roots, 1, usedBits);
    bits = static_cast<uint8_t>(usedBits);
    leafBits = static_cast<uint8_t>(neededLeafBits);
    threshold = static_cast<uint32_t>(uint64_t{1} << usedBits);
    return true;
}

}  // namespace tclass
