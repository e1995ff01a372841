// achost element helpers: fetching element records, and the placement, transform and
// parameter values of placed objects and lamps.
#pragma once

#include <string>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "platform/host/HostRecords.h"

namespace achost {

bool GetElement(const API_Guid& guid, API_Element& element);

// Position, rotations (X, Y, Z) and scale of a placed object. False unless the asked
// parts were all found in the object's parameters.
bool ObjectPlacement(const API_Element& object, tvect::V3<double>& position, tvect::V3<double>& rotation,
                     tvect::V3<double>& scale, bool withRotation, bool withScale);
// The placement as a transform: scale, then rotation about Y, X and Z, then the position.
tvect::Transformd ObjectTransform(const API_Element& object, bool withRotation, bool withScale);
// The object's current value of that parameter; false (value unchanged) when the object
// has no such parameter or its memo cannot be read.
bool ObjectParameterValue(const API_Element& object, const std::string& name, double& value);
// Sets the object's parameter of that name (the text for a text parameter, else the
// number) through the host's parameter editing; true when every request succeeded.
bool SetObjectParameter(const API_Element& object, const std::string& name, double number, const std::string& text);
// Makes the library part, with its default parameters and sizes, the object tool's
// default; `value` goes to the object field callers set to 5. The host's result.
GSErrCode SetObjectToolDefault(int32_t libInd, int16_t value);

}  // namespace achost
