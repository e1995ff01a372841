// The plain item: defaults of the item interface and its registration as "Item".
#include "t3d/Item.h"

#include <cstdint>

#include "foundation/TextFile.h"
#include "t3d/FormatAddress.h"
#include "t3d/Registration.h"

namespace t3d {

// Supplies the behaviour a plain item has without components: copying declared members, dumping
// one line and testing its class. This overload turns a failed cast into a null source, which the
// virtual overload rejects, so a derived class needs to override only that one.
bool Item::CopyFrom(const tclass::Class& other) { return CopyFrom(dynamic_cast<const Item*>(&other), nullptr); }

bool Item::CopyFrom(const Item* source, CopyMap*) { return source != nullptr && tclass::Class::CopyFrom(*source); }

void Item::Dump(const std::string& path, const std::string& indent, tutil::TextFile* stream) const
{
    // Declared outside the branch because `stream` may point to it until the final write.
    tutil::TextFile file;
    if (stream == nullptr) {
        if (!file.OpenWrite(path, false, false)) {
            return;
        }
        stream = &file;
    }
    stream->Write(indent + FormatAddress(reinterpret_cast<std::uintptr_t>(this), true) + "  " + ClassName() + "\n");
}

bool Item::IsKind(const tclass::ClassInfo& record, const Item* item)
{
    // Null is ruled out before the item's class is asked for, so callers can pass list entries
    // unchecked.
    return item != nullptr && tclass::ClassInfo::IsKindOf(record, *item->GetClassInfo());
}

std::string Item::ClassName() const { return GetClassInfo()->name; }

tclass::ClassInfo& Item::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Item::RegisterClass()
{
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "Item", "", 0, new tclass::Class::Dress, false,
                                     &MakeInstance<Item>);
}

}  // namespace t3d
