// Internal to the pop-up controls: the entries a control's binding offers, from the bound
// member's enum table, and the icons of the icon table.
#pragma once

#include <cstdint>
#include <string>

#include "LIB_ArchiCad/controls/UIControl.h"
#include "platform/dg/DGIcon.h"
#include "tclass/VarDress.h"

namespace archiCad::ui {

// The enum table of the bound member when the binding holds an object and is a plain value
// member with one; else null (the list stays empty).
const tclass::EnumTable* BoundEntries(const UIControl& control);
// An entry (its third text) names an icon.
bool AnyEntryIcon(const tclass::EnumTable* entries);
// The named icon (its first variant) of the add-on's resources; false for an empty name or
// one the icon table lacks.
bool FindIcon(const std::string& name, DG::Icon& icon);
// The host's alignment number of `textAlign`: left, centre, right and any other value.
int16_t AlignmentOf(int16_t textAlign, int16_t left, int16_t centre, int16_t right, int16_t other);

}  // namespace archiCad::ui
