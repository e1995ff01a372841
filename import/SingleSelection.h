// HostSelection::GetSingleSelectedGuid: the GDL handler's entry of the one library object
// selected in the host project, which the editor then opens.
#pragma once

#include <string>

#include "platform/host/HostRecords.h"

namespace archiCad::lib::gdl {
class GDLCache;
class GDLManager;
}  // namespace archiCad::lib::gdl

namespace HostSelection {

// Only for a selection of exactly one element: its GUID as text and its record; for an
// object, the text becomes its library part's name and that name's entry of the handler
// is looked up without making one. None for any other selection or without an entry.
archiCad::lib::gdl::GDLCache* GetSingleSelectedGuid(archiCad::lib::gdl::GDLManager& handler, std::string& text,
                                                    API_Element& element);

}  // namespace HostSelection
