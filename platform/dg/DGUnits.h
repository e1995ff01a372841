// The host's working units: the length unit and its decimals that the user chose, and the
// text of a value in them. The stand-in keeps one unit record for the process, set by the
// host (the host program, the tests) and read by the add-on from any thread: the view
// threads write their length labels with it.
#pragma once

#include <cstdint>

#include "platform/gs/UniString.h"

// Length units of the unit record.
constexpr int16_t DG_UNIT_M = 0;
constexpr int16_t DG_UNIT_CM = 1;
constexpr int16_t DG_UNIT_MM = 2;

// Value types of DGDoubleToStringUnit.
constexpr int32_t DG_ET_LENGTH = 6;

struct DGUnitData {
    int16_t lengthUnit = DG_UNIT_M;
    int16_t lengthDecimals = 3;
    char16_t decimalSeparator = u'.';
};

// Fills the record with the host's working units.
void DGGetUnit(DGUnitData* unitData);

// The value, given in metres for a length, as the host writes it in the record's unit:
// rounded to the unit's decimals, followed by a space and the unit's symbol ("1.250 m",
// "1250 mm"). A value type other than a length, a unit the record does not know, or a
// value that is not a finite number is written as a plain number.
GS::UniString DGDoubleToStringUnit(const DGUnitData* unitData, double value, int32_t valueType);

namespace dg {

// The host's side: the working units that DGGetUnit answers from now on.
void SetWorkingUnits(const DGUnitData& units);

}  // namespace dg
