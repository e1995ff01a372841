// The stand-in engine's query table and argument lists.
#include "platform/host/GdlQuery.h"

namespace host {

namespace {

// Answers the engine's value queries from two maps and builds argument lists whose texts live in a
// separate table. The GdlQueryTable constructor installs this function as getValue, so a query
// made through the base interface arrives here and is cast back; that cast is valid only when self
// really is a GdlQueryTable. A given name decides alone: an unknown one fails without trying the
// index. On a miss no output is written.
bool TableValue(const GDLQueryInterface* self, const char* name, int32_t index, int32_t* kind, double* number,
                GS::UniString* text)
{
    const auto* table = static_cast<const GdlQueryTable*>(self);
    const GdlQueryTable::Value* value = nullptr;
    if (name != nullptr) {
        const auto it = table->byName.find(name);
        if (it != table->byName.end()) value = &it->second;
    } else {
        const auto it = table->byIndex.find(index);
        if (it != table->byIndex.end()) value = &it->second;
    }
    if (value == nullptr) return false;
    if (kind != nullptr) *kind = value->kind;
    if (number != nullptr) *number = value->number;
    if (text != nullptr) *text = GS::UniString::FromUtf8(value->text);
    return true;
}

}  // namespace

GdlQueryTable::GdlQueryTable() { getValue = &TableValue; }

void GdlQueryTable::Set(const std::string& name, const Value& value, int32_t parameterIndex)
{
    byName[name] = value;
    // The index map holds its own copy, so changing a parameter later needs the index passed
    // again.
    if (parameterIndex >= 0) byIndex[parameterIndex] = value;
}

void GdlArgumentList::AddText(const std::string& text)
{
    GDLArgument a;
    a.kind = GDLArg_Text;
    // Taken before the push, so the first text gets 0.
    a.value.integer = static_cast<int32_t>(texts.size());
    texts.push_back(GS::UniString::FromUtf8(text));
    arguments.push_back(a);
}

void GdlArgumentList::AddInteger(int32_t value)
{
    GDLArgument a;
    a.kind = GDLArg_Integer;
    a.value.integer = value;
    arguments.push_back(a);
}

void GdlArgumentList::AddReal(double value)
{
    GDLArgument a;
    a.kind = GDLArg_Real;
    a.value.real = value;
    arguments.push_back(a);
}

}  // namespace host
