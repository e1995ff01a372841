// The GDL tokenizer.
#include "platform/host/gdl/Lexer.h"

#include <cstdlib>

namespace gdl {

namespace {

// Turns script text into tokens in a single forward pass. Run looks at the character under the
// cursor, picks one token form and moves on through Advance or LineEnd, which together keep
// offset, line and column in step. Blanks, comments and line breaks are handled before a token is
// begun. The first unreadable spot stops the pass, and the error is returned beside the tokens
// gathered so far.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '~'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

class Tokenizer {
public:
    Tokenizer(const std::string& scriptName, std::string_view text) : name_(scriptName), text_(text) {}

    Tokens Run()
    {
        Tokens out;
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == '\r' || c == '\n') {
                LineEnd(out.tokens);
                continue;
            }
            if (c == ' ' || c == '\t') {
                Advance(1);
                continue;
            }
            if (c == '!') {
                while (i_ < text_.size() && text_[i_] != '\r' && text_[i_] != '\n') Advance(1);
                continue;
            }
            Token token;
            token.at = {line_, column_};
            if (c == '"' || c == '\'') {
                // The search stops at the same quote or at a line break, whichever comes first, so
                // the other kind of quote may stand inside the text.
                const size_t close = text_.find_first_of(std::string{c, '\r', '\n'}, i_ + 1);
                if (close == std::string_view::npos || text_[close] != c) {
                    out.error = Error{name_, token.at, "text not closed on its line"};
                    return out;
                }
                token.kind = Token::Kind::text;
                token.text = std::string(text_.substr(i_ + 1, close - i_ - 1));
                Advance(close + 1 - i_);
            } else if (IsDigit(c) || (c == '.' && i_ + 1 < text_.size() && IsDigit(text_[i_ + 1]))) {
                token.kind = Token::Kind::number;
                // strtod needs a terminated string, which a view does not promise, hence the
                // bounded copy. A sign is not part of the number: -5 gives the symbol - and the
                // number 5.
                const std::string rest(text_.substr(i_, 64));
                char* stop = nullptr;
                token.number = std::strtod(rest.c_str(), &stop);
                Advance(static_cast<size_t>(stop - rest.c_str()));
            } else if (IsNameStart(c)) {
                token.kind = Token::Kind::name;
                size_t n = 1;
                while (i_ + n < text_.size() && IsNameChar(text_[i_ + n])) ++n;
                // PGON{2} has four name characters and a suffix of three, so it becomes one name
                // of length 7.
                n += VersionSuffix(i_ + n);
                token.text = std::string(text_.substr(i_, n));
                Advance(n);
            } else if (const size_t n = SymbolLength(); n > 0) {
                token.kind = Token::Kind::symbol;
                token.text = std::string(text_.substr(i_, n));
                Advance(n);
            } else {
                out.error = Error{name_, token.at, std::string("unexpected character '") + c + "'"};
                return out;
            }
            out.tokens.push_back(std::move(token));
        }
        Token end;
        end.at = {line_, column_};
        // A last line without a line break still gets its lineEnd, so a statement is closed before
        // `end`. An empty script yields `end` alone.
        if (!out.tokens.empty() && out.tokens.back().kind != Token::Kind::lineEnd) {
            end.kind = Token::Kind::lineEnd;
            out.tokens.push_back(end);
        }
        end.kind = Token::Kind::end;
        out.tokens.push_back(end);
        return out;
    }

private:
    // Moves along the current line only; passing a line break through here would leave line_ and
    // column_ wrong.
    void Advance(size_t n)
    {
        i_ += n;
        column_ += static_cast<int>(n);
    }

    // A line end ends the statement, unless the statement runs on after a comma.
    void LineEnd(std::vector<Token>& tokens)
    {
        Token token;
        token.kind = Token::Kind::lineEnd;
        token.at = {line_, column_};
        // The comma stays the last token across blank and comment lines, so a statement continues
        // over those too.
        const bool continues =
            !tokens.empty() && tokens.back().kind == Token::Kind::symbol && tokens.back().text == ",";
        const bool empty = tokens.empty() || tokens.back().kind == Token::Kind::lineEnd;
        if (!continues && !empty) tokens.push_back(token);
        // CR LF counts as one line break; a lone CR or LF also counts as one.
        i_ += text_[i_] == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n' ? 2 : 1;
        ++line_;
        column_ = 1;
    }

    // The length of a "{digits}" form suffix directly after a name, as in PGON{2}; else 0.
    size_t VersionSuffix(size_t at) const
    {
        if (at >= text_.size() || text_[at] != '{') return 0;
        size_t n = 1;
        while (at + n < text_.size() && IsDigit(text_[at + n])) ++n;
        // At least one digit and the closing brace are required. For {} the answer is 0, and Run
        // then reports the brace as an unexpected character.
        return n > 1 && at + n < text_.size() && text_[at + n] == '}' ? n + 1 : 0;
    }

    size_t SymbolLength() const
    {
        // Two-character operators are tried first, otherwise <= would split into < and =.
        const std::string_view two = text_.substr(i_, 2);
        if (two == "<>" || two == "<=" || two == ">=") return 2;
        return std::string_view("+-*/^=<>(),").find(text_[i_]) != std::string_view::npos ? 1 : 0;
    }

    // The name and the text are borrowed, so both must outlive the tokenizer; tokens and errors
    // hold their own copies.
    const std::string& name_;
    std::string_view text_;
    size_t i_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

Tokens Tokenize(const std::string& scriptName, std::string_view text) { return Tokenizer(scriptName, text).Run(); }

}  // namespace gdl
