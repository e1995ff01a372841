// The colour field's value: the swatch of the bound colour, and the host's colour picker.
#include <algorithm>
#include <array>
#include <cmath>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UIColor.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

namespace {

using Colour = std::array<float, 3>;

// Elements 0 to 2 of the first object as floats; none unless the member holds all three.
std::optional<Colour> FirstColour(const Binding& binding)
{
    Colour colour{};
    for (uint16_t c = 0; c < 3; ++c) {
        const std::optional<double> component = FirstReal(binding, c);
        if (!component) return std::nullopt;
        colour[c] = static_cast<float>(*component);
    }
    return colour;
}

// A component of 0 to 1 on the host's 16-bit channel, truncated; outside that range the
// nearest end, NaN 0.
uint16_t Channel(float component)
{
    if (!(component > 0.0f)) return 0;
    return static_cast<uint16_t>(std::min(component, 1.0f) * 65535.0f);
}

void ShowSwatch(const UIControl& control, const Colour& colour)
{
    DGUserSetBackgroundColor(control.DialogId(), control.itemId, Channel(colour[0]), Channel(colour[1]),
                             Channel(colour[2]));
}

// Set while the picker is up, so that a pop-up that loses the foreground to it stays open;
// cleared however the picker ends.
class PopUpsKeptOpen {
public:
    PopUpsKeptOpen() { UIContext::Get().keepPopupsOpen = true; }
    ~PopUpsKeptOpen() { UIContext::Get().keepPopupsOpen = false; }
    PopUpsKeptOpen(const PopUpsKeptOpen&) = delete;
    PopUpsKeptOpen& operator=(const PopUpsKeptOpen&) = delete;
};

}  // namespace

void UIColor::WriteValue(UIPage&)
{
    const Binding binding = GetBinding();
    const std::optional<Colour> colour = binding.PlainVariable() ? FirstColour(binding) : std::nullopt;
    if (!colour) return;
    ShowSwatch(*this, *colour);
    ShowMixed(binding.IsMixed(0) || binding.IsMixed(1) || binding.IsMixed(2), false);
}

bool UIColor::ReadValue(UIPage&)
{
    const Binding binding = GetBinding();
    std::optional<Colour> colour = binding.PlainVariable() ? FirstColour(binding) : std::nullopt;
    if (!colour) return false;
    bool chosen = false;
    {
        const PopUpsKeptOpen keptOpen;
        chosen = UIContext::Get().ChooseColor(pickerTitle, (*colour)[0], (*colour)[1], (*colour)[2]);
    }
    if (!chosen) return false;
    ShowSwatch(*this, *colour);
    bool changed = false;
    for (uint16_t c = 0; c < 3; ++c) changed |= StoreReal(binding, c, (*colour)[c], false);
    return changed;
}

}  // namespace archiCad::ui
