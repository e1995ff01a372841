// Reading the argument list, text table, query interface and parameter records of a
// GDL request.
#include "libpart/te3d/GdlArguments.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Src/achost/HostLibraryParts.h"

namespace {

// Reads one GDL request from up to three sources in order: the argument list, the query interface
// and the parameter records. The argument list is taken as pairs, a name at an even position and
// its value right after it; FindArgumentValue turns a name into the position that TextAt and
// NumberAt then read. CurrentParameterValues runs the records through that order to list the
// present values, and Diff compares such a list with an earlier one.
std::string RecordName(const API_AddParType& record)
{
    // The length is bounded by the field, since a name that fills it completely has no terminator.
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

// The record's text value ends at its terminator or at the end of its field.
std::string RecordText(const API_AddParType& record)
{
    // Counted in characters, not bytes, because the loop below indexes characters.
    const size_t capacity = sizeof record.value_uStr / sizeof record.value_uStr[0];
    size_t n = 0;
    while (n < capacity && record.value_uStr[n] != 0) ++n;
    return GS::UniString(std::u16string(record.value_uStr, n)).ToUtf8();
}

// Control characters 7 to 13 each become a backslash and a letter, so a, tab, b grows from three
// characters to four. A backslash already in the text passes unchanged.
std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const char* escape = nullptr;
        switch (c) {
        case 7: escape = "\\a"; break;
        case 8: escape = "\\b"; break;
        case 9: escape = "\\t"; break;
        case 10: escape = "\\n"; break;
        case 11: escape = "\\v"; break;
        case 12: escape = "\\f"; break;
        case 13: escape = "\\r"; break;
        default: break;
        }
        if (escape != nullptr)
            out += escape;
        else
            out += c;
    }
    return out;
}

bool Equal(const GdlParameterValue& a, const GdlParameterValue& b)
{
    // Only the field that belongs to the kind is compared; the other two hold defaults.
    if (a.index != b.index || a.kind != b.kind) return false;
    switch (a.kind) {
    case 0: return a.integer == b.integer;
    // Exact comparison without tolerance, and a NaN differs even from itself.
    case 1: return a.real == b.real;
    default: return a.text == b.text;
    }
}

}  // namespace

int32_t RoundHalfAway(double x)
{
    if (std::isnan(x)) return 0;
    // 2.5 becomes 3.0 and -2.5 becomes -3.0 before the cast cuts the fraction. The range is tested
    // before the cast because converting a double outside int32 is undefined.
    const double r = x < 0 ? x - 0.5 : x + 0.5;
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

namespace {

// Toward zero, clamped like RoundHalfAway.
int32_t Truncate(double x)
{
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

}  // namespace

bool GdlParameterValues::Diff(const std::vector<GdlParameterValue>& stored,
                              const std::vector<GdlParameterValue>& current, std::vector<GdlParameterValue>& changed)
{
    changed.clear();
    // The list of changes stays empty here too, so only the return value tells this case from
    // equality.
    if (stored.size() != current.size()) return false;
    // Entries are paired by position, and the stored value is reported, not the current one.
    for (size_t k = 0; k < stored.size(); ++k)
        if (!Equal(stored[k], current[k])) changed.push_back(stored[k]);
    return changed.empty();
}

int32_t GdlRequest::FindParameter(const std::string& name) const
{
    if (parameters == nullptr) return -1;
    for (int32_t i = 0; i < parameterCount; ++i)
        if (RecordName(parameters[i]) == name) return i;
    return -1;
}

std::string GdlRequest::TextAt(size_t position) const
{
    if (arguments == nullptr || position >= argumentCount || texts == nullptr) return {};
    // A text argument carries an index into the text table, not the text itself.
    const int32_t t = arguments[position].value.integer;
    if (t < 0 || static_cast<size_t>(t) >= textCount) return {};
    return texts[t].ToUtf8();
}

double GdlRequest::NumberAt(size_t position) const
{
    // The position must come from a successful FindArgumentValue; unlike TextAt, nothing is
    // checked here.
    const GDLArgument& a = arguments[position];
    return a.kind == GDLArg_Real ? a.value.real : static_cast<double>(a.value.integer);
}

int32_t GdlRequest::FindArgumentValue(const std::string& name) const
{
    if (arguments == nullptr) return -1;
    // Steps of two keep a value from being taken for a name. With five arguments, positions 0 and
    // 2 are tested and 4 is not, as no value follows it.
    for (size_t j = 0; j + 1 < argumentCount; j += 2) {
        const GDLArgument& a = arguments[j];
        if (a.kind == GDLArg_Real || a.value.integer < 0 || static_cast<size_t>(a.value.integer) >= textCount) continue;
        if (texts[a.value.integer].ToUtf8() == name) return static_cast<int32_t>(j + 1);
    }
    return -1;
}

std::string GdlRequest::ArgumentText(const std::string& name, bool escape) const
{
    const int32_t p = FindArgumentValue(name);
    if (p < 0) {
        // A query interface has the last word: when it gives no answer the result is empty and the
        // record is not consulted. Escaping applies only to text from the argument list.
        if (query != nullptr && query->getValue != nullptr) {
            GS::UniString text;
            int32_t kind = 0;
            double number = 0;
            if (query->getValue(query, name.c_str(), -1, &kind, &number, &text)) return text.ToUtf8();
            return {};
        }
        const int32_t i = FindParameter(name);
        return i < 0 ? std::string() : RecordText(parameters[i]);
    }
    const std::string text = TextAt(static_cast<size_t>(p));
    return escape ? Escape(text) : text;
}

std::vector<GdlParameterValue> GdlRequest::CurrentParameterValues() const
{
    std::vector<GdlParameterValue> list;
    for (int32_t i = 0; i < parameterCount && parameters != nullptr; ++i) {
        const API_AddParType& record = parameters[i];
        const uint8_t kind = achost::ParamValueKind(static_cast<int16_t>(record.typeID));
        // Skipped records make the list shorter than the record count, so each entry carries its
        // record's index.
        if (kind > 2) continue;
        GdlParameterValue v;
        v.index = i;
        v.kind = kind;
        const int32_t p = FindArgumentValue(RecordName(record));
        if (p >= 0) {
            const GDLArgument& a = arguments[p];
            if (kind == 0)
                v.integer = a.kind == GDLArg_Real ? RoundHalfAway(a.value.real) : a.value.integer;
            else if (kind == 1)
                v.real = NumberAt(static_cast<size_t>(p));
            else
                v.text = TextAt(static_cast<size_t>(p));
            list.push_back(std::move(v));
            continue;
        }
        int32_t answerKind = 0;
        double number = 0;
        GS::UniString text;
        // Asked by index with a null name, and unlike in ArgumentText a failed query falls back to
        // the record.
        if (query != nullptr && query->getValue != nullptr &&
            query->getValue(query, nullptr, i, &answerKind, &number, &text)) {
            if (kind == 0)
                v.integer = answerKind == GDLArg_Real ? RoundHalfAway(number) : Truncate(number);
            else if (kind == 1)
                v.real = number;
            else
                v.text = text.ToUtf8();
        } else if (kind == 0) {
            v.integer = Truncate(record.value_real);
        } else if (kind == 1) {
            v.real = record.value_real;
        } else {
            v.text = RecordText(record);
        }
        list.push_back(std::move(v));
    }
    return list;
}
