// Running a script: statements, IF blocks and the evaluation of expressions.
#include "platform/host/gdl/Run.h"

#include <cmath>

#include "platform/host/gdl/Machine.h"
#include "platform/host/gdl/Statements.h"

namespace gdl {

// Runs a parsed script by walking its statements and expressions over one Machine, which holds the
// state of the run. Execute stores assignments, recurses into the chosen IF branch and hands
// commands to their rule's handler together with the machine. Evaluate computes expressions
// recursively, and Number, Integer and Text add the type checks. A failure is thrown as RunFailure
// and unwinds to Run, which adds the script's name; calls already made to the output or callbacks
// are not undone.
Machine::Machine(const Values& parameters, Callbacks& callbacks_, Output& output_)
    : callbacks(callbacks_), output(output_), variables(parameters)
{
}

void Machine::Fail(Position at, std::string message) { throw RunFailure{at, std::move(message)}; }

// With a translation by (1,0,0) pushed before a scaling by 2, the point (1,0,0) is first scaled to
// 2 and then moved to 3. An empty stack gives the identity.
Matrix Machine::Current() const
{
    Matrix m;
    for (const Matrix& t : stack) m = m.Then(t);
    return m;
}

void Machine::Execute(const std::vector<Statement>& statements)
{
    for (const Statement& s : statements) {
        switch (s.kind) {
        // The right side is evaluated before the entry is made, so A = A + 1 with A unset fails
        // and does not read a fresh value.
        case Statement::Kind::assignment: variables[s.name] = Evaluate(s.arguments[0]); break;
        case Statement::Kind::condition: Execute(Number(s.arguments[0]) != 0 ? s.then : s.otherwise); break;
        case Statement::Kind::command: s.rule->run(*this, s); break;
        }
    }
}

void Machine::Finish() const
{
    // Only one failure can be reported, so an open group hides an open body.
    if (outsideGroup) Fail(groupAt, "GROUP \"" + group + "\" without ENDGROUP");
    if (bodyAt) Fail(*bodyAt, "a body begun here is not closed by BODY");
}

double Machine::Number(const Expression& e)
{
    const Value v = Evaluate(e);
    if (const double* n = std::get_if<double>(&v)) return *n;
    Fail(e.at, "a number is needed here, found the text \"" + std::get<std::string>(v) + "\"");
}

int32_t Machine::Integer(const Expression& e)
{
    const double n = Number(e);
    // The negated comparison also rejects NaN, for which < is false. The range check keeps the
    // cast below defined; 2.5 fails the second test.
    if (!(std::abs(n) < 2147483648.0) || n != std::trunc(n))
        Fail(e.at, "a whole number is needed here, found " + ValueText(n));
    return static_cast<int32_t>(n);
}

std::string Machine::Text(const Expression& e)
{
    const Value v = Evaluate(e);
    if (const std::string* t = std::get_if<std::string>(&v)) return *t;
    Fail(e.at, "a text is needed here, found the number " + ValueText(v));
}

Value Machine::Evaluate(const Expression& e)
{
    switch (e.kind) {
    case Expression::Kind::number: return e.number;
    case Expression::Kind::text: return e.text;
    case Expression::Kind::variable: {
        // A lookup with find keeps a failed read from creating the variable.
        const auto found = variables.find(e.text);
        if (found == variables.end()) Fail(e.at, "the variable " + e.text + " has no value");
        return found->second;
    }
    case Expression::Kind::unary: {
        const double n = Number(e.operands[0]);
        if (e.text == "NOT") return n == 0 ? 1.0 : 0.0;
        return e.text == "-" ? -n : n;
    }
    case Expression::Kind::binary: return Binary(e);
    case Expression::Kind::function: return Function(e);
    }
    Fail(e.at, "unknown expression");
}

Value Machine::Binary(const Expression& e)
{
    const std::string& op = e.text;
    // Both operands are evaluated before the operator is looked at, so AND and OR do not
    // short-circuit: A <> 0 AND 1 / A > 2 fails with a division by zero when A is 0.
    const Value left = Evaluate(e.operands[0]);
    const Value right = Evaluate(e.operands[1]);
    const bool texts = std::holds_alternative<std::string>(left) && std::holds_alternative<std::string>(right);
    // One test serves both operators: for "a" <> "b" the texts differ and the operator is not =,
    // so false == false gives 1.
    if (texts && (op == "=" || op == "<>")) return (left == right) == (op == "=") ? 1.0 : 0.0;
    if (texts && op == "+") return std::get<std::string>(left) + std::get<std::string>(right);
    // A text paired with a number fails even for = and <>; nothing is converted.
    if (!std::holds_alternative<double>(left) || !std::holds_alternative<double>(right))
        Fail(e.at, "the operator " + op + " takes two numbers" +
                       (op == "=" || op == "<>" || op == "+" ? " or two texts" : ""));
    const double a = std::get<double>(left), b = std::get<double>(right);
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if ((op == "/" || op == "MOD") && b == 0) Fail(e.at, "division by zero");
    if (op == "/") return a / b;
    // The result takes the sign of the left operand: -7 MOD 3 is -1.
    if (op == "MOD") return std::fmod(a, b);
    if (op == "^") return std::pow(a, b);
    if (op == "=") return a == b ? 1.0 : 0.0;
    if (op == "<>") return a != b ? 1.0 : 0.0;
    if (op == "<") return a < b ? 1.0 : 0.0;
    if (op == "<=") return a <= b ? 1.0 : 0.0;
    if (op == ">") return a > b ? 1.0 : 0.0;
    if (op == ">=") return a >= b ? 1.0 : 0.0;
    if (op == "AND") return a != 0 && b != 0 ? 1.0 : 0.0;
    if (op == "OR") return a != 0 || b != 0 ? 1.0 : 0.0;
    Fail(e.at, "unknown operator " + op);
}

Value Machine::Function(const Expression& e)
{
    // A negative channel is returned like any other number, which lets the script test for a
    // refused OPEN.
    if (e.text == "OPEN")
        return static_cast<double>(callbacks.Open(Text(e.operands[0]), Text(e.operands[1]), Text(e.operands[2])));
    // IND (kind, name)
    const std::string& kind = e.operands[0].text;
    // The kind is taken as the operand's own word and not evaluated, while the name may be any
    // text expression. A kind other than TEXTURE or MATERIAL is looked up among the fills.
    const std::string name = Text(e.operands[1]);
    const std::map<std::string, int32_t>& defined = kind == "TEXTURE"    ? textures
                                                    : kind == "MATERIAL" ? materials
                                                                         : fills;
    const auto found = defined.find(name);
    if (found == defined.end()) Fail(e.operands[1].at, "IND: no " + kind + " \"" + name + "\" is defined");
    return static_cast<double>(found->second);
}

std::variant<RunResult, Error> Run(const Script& script, const Values& parameters, Callbacks& callbacks, Output& output)
{
    // The machine works on its own copy of the parameters, so assignments in the script leave the
    // caller's values alone.
    Machine machine(parameters, callbacks, output);
    try {
        machine.Execute(script.Statements());
        machine.Finish();
    } catch (const RunFailure& failure) {
        // Only RunFailure becomes an Error; another exception, such as one thrown by a callback,
        // passes on to the caller.
        return Error{script.Name(), failure.at, failure.message};
    }
    return RunResult{std::move(machine.variables)};
}

}  // namespace gdl
