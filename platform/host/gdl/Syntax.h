// The read form of a GDL script: statements with their expressions, each with its place
// in the text for the errors of a run.
#pragma once

#include <string>
#include <vector>

#include "platform/host/gdl/Error.h"

namespace gdl {

struct StatementRule;

struct Expression {
    enum class Kind { number, text, variable, unary, binary, function };
    // unary: "-", "+", "NOT"; binary: "+", "-", "*", "/", "MOD", "^", "=", "<>", "<", "<=",
    // ">", ">=", "AND", "OR"; function: its name in capitals.
    Kind kind = Kind::number;
    Position at;
    double number = 0;
    std::string text;  // a text's content, a variable's name, an operator, a function's name
    std::vector<Expression> operands;
};

struct Statement {
    enum class Kind { assignment, condition, command };
    Kind kind = Kind::command;
    Position at;
    std::string name;                     // the assigned variable, or the command's name in capitals
    const StatementRule* rule = nullptr;  // a command's table entry
    // assignment: the value; condition: the test; command: its arguments in order.
    std::vector<Expression> arguments;
    // A command's names that are not values: the variables REQUEST and LIBRARYGLOBAL set,
    // the parameters PARAMETERS sets, or "ALL" for FRAGMENT2 ALL.
    std::vector<std::string> names;
    std::vector<Statement> then, otherwise;  // condition: the THEN and the ELSE blocks
};

}  // namespace gdl
