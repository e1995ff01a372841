// The calls a script makes outside the interpreter: the channel to a GDL extension
// (OPEN, OUTPUT, CLOSE) and the host's answers (REQUEST, LIBRARYGLOBAL). The caller
// supplies them; a fake that refuses OPEN makes a script run its fallback branch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/gdl/Value.h"

namespace gdl {

class Callbacks {
public:
    virtual ~Callbacks() = default;

    // OPEN (filter, file name, parameters): the channel number, or a negative number
    // when the extension cannot be opened.
    virtual int32_t Open(const std::string& filter, const std::string& fileName, const std::string& parameters) = 0;
    // OUTPUT channel, record, field, values...: false when the extension refuses it.
    virtual bool Output(int32_t channel, const Value& record, const Value& field, const std::vector<Value>& values) = 0;
    virtual void Close(int32_t channel) = 0;
    // REQUEST (name, argument, variables...): the values for the variables in order; the
    // variables beyond the answer keep what they held.
    virtual std::vector<Value> Request(const std::string& name, const Value& argument, size_t variables) = 0;
    // LIBRARYGLOBAL (object, name, variable): the value, or none (the variable is kept).
    virtual std::optional<Value> LibraryGlobal(const std::string& object, const std::string& name) = 0;
};

}  // namespace gdl
