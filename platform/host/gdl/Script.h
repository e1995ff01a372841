// A GDL script read into statements, ready to run. Reading checks the statement names
// against the statement table and the argument counts that do not hang on values.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/gdl/Error.h"
#include "platform/host/gdl/Syntax.h"

namespace gdl {

class Script {
public:
    static std::variant<Script, Error> Parse(std::string name, std::string_view text);

    const std::string& Name() const { return name_; }
    const std::vector<Statement>& Statements() const { return statements_; }

private:
    std::string name_;
    std::vector<Statement> statements_;
};

}  // namespace gdl
