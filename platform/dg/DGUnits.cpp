// The working units of the stand-in host and the text of a length in them.
#include "platform/dg/DGUnits.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

struct UnitState {
    std::mutex lock;  // the view threads read the units while the host may set them
    DGUnitData units;
};

UnitState& State()
{
    static UnitState* state = new UnitState;  // kept to the end of the process
    return *state;
}

struct LengthUnit {
    double perMetre;
    const char* symbol;
};

bool FindLengthUnit(int16_t unit, LengthUnit& out)
{
    switch (unit) {
    case DG_UNIT_M: out = {1.0, "m"}; return true;
    case DG_UNIT_CM: out = {100.0, "cm"}; return true;
    case DG_UNIT_MM: out = {1000.0, "mm"}; return true;
    default: return false;
    }
}

std::string Fixed(double value, int decimals, char separator)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Minus zero is written as zero.
    if (out.find_first_not_of("-0.") == std::string::npos && out[0] == '-') out.erase(0, 1);
    for (char& c : out)
        if (c == '.') c = separator;
    return out;
}

}  // namespace

void DGGetUnit(DGUnitData* unitData)
{
    if (!unitData) return;
    UnitState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    *unitData = state.units;
}

GS::UniString DGDoubleToStringUnit(const DGUnitData* unitData, double value, int32_t valueType)
{
    const DGUnitData units = unitData ? *unitData : DGUnitData{};
    const char separator = units.decimalSeparator < 128 ? static_cast<char>(units.decimalSeparator) : '.';
    LengthUnit unit{};
    if (valueType != DG_ET_LENGTH || !FindLengthUnit(units.lengthUnit, unit) || !std::isfinite(value)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        return GS::UniString::FromUtf8(text);
    }
    const int decimals = units.lengthDecimals < 0 ? 0 : units.lengthDecimals > 9 ? 9 : units.lengthDecimals;
    return GS::UniString::FromUtf8(Fixed(value * unit.perMetre, decimals, separator) + " " + unit.symbol);
}

namespace dg {

void SetWorkingUnits(const DGUnitData& units)
{
    UnitState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.units = units;
}

}  // namespace dg
