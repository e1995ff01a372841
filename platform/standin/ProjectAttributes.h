// The stand-in project's pens, fills and materials as tests and the host program set them:
// one attribute of each kind made from its values, put into the project in place of the one
// of the same type and index, and the small set a new host project starts with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/standin/HostProject.h"

namespace host {

HostAttribute PenAttribute(int16_t index, const API_RGBColor& colour, double widthMm, const std::string& description);
HostAttribute FillAttribute(int16_t index, const std::string& name, int16_t kind,
                            const std::array<uint8_t, 8>& pattern);
// An empty `texture` gives a material without one.
HostAttribute MaterialAttribute(int16_t index, const std::string& name, const API_RGBColor& surface, int16_t fill = 0,
                                const std::string& texture = {});

// Replaces the project's attribute of that type and index, or adds it.
void PutAttribute(HostProject& project, const HostAttribute& attribute);

// The pens, fills and materials of a new project (pens 1 to 8, fills 1 to 6, materials 1 to
// 6), added to or replacing what the project has at those indexes.
void AddNewProjectAttributes(HostProject& project);

}  // namespace host
