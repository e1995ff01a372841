// The slider's value: a text, an integer or a real number.
#include <optional>
#include <string>

#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UISlider.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

// Moves a value between the slider's host item and the bound objects. Writing tries the bound
// value as text, then as an integer, then as a real number, and shows the first that fits; reading
// goes by the member's declared type instead. A read returns false without storing when there is
// no plain member, when the slider stands for disagreeing objects, or when the type is none of
// these.
void UISlider::WriteValue(UIPage& page)
{
    ShowWithMixedState(page, [this](const Binding& binding, const tclass::VarDress&, uint16_t index) {
        if (const std::optional<std::string> bound = FirstText(binding, index))
            DGSetItemText(DialogId(), itemId, achost::ToUniString(*bound));
        else if (const std::optional<int32_t> whole = FirstInteger(binding, index))
            DGSetItemValLong(DialogId(), itemId, *whole);
        else if (const std::optional<double> real = FirstReal(binding, index))
            DGSetItemValDouble(DialogId(), itemId, *real);
        else
            return false;  // bytes and GUIDs are no slider's
        return true;
    });
}

bool UISlider::ReadValue(UIPage& page)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member || showsMixed) return false;
    const auto index = static_cast<uint16_t>(arrayIndex);
    // A binding-only member's value the page takes, as the edit hands it over.
    switch (member->valueType) {
    case tclass::ValueType::Text: {
        return StoreText(binding, index, achost::FromUniString(DGGetItemText(DialogId(), itemId)));
    }
    case tclass::ValueType::Int16:
    case tclass::ValueType::Int32: {
        const int32_t whole = DGGetItemValLong(DialogId(), itemId);
        // A transient member's value goes to the page instead of the objects; the pointer is to a
        // local, valid only until this method returns.
        return member->IsTransient() ? HandToPage(page, binding, &whole) : StoreInteger(binding, index, whole);
    }
    case tclass::ValueType::Float:
    case tclass::ValueType::Double: {
        const double real = DGGetItemValDouble(DialogId(), itemId);
        return member->IsTransient() ? HandToPage(page, binding, &real) : StoreReal(binding, index, real, false);
    }
    default: return false;
    }
}

}  // namespace archiCad::ui
