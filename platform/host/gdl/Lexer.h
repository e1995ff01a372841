// Splits a GDL script into tokens. Comments (from "!" to the line end) and blanks are
// dropped; a line end ends a statement unless the line's last token is a comma, which
// continues the statement on the next line. Texts stand between double or single quotes
// on one line and have no escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/gdl/Error.h"

namespace gdl {

struct Token {
    enum class Kind { number, text, name, symbol, lineEnd, end };
    Kind kind = Kind::end;
    Position at;
    std::string text;  // a name as written (with a "{n}" suffix), a text's content, a symbol
    double number = 0;
};

// The tokens ending with one `end`, or the error with its place.
struct Tokens {
    std::vector<Token> tokens;
    std::optional<Error> error;
};

Tokens Tokenize(const std::string& scriptName, std::string_view text);

}  // namespace gdl
