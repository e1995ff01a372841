// Escaping and quoting.
#include "foundation/StringEscape.h"

namespace tutil {

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r':
        case '\n': {
            // A CR LF or LF CR pair is one line break. The second character of a pair is
            // consumed with the first, so "\r\n\r\n" keeps both of its line breaks.
            const char other = c == '\r' ? '\n' : '\r';
            if (i + 1 < text.size() && text[i + 1] == other) ++i;
            out += "\\n";
            break;
        }
        case '"':
        case '\'':
        case '\\':
            out += '\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

std::string Quote(const std::string& text, char quote, bool escape)
{
    std::string out(1, quote);
    out += escape ? Escape(text) : text;
    out += quote;
    return out;
}

std::string StripPair(const std::string& text, char first, char last)
{
    if (text.size() > 1 && text.front() == first && text.back() == last) return text.substr(1, text.size() - 2);
    return text;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) break;  // a trailing backslash is dropped
        const char next = text[++i];
        switch (next) {
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default: break;  // unknown escape: both characters dropped
        }
    }
    return out;
}

std::string LineBreaksAsLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        const char other = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == other) ++i;
        out += '\n';
    }
    return out;
}

}  // namespace tutil
