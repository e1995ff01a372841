// The host GDL engine's request data as the GDL extension hands it over: the argument
// list of an OUTPUT call with its text table, and the query interface that answers the
// value of a global or a parameter of the evaluation by name or by parameter index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gs/UniString.h"

// Argument kinds; only "real" changes how the value is read, every other kind holds a
// 32-bit integer, which for a text is its index in the text table.
constexpr int32_t GDLArg_Integer = 1;
constexpr int32_t GDLArg_Real = 2;
constexpr int32_t GDLArg_Text = 3;

struct GDLArgument {
    union {
        double real;
        int32_t integer;
    } value{};
    int32_t reserved = 0;
    int32_t kind = GDLArg_Integer;
    uint64_t reserved2 = 0;
};
static_assert(sizeof(GDLArgument) == 24);
static_assert(offsetof(GDLArgument, kind) == 12);

static_assert(sizeof(GS::UniString) <= 32);

// The engine's query interface; `name` null asks for the parameter at `index`. The kind
// out value is one of the argument kinds. False when the engine knows no such value.
struct GDLQueryInterface {
    bool (*getValue)(const GDLQueryInterface* self, const char* name, int32_t index, int32_t* kind, double* number,
                     GS::UniString* text) = nullptr;
};

namespace host {

// A stand-in evaluation's values: globals and parameters by name, parameters also by
// their index. Read-only while requests use it.
class GdlQueryTable : public GDLQueryInterface {
public:
    struct Value {
        int32_t kind = GDLArg_Real;
        double number = 0;
        std::string text;
    };

    GdlQueryTable();
    void Set(const std::string& name, const Value& value, int32_t parameterIndex = -1);

    std::map<std::string, Value> byName;
    std::map<int32_t, Value> byIndex;
};

// Builds the argument list of an OUTPUT call: texts go into the text table.
class GdlArgumentList {
public:
    void AddText(const std::string& text);
    void AddInteger(int32_t value);
    void AddReal(double value);
    // A name and its value.
    void AddText(const std::string& name, const std::string& value) { AddText(name), AddText(value); }
    void AddInteger(const std::string& name, int32_t value) { AddText(name), AddInteger(value); }
    void AddReal(const std::string& name, double value) { AddText(name), AddReal(value); }

    std::vector<GDLArgument> arguments;
    std::vector<GS::UniString> texts;
};

}  // namespace host
