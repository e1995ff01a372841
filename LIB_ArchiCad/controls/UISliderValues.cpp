// The slider's value: a text, an integer or a real number.
#include <optional>
#include <string>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UISlider.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

void UISlider::WriteValue(UIPage& page)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member) return;
    const auto index = static_cast<uint16_t>(arrayIndex);
    bool mixed = false;
    if (member->IsTransient()) {
        page.GetBoundValue(*this, binding, mixed);
    } else if (const std::optional<std::string> bound = FirstText(binding, index)) {
        DGSetItemText(DialogId(), itemId, achost::ToUniString(*bound));
        mixed = binding.IsMixed(index);
    } else if (const std::optional<int32_t> whole = FirstInteger(binding, index)) {
        DGSetItemValLong(DialogId(), itemId, *whole);
        mixed = binding.IsMixed(index);
    } else if (const std::optional<double> real = FirstReal(binding, index)) {
        DGSetItemValDouble(DialogId(), itemId, *real);
        mixed = binding.IsMixed(index);
    } else {
        return;  // bytes and GUIDs are no slider's
    }
    ShowMixed(mixed, true);
}

bool UISlider::ReadValue(UIPage& page)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member || showsMixed) return false;
    const auto index = static_cast<uint16_t>(arrayIndex);
    switch (member->valueType) {
    case tclass::ValueType::Text: {
        return StoreText(binding, index, achost::FromUniString(DGGetItemText(DialogId(), itemId)));
    }
    case tclass::ValueType::Int16:
    case tclass::ValueType::Int32: {
        const int32_t whole = DGGetItemValLong(DialogId(), itemId);
        if (!member->IsTransient()) return StoreInteger(binding, index, whole);
        // A binding-only member's value the page takes, as the edit hands it over.
        bool changed = false;
        page.SetBoundValue(*this, binding, &whole, changed);
        return changed;
    }
    case tclass::ValueType::Float:
    case tclass::ValueType::Double: {
        const double real = DGGetItemValDouble(DialogId(), itemId);
        if (!member->IsTransient()) return StoreReal(binding, index, real, false);
        bool changed = false;
        page.SetBoundValue(*this, binding, &real, changed);
        return changed;
    }
    default: return false;
    }
}

}  // namespace archiCad::ui
