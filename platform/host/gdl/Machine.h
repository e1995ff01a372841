// The state of one run: variables, the transformation stack, the attributes in effect,
// the definitions made so far and the body being built. Statement handlers work on it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/gdl/Callbacks.h"
#include "platform/host/gdl/Output.h"
#include "platform/host/gdl/Syntax.h"
#include "platform/host/gdl/Value.h"

namespace gdl {

// Thrown by the handlers and the evaluator; Run turns it into an Error.
struct RunFailure {
    Position at;
    std::string message;
};

class Machine {
public:
    Machine(const Values& parameters, Callbacks& callbacks, Output& output);

    void Execute(const std::vector<Statement>& statements);
    // Fails when a group or a body is left open at the script's end.
    void Finish() const;

    Value Evaluate(const Expression& e);
    double Number(const Expression& e);
    int32_t Integer(const Expression& e);
    std::string Text(const Expression& e);

    [[noreturn]] static void Fail(Position at, std::string message);

    Matrix Current() const;
    void Push(const Matrix& m) { stack.push_back(m); }

    Callbacks& callbacks;
    Output& output;
    Values variables;

    std::vector<Matrix> stack;
    std::optional<std::vector<Matrix>> outsideGroup;  // the stack while a group is defined
    std::string group;                                // the group being defined
    Position groupAt;
    std::set<std::string> groups;  // the groups defined and ended

    int32_t pen = 1, fill = 0, drawIndex = 0, material = 0;
    std::string style;
    std::map<std::string, int32_t> materials, textures, fills;
    std::set<std::string> styles;

    Body body;
    std::optional<Position> bodyAt;  // where the open body began

private:
    Value Function(const Expression& e);
    Value Binary(const Expression& e);
};

}  // namespace gdl
