// The GDL reader: statements, IF blocks and expressions with GDL's operator precedence
// (lowest first: OR; AND; comparisons; + -; * / MOD; unary - + NOT; ^).
#include "platform/host/gdl/Script.h"

#include "platform/host/gdl/Lexer.h"
#include "platform/host/gdl/Statements.h"
#include "platform/host/gdl/Value.h"

namespace gdl {

namespace {

// Turns GDL text into a tree of statements. Script::Parse has the text cut into tokens, then a
// Reader walks them by recursive descent: Block gathers statements up to a closing word,
// OneStatement tells assignments, IF and table statements apart, and the expression methods call
// one another from the loosest operator to the tightest. They share the position at_, which stands
// on the next unread token between calls, and the nesting count depth_. The first mistake throws a
// ReadError, which Parse turns into an Error under the script's name, so a half-read script is not
// returned.
struct ReadError {
    Position at;
    std::string message;
};

// The argument count includes IND's leading kind, so IND(MATERIAL, "x") counts as two.
struct FunctionRule {
    const char* name;
    size_t arguments;
};
// IND's first argument is the kind of attribute (TEXTURE, MATERIAL, FILL), read as a text.
constexpr FunctionRule kFunctions[] = {{"IND", 2}, {"OPEN", 3}};
constexpr const char* kIndKinds[] = {"TEXTURE", "MATERIAL", "FILL"};

// Deeper IF blocks or expressions are refused rather than read by ever deeper recursion.
constexpr int kMaxDepth = 200;

// Gives "1 argument" but "0 arguments". The count is unsigned, so a rule's -1 must not reach it.
std::string Plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// The token list is not changed after construction, so the Token references that Peek and Next
// give out stay valid while later tokens are read.
class Reader {
public:
    explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    // Reads statements until a line starts with one of `ends`, which is consumed with its line end
    // and reported in `endedBy`. When the tokens run out it returns too but leaves `endedBy` as it
    // was, which is how Condition notices a missing ENDIF.
    std::vector<Statement> Block(const std::vector<std::string>& ends, std::string* endedBy)
    {
        std::vector<Statement> block;
        while (true) {
            const Token& token = Peek();
            if (token.kind == Token::Kind::end) return block;
            if (token.kind == Token::Kind::name) {
                const std::string word = Upper(token.text);
                for (const std::string& end : ends)
                    if (word == end) {
                        *endedBy = word;
                        Next();
                        // The closing word must stand alone: ELSE followed by a statement on the
                        // same line is refused.
                        EndOfStatement(word);
                        return block;
                    }
                // Reached only for a closing word the caller did not ask for. A second ELSE in one
                // IF ends up here, since the ELSE part is read with ENDIF as its sole end.
                if (word == "ELSE" || word == "ENDIF") throw ReadError{token.at, word + " without IF"};
            }
            block.push_back(OneStatement());
        }
    }

private:
    // Counts one level of nesting for the time of a read call.
    class Nesting {
    public:
        Nesting(Reader& reader, Position at) : reader_(reader)
        {
            // One counter serves IF blocks, Expr and signed operands, so they add up: an
            // expression inside two IF blocks starts at level 3. When this throws, the destructor
            // does not run and depth_ stays raised, which does not matter because the reader is
            // given up with the error.
            if (++reader_.depth_ > kMaxDepth)
                throw ReadError{at, "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        }
        ~Nesting() { --reader_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Reader& reader_;
    };

    // Looking past the end gives the last token again, so callers need no bounds check. The token
    // list must not be empty, or size() - 1 would wrap around.
    const Token& Peek(size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
    const Token& Next()
    {
        const Token& token = Peek();
        // The last token is never stepped over; reading on at the end of the script returns it
        // again.
        if (at_ < tokens_.size() - 1) ++at_;
        return token;
    }
    bool IsSymbol(const Token& token, const char* symbol) const
    {
        return token.kind == Token::Kind::symbol && token.text == symbol;
    }
    bool IsWord(const Token& token, const char* word) const
    {
        // Only the token is converted, so `word` has to be given in capitals. Keywords then match
        // in whatever case the script writes them.
        return token.kind == Token::Kind::name && Upper(token.text) == word;
    }
    bool AtStatementEnd() const { return Peek().kind == Token::Kind::lineEnd || Peek().kind == Token::Kind::end; }
    static std::string Describe(const Token& token)
    {
        switch (token.kind) {
        case Token::Kind::lineEnd:
        case Token::Kind::end: return "the line end";
        case Token::Kind::text: return "the text \"" + token.text + "\"";
        case Token::Kind::number: return "the number " + ValueText(token.number);
        default: return "'" + token.text + "'";
        }
    }
    void Expect(const char* symbol, const std::string& where)
    {
        if (!IsSymbol(Peek(), symbol))
            throw ReadError{Peek().at,
                            std::string("'") + symbol + "' expected " + where + ", found " + Describe(Peek())};
        Next();
    }
    void EndOfStatement(const std::string& what)
    {
        if (!AtStatementEnd()) throw ReadError{Peek().at, what + " ends before " + Describe(Peek())};
        // At the end of the script Next stays in place, so the last statement needs no line end.
        Next();
    }

    Statement OneStatement()
    {
        const Token& first = Next();
        if (first.kind != Token::Kind::name)
            throw ReadError{first.at, "a statement expected, found " + Describe(first)};
        Statement s;
        s.at = first.at;
        // Tested before IF and the statement table, so a name followed by = is a variable even if
        // a statement is called the same: PEN = 3 assigns. A further = belongs to the value: a = b
        // = c gives a the result of comparing b with c.
        if (IsSymbol(Peek(), "=")) {
            Next();
            s.kind = Statement::Kind::assignment;
            s.name = first.text;
            s.arguments.push_back(Expr());
            EndOfStatement("the assignment");
            return s;
        }
        std::string name = Upper(first.text);
        if (name == "IF") return Condition(s);
        // Two-word statements are looked up as one name with a single blank, such as DEFINE
        // MATERIAL.
        if ((name == "DEFINE" || name == "SET") && Peek().kind == Token::Kind::name) name += " " + Upper(Next().text);
        s.rule = FindStatement(name);
        if (s.rule == nullptr) throw ReadError{first.at, "unknown statement " + name};
        s.name = name;
        Arguments(s);
        EndOfStatement(name);
        return s;
    }

    Statement Condition(Statement& s)
    {
        // Lives until both branches are read, so blocks inside them count as deeper.
        const Nesting nesting(*this, s.at);
        s.kind = Statement::Kind::condition;
        s.name = "IF";
        s.arguments.push_back(Expr());
        if (!IsWord(Peek(), "THEN"))
            throw ReadError{Peek().at, "THEN expected after the IF test, found " + Describe(Peek())};
        Next();
        if (!AtStatementEnd())
            throw ReadError{Peek().at,
                            "a statement after THEN on the IF line: only IF blocks closed by ENDIF are read"};
        Next();
        std::string ended;
        s.then = Block({"ELSE", "ENDIF"}, &ended);
        if (ended == "ELSE") {
            ended.clear();
            s.otherwise = Block({"ENDIF"}, &ended);
        }
        // `ended` is empty when the tokens ran out. The error points at the IF that was left open,
        // not at the end of the script.
        if (ended != "ENDIF") throw ReadError{s.at, "IF without ENDIF"};
        return s;
    }

    // Reads what follows the name by the rule's shape, then checks the counts. Outputs and
    // Assignments return early because they see to their own minimum, and the count below does not
    // fit their syntax.
    void Arguments(Statement& s)
    {
        const StatementRule& rule = *s.rule;
        switch (rule.shape) {
        case Shape::list: List(s); break;
        case Shape::nameThenList:
            s.arguments.push_back(Name());
            // No comma stands between the name and the list.
            if (!AtStatementEnd()) List(s);
            break;
        case Shape::fragment:
            if (IsWord(Peek(), "ALL")) {
                Next();
                s.names.push_back("ALL");
            } else {
                s.arguments.push_back(Expr());
            }
            if (IsSymbol(Peek(), ",")) {
                Next();
                List(s);
            }
            break;
        case Shape::outputs: Outputs(s); return;
        case Shape::assignments: Assignments(s); return;
        }
        // Tested before the counts so that a missing comma is reported at the stray token: ADD 1 2
        // 3 stops before the number 2 instead of being reported as having one argument.
        if (!AtStatementEnd()) throw ReadError{Peek().at, s.name + " ends before " + Describe(Peek())};
        // The leading name is not counted, but ALL is: FRAGMENT2 ALL, 1 has one entry in names and
        // one in arguments, which makes the 2 its rule asks for.
        const size_t found = s.arguments.size() + s.names.size() - (rule.shape == Shape::nameThenList ? 1 : 0);
        // A negative count means that the table does not fix the number. Then only the minimum is
        // checked here, and a handler whose count hangs on a value checks the rest at run time.
        if (rule.count >= 0 && found != static_cast<size_t>(rule.count))
            throw ReadError{s.at,
                            s.name + " takes " + Plural(rule.count, "argument") + ", found " + std::to_string(found)};
        if (found < static_cast<size_t>(rule.minimum))
            throw ReadError{s.at, s.name + " takes at least " + Plural(rule.minimum, "argument") + ", found " +
                                      std::to_string(found)};
    }

    void List(Statement& s)
    {
        // An empty list is left to the count check, so BASE passes without arguments. After a
        // comma a value is required.
        if (AtStatementEnd()) return;
        s.arguments.push_back(Expr());
        while (IsSymbol(Peek(), ",")) {
            Next();
            s.arguments.push_back(Expr());
        }
    }

    // A bare name stands for itself; anything else is an expression (a text, a number).
    Expression Name()
    {
        const Token& token = Peek();
        // A variable is not looked up here: MATERIAL x names the material x, while MATERIAL (x)
        // goes through Expr and takes the value of x. A name before "(" is read as a function
        // call.
        if (token.kind == Token::Kind::name && !IsSymbol(Peek(1), "(")) {
            Next();
            Expression e;
            e.kind = Expression::Kind::text;
            e.at = token.at;
            e.text = token.text;
            return e;
        }
        return Expr();
    }

    // "(" the rule's `count` inputs, then at least `minimum` names of variables ")".
    void Outputs(Statement& s)
    {
        Expect("(", "after " + s.name);
        for (int i = 0; i < s.rule->count; ++i) {
            if (i > 0) Expect(",", "between the arguments of " + s.name);
            s.arguments.push_back(Expr());
        }
        // The inputs have been read in full, so a further comma must lead to a variable to be
        // filled. Its name is kept instead of an expression because the handler assigns to it.
        while (IsSymbol(Peek(), ",")) {
            Next();
            if (Peek().kind != Token::Kind::name)
                throw ReadError{Peek().at,
                                "the name of a variable expected in " + s.name + ", found " + Describe(Peek())};
            s.names.push_back(Next().text);
        }
        if (s.names.size() < static_cast<size_t>(s.rule->minimum))
            throw ReadError{s.at, s.name + " takes " + Plural(s.rule->count, "value") + " and at least " +
                                      Plural(s.rule->minimum, "variable")};
        Expect(")", "at the end of " + s.name);
    }

    void Assignments(Statement& s)
    {
        do {
            // The first round has no comma before it; later rounds start on the one the loop
            // condition saw. names[i] and arguments[i] stay a pair, which the PARAMETERS handler
            // depends on.
            if (!s.names.empty()) Next();
            if (Peek().kind != Token::Kind::name)
                throw ReadError{Peek().at,
                                "the name of a parameter expected in " + s.name + ", found " + Describe(Peek())};
            s.names.push_back(Next().text);
            Expect("=", "after the parameter's name");
            s.arguments.push_back(Expr());
        } while (IsSymbol(Peek(), ","));
    }

    Expression Binary(const Token& op, std::string name, Expression left, Expression right)
    {
        Expression e;
        e.kind = Expression::Kind::binary;
        e.at = op.at;
        e.text = std::move(name);
        e.operands.push_back(std::move(left));
        e.operands.push_back(std::move(right));
        return e;
    }

    Expression Expr()
    {
        // Brackets and function arguments come back through here, so each level of them is counted
        // once rather than in every operator method.
        const Nesting nesting(*this, Peek().at);
        return Or();
    }

    Expression Or()
    {
        Expression left = And();
        while (IsWord(Peek(), "OR")) {
            const Token& op = Next();
            // Folding into `left` groups from the left: a OR b OR c becomes (a OR b) OR c. The
            // order in which the arguments of Binary are evaluated does not matter, as And() does
            // not touch `left`.
            left = Binary(op, "OR", std::move(left), And());
        }
        return left;
    }

    Expression And()
    {
        Expression left = Comparison();
        while (IsWord(Peek(), "AND")) {
            const Token& op = Next();
            left = Binary(op, "AND", std::move(left), Comparison());
        }
        return left;
    }

    Expression Comparison()
    {
        Expression left = Sum();
        // Comparisons chain like the other operators: 1 < 2 < 3 is (1 < 2) < 3, so the result of
        // the first is compared with 3.
        while (const char* symbol = ComparisonSymbol()) {
            const Token& op = Next();
            left = Binary(op, symbol, std::move(left), Sum());
        }
        return left;
    }
    const char* ComparisonSymbol() const
    {
        // The whole token is compared, so "<" does not match a "<=" token and the order of this
        // list is free.
        for (const char* symbol : {"=", "<>", "<", "<=", ">", ">="})
            if (IsSymbol(Peek(), symbol)) return symbol;
        return nullptr;
    }

    Expression Sum()
    {
        Expression left = Product();
        while (IsSymbol(Peek(), "+") || IsSymbol(Peek(), "-")) {
            const Token& op = Next();
            // 10 - 3 - 2 is read as (10 - 3) - 2 = 5; recursing on the right would give 9.
            left = Binary(op, op.text, std::move(left), Product());
        }
        return left;
    }

    Expression Product()
    {
        Expression left = Unary();
        while (IsSymbol(Peek(), "*") || IsSymbol(Peek(), "/") || IsWord(Peek(), "MOD")) {
            const Token& op = Next();
            left = Binary(op, Upper(op.text), std::move(left), Unary());
        }
        return left;
    }

    Expression Unary()
    {
        // A sign takes in a whole power: -2 ^ 2 is -(2 ^ 2), that is -4. NOT binds just as
        // tightly, so NOT a = b is (NOT a) = b.
        if (IsSymbol(Peek(), "-") || IsSymbol(Peek(), "+") || IsWord(Peek(), "NOT")) {
            const Nesting nesting(*this, Peek().at);
            const Token& op = Next();
            Expression e;
            e.kind = Expression::Kind::unary;
            e.at = op.at;
            e.text = Upper(op.text);
            e.operands.push_back(Unary());
            return e;
        }
        return Power();
    }

    Expression Power()
    {
        Expression base = Primary();
        if (!IsSymbol(Peek(), "^")) return base;
        const Token& op = Next();
        // Reading the exponent with Unary allows a sign, as in 2 ^ -1, and groups from the right,
        // as Unary comes back to Power: 2 ^ 3 ^ 2 is 2 ^ 9 = 512.
        return Binary(op, "^", std::move(base), Unary());
    }

    Expression Primary()
    {
        const Token& token = Next();
        Expression e;
        e.at = token.at;
        switch (token.kind) {
        case Token::Kind::number:
            e.kind = Expression::Kind::number;
            e.number = token.number;
            return e;
        case Token::Kind::text:
            e.kind = Expression::Kind::text;
            e.text = token.text;
            return e;
        case Token::Kind::name:
            // Function names are checked while reading, but whether a variable has a value is not.
            if (IsSymbol(Peek(), "(")) return Function(token);
            e.kind = Expression::Kind::variable;
            e.text = token.text;
            return e;
        default:
            if (IsSymbol(token, "(")) {
                // The brackets leave no node of their own; the grouping survives in the shape of
                // the tree, and `at` becomes that of the inner expression.
                e = Expr();
                Expect(")", "to close the bracket");
                return e;
            }
            throw ReadError{token.at, "a value expected, found " + Describe(token)};
        }
    }

    // Expects the name to be consumed and "(" to be the next token, as Primary leaves them.
    Expression Function(const Token& token)
    {
        Expression e;
        e.kind = Expression::Kind::function;
        e.at = token.at;
        e.text = Upper(token.text);
        const FunctionRule* rule = nullptr;
        for (const FunctionRule& f : kFunctions)
            if (e.text == f.name) rule = &f;
        if (rule == nullptr) throw ReadError{token.at, "unknown function " + e.text};
        Next();
        // The kind is taken as a bare word before the argument loop, which would read it as a
        // variable. It becomes operand 0 as a text in capitals, and the loop adds the rest.
        if (e.text == "IND") {
            const Token& kind = Peek();
            bool known = false;
            for (const char* k : kIndKinds) known = known || IsWord(kind, k);
            if (!known) throw ReadError{kind.at, "IND takes TEXTURE, MATERIAL or FILL first, found " + Describe(kind)};
            Expression k;
            k.kind = Expression::Kind::text;
            k.at = kind.at;
            k.text = Upper(Next().text);
            e.operands.push_back(std::move(k));
            Expect(",", "after the kind of IND");
        }
        if (!IsSymbol(Peek(), ")")) {
            e.operands.push_back(Expr());
            while (IsSymbol(Peek(), ",")) {
                Next();
                e.operands.push_back(Expr());
            }
        }
        Expect(")", "at the end of " + e.text);
        if (e.operands.size() != rule->arguments)
            throw ReadError{token.at, e.text + " takes " + Plural(rule->arguments, "argument") + ", found " +
                                          std::to_string(e.operands.size())};
        return e;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

// Returns the script or the first error, whether from the tokens or from the reader. Only
// ReadError is caught; other exceptions pass through.
std::variant<Script, Error> Script::Parse(std::string name, std::string_view text)
{
    Tokens tokens = Tokenize(name, text);
    if (tokens.error) return *tokens.error;
    Script script;
    script.name_ = std::move(name);
    try {
        Reader reader(std::move(tokens.tokens));
        std::string ended;
        // Without closing words Block returns only when the tokens run out, so `ended` stays empty
        // and needs no check.
        script.statements_ = reader.Block({}, &ended);
    } catch (const ReadError& e) {
        return Error{script.name_, e.at, e.message};
    }
    return script;
}

}  // namespace gdl
