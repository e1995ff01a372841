// The statement table: every statement the interpreter knows, with the shape of its
// arguments as the reader takes them and the handler that runs it.
#pragma once

#include <string_view>

namespace gdl {

class Machine;
struct Statement;

enum class Shape {
    list,          // expressions separated by commas
    nameThenList,  // a name (a bare name or a text) and, without a comma, a list
    outputs,       // "(" inputs, then the names of the variables it sets ")"
    assignments,   // name = expression, separated by commas
    fragment,      // ALL or an expression, then a list
};

struct StatementRule {
    const char* name;  // in capitals; two words for the DEFINE and SET forms
    Shape shape;
    // Arguments of the list (without the name of nameThenList, without the set variables
    // of outputs): exactly `count` when it is not -1, else at least `minimum`. Counts that
    // follow from a value (PGON, POLY2_b, DEFINE MATERIAL) are checked by the handler.
    int count;
    int minimum;
    void (*run)(Machine& machine, const Statement& statement);
};

// The rule of a statement name in capitals, or null.
const StatementRule* FindStatement(std::string_view name);

}  // namespace gdl
