// Converting the engine's values into the add-on's argument list.
#include "platform/gdx/GdlArguments.h"

namespace gdx {

namespace {

// Turns the values of one OUTPUT call into arguments plus a separate table of strings. The two
// leading numbers are checked and dropped, then the rest is walked once as alternating names and
// values. A text goes into the table and its argument carries the index there, while a number is
// stored in the argument itself. The list may be partly filled after a failure, so it is
// meaningful only when the result is true.
constexpr size_t kLeadingNumbers = 2;  // the record and field numbers

bool IsNumber(const GDLExtensionValue& value) { return value.kind == GDLArg_Integer || value.kind == GDLArg_Real; }

}  // namespace

bool ToArgumentList(const GDLExtensionValue* values, size_t count, ArgumentList& list, std::string& failure)
{
    list = {};
    if (count < kLeadingNumbers || !values || !IsNumber(values[0]) || !IsNumber(values[1])) {
        failure = "OUTPUT needs the record and field numbers before its values";
        return false;
    }
    if ((count - kLeadingNumbers) % 2 != 0) {
        failure = "OUTPUT's last name has no value";
        return false;
    }
    for (size_t i = kLeadingNumbers; i < count; ++i) {
        const GDLExtensionValue& value = values[i];
        // Even positions are names and odd ones their values: with count 4, i = 2 gives position 0
        // and i = 3 gives position 1.
        const size_t position = i - kLeadingNumbers;
        GDLArgument argument;
        argument.kind = value.kind;
        // A text with a null pointer fails this test and ends in one of the two refusals below,
        // depending on its position.
        if (value.kind == GDLArg_Text && value.text) {
            argument.value.integer = static_cast<int32_t>(list.texts.size());
            list.texts.push_back(GS::UniString::FromUtf8(value.text));
        } else if (position % 2 == 0) {
            failure = "OUTPUT value " + std::to_string(i + 1) + " must be a name text";
            return false;
        } else if (value.kind == GDLArg_Integer) {
            argument.value.integer = value.integer;
        } else if (value.kind == GDLArg_Real) {
            argument.value.real = value.real;
        } else {
            failure = "OUTPUT value " + std::to_string(i + 1) + " has an unknown kind " + std::to_string(value.kind);
            return false;
        }
        list.arguments.push_back(argument);
    }
    return true;
}

}  // namespace gdx
