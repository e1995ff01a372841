// The reader of a GDL request: argument values by name, text arguments as UTF-8, the
// part's parameters by name, the list of the part's current parameter values and the
// comparison of two such lists. Runs on whatever thread the host evaluates scripts on;
// the request owns none of the data it points to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/GdlQuery.h"
#include "platform/host/HostRecords.h"

struct GdlParameterValue {
    int32_t index = 0;  // position among the part's parameter records
    uint8_t kind = 0;   // 0 integer, 1 real, 2 text
    int32_t integer = 0;
    double real = 0;
    std::string text;
};

namespace GdlParameterValues {

// True when both lists hold equal entries; otherwise `changed` gets the stored entries
// that differ (none when the lengths differ).
bool Diff(const std::vector<GdlParameterValue>& stored, const std::vector<GdlParameterValue>& current,
          std::vector<GdlParameterValue>& changed);

}  // namespace GdlParameterValues

// Half away from zero; a value beyond the int32 range is clamped and NaN gives 0.
int32_t RoundHalfAway(double x);

class GdlRequest {
public:
    const API_AddParType* parameters = nullptr;
    int32_t parameterCount = 0;
    const GDLQueryInterface* query = nullptr;
    const GDLArgument* arguments = nullptr;
    size_t argumentCount = 0;
    const GS::UniString* texts = nullptr;
    size_t textCount = 0;

    // The first record of exactly that name, or -1.
    int32_t FindParameter(const std::string& name) const;
    // The position of the value after the name, tested only at even positions; -1
    // when absent or when the name is the last argument.
    int32_t FindArgumentValue(const std::string& name) const;
    // A text value: from the arguments, else the query interface, else the record.
    std::string ArgumentText(const std::string& name, bool escape) const;
    std::vector<GdlParameterValue> CurrentParameterValues() const;

    // The text of argument `position`; empty when it indexes outside the table.
    std::string TextAt(size_t position) const;
    // A numeric argument as a double.
    double NumberAt(size_t position) const;
};
