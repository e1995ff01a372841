// The edit's values: texts, GUIDs, integers and real numbers between the bound objects and the
// item, with the limits, the sub-kinds' units and signs, and the host's decimal character.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "Src/achost/HostText.h"
#include "foundation/NumberText.h"
#include "platform/dg/DGDecimalChar.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

namespace {

// Taken from the host once per process, as the host's language setting is read once.
char& KeptDecimalCharacter()
{
    static char kept = 0;
    return kept;
}

char DecimalCharacter()
{
    char& kept = KeptDecimalCharacter();
    // Zero means the character has not been taken yet, which is why ForgetDecimalCharacter only
    // has to store 0. The kept character is shared by all edits.
    if (kept == 0) {
        const char16_t host = DGGetLanguageDependentDecimalChar();
        CHUnicode2ANSI(&host, 1, &kept, 1);
    }
    return kept;
}

bool HasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Exactly 32 hexadecimal digits, any "-" between them skipped: the only text that names a
// GUID (the reader turns anything else into the all-zero GUID).
bool IsGuidText(const std::string& text)
{
    int digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        // The cast matters: isxdigit is undefined for negative values, which a non-ASCII byte has
        // where char is signed.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        ++digits;
    }
    return digits == 32;
}

constexpr const char* kDegreeSign = "\xC2\xB0";

}  // namespace

void UIEdit::ForgetDecimalCharacter() { KeptDecimalCharacter() = 0; }

double UIEdit::Limited(double value) const
{
    // Both limits are themselves allowed values. With limits 0 and 10, -3 becomes 0, 12 becomes
    // 10, and 10 stays.
    if (hasLimitValue[0] && limitValue[0] > value) return limitValue[0];
    if (hasLimitValue[1] && value > limitValue[1]) return limitValue[1];
    return value;
}

std::string UIEdit::FormatRealValue(double value, uint8_t subKind) const
{
    const char separator = DecimalCharacter();
    // Scaling comes before formatting, so `decimalPrec` counts decimals of the displayed unit: a
    // ratio of 0.12345 is formatted as 12.345, not as the fraction.
    if (subKind == subKindAngle)
        value *= degreesPerRadian;
    else if (isCustomMode && subKind == subKindRatio)
        value *= percentPerRatio;
    std::string formatted = tutil::FormatNumber(value, decimalPrec, separator, false, true);
    if (subKind == subKindAngle) formatted += kDegreeSign;
    if (subKind == subKindRatio) formatted += "%";
    return formatted;
}

bool UIEdit::SetRealValue(double value, uint8_t subKind)
{
    shownValue = Limited(value);
    if (isCustomMode) {
        // `shownText` is a rounded form of `shownValue`. ReadValue compares the item's text with
        // it to tell whether the user typed something, so the two must be set together.
        shownText = FormatRealValue(shownValue, subKind);
        DGSetItemText(DialogId(), itemId, achost::ToUniString(shownText));
    } else {
        // The host's angle edit holds degrees; a ratio goes to it as the fraction.
        DGSetItemValDouble(DialogId(), itemId, subKind == subKindAngle ? shownValue * degreesPerRadian : shownValue);
    }
    return true;
}

void UIEdit::WriteValue(UIPage& page)
{
    // The callback returns true only when it found a value and put it into the item.
    ShowWithMixedState(page, [this](const Binding& binding, const tclass::VarDress& member, uint16_t index) {
        switch (member.valueType) {
        case tclass::ValueType::Text: {
            const std::optional<std::string> bound = FirstText(binding, index);
            if (bound) DGSetItemText(DialogId(), itemId, achost::ToUniString(*bound));
            return bound.has_value();
        }
        case tclass::ValueType::Guid: {
            const std::optional<tutil::Guid> guid = FirstGuid(binding, index);
            if (guid) DGSetItemText(DialogId(), itemId, achost::ToUniString(tutil::GuidToString(*guid)));
            return guid.has_value();
        }
        case tclass::ValueType::Int16:
        case tclass::ValueType::Int32: {
            const std::optional<int32_t> number = FirstInteger(binding, index);
            if (number) DGSetItemValLong(DialogId(), itemId, *number);
            return number.has_value();
        }
        case tclass::ValueType::Float:
        case tclass::ValueType::Double: {
            const std::optional<double> number = FirstReal(binding, index);
            // Going through SetRealValue limits the number and also refreshes `shownValue` and
            // `shownText`, which the next ReadValue relies on.
            if (number) SetRealValue(*number, member.unitCode);
            return number.has_value();
        }
        default: return false;  // bytes are a check box's
        }
    });
}

bool UIEdit::ReadValue(UIPage& page)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    // While the edit shows the mixed state its text is no value, so nothing is read and the
    // objects keep their differing values.
    if (!member || showsMixed) return false;
    const auto index = static_cast<uint16_t>(arrayIndex);
    const bool bindingOnly = member->IsTransient();
    // The page gets an untyped pointer: a std::string for text, the raw bytes for a GUID, an
    // int32_t for either integer width and a double for either real type.
    const auto handOver = [&](const void* value) { return HandToPage(page, binding, value); };
    switch (member->valueType) {
    case tclass::ValueType::Text: {
        const std::string typed = achost::FromUniString(DGGetItemText(DialogId(), itemId));
        return bindingOnly ? handOver(&typed) : StoreText(binding, index, typed);
    }
    case tclass::ValueType::Guid: {
        const std::string typed = achost::FromUniString(DGGetItemText(DialogId(), itemId));
        // Checked before parsing, since a malformed text would otherwise be stored as the all-zero
        // GUID.
        if (!IsGuidText(typed)) {
            WriteValue(page);
            return false;
        }
        const tutil::Guid guid = tutil::GuidFromString(typed);
        return bindingOnly ? handOver(guid.bytes.data()) : StoreGuid(binding, index, guid);
    }
    case tclass::ValueType::Int16:
    case tclass::ValueType::Int32: {
        const int32_t number = DGGetItemValLong(DialogId(), itemId);
        return bindingOnly ? handOver(&number) : StoreInteger(binding, index, number);
    }
    case tclass::ValueType::Float:
    // Real numbers leave the switch for the unit and limit handling below.
    case tclass::ValueType::Double: break;
    default: return false;
    }
    const uint8_t subKind = member->unitCode;
    double value = 0.0;
    if (isCustomMode) {
        const std::string typed = achost::FromUniString(DGGetItemText(DialogId(), itemId));
        // With two decimals a ratio of 0.123456 shows as 12.35%; reading that text back would
        // store 0.1235 and change the object though nobody edited it.
        if (typed == shownText) {
            // Untouched: the value the rounded text stands for, at its full precision.
            value = shownValue;
        } else {
            if (!HasDigit(typed)) {
                WriteValue(page);
                return false;
            }
            value = tutil::ToDouble(typed);
            // Remembering the typed text lets a second read of the same text take the untouched
            // branch and reuse `shownValue`.
            shownText = typed;
            if (subKind == subKindAngle)
                value /= degreesPerRadian;
            else if (subKind == subKindRatio)
                value /= percentPerRatio;
        }
    } else {
        value = DGGetItemValDouble(DialogId(), itemId);
        // Only angles are converted here, because outside custom mode the item holds a ratio as
        // the plain fraction.
        if (subKind == subKindAngle) value /= degreesPerRadian;
    }
    // A value beyond the limits is shown and stored limited.
    const double limited = Limited(value);
    // A NaN differs from itself, so without the isnan test it would count as limited and be
    // written back. A value within the limits leaves the item's text as the user typed it.
    if (!std::isnan(value) && limited != value) SetRealValue(limited, subKind);
    shownValue = limited;
    if (bindingOnly) return handOver(&shownValue);
    return StoreReal(binding, index, shownValue, true);
}

}  // namespace archiCad::ui
