// Trimming and splitting.
#include "foundation/StringSplit.h"

namespace tutil {

// Cuts text into pieces by plain byte search, returning copies. Trim takes the span between the
// first and last bytes outside its set, Split cuts at each delimiter, and SplitQuoted rejoins
// pieces whose delimiter fell inside quotes.
std::string Trim(const std::string& text)
{
    static const char kSet[] = "\n\t\r ";
    const size_t first = text.find_first_not_of(kSet);
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(kSet);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter, bool keepEmpty)
{
    std::vector<std::string> parts;
    if (delimiter.empty()) {
        if (!text.empty() || keepEmpty) parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(delimiter, start);
        if (pos == std::string::npos) break;
        if (pos > start || keepEmpty) parts.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
    }
    // With keepEmpty, "a,b," ends in an empty part and an empty text gives one empty part; without
    // it, neither does.
    if (start < text.size())
        parts.push_back(text.substr(start));
    else if (keepEmpty)
        parts.emplace_back();
    return parts;
}

std::vector<std::string> SplitQuoted(const std::string& text, const std::string& delimiter, char quote)
{
    std::vector<std::string> parts;
    auto complete = [&](std::string& part) {
        // The size test keeps a lone quote character from counting as a pair. A quoted empty part
        // becomes empty and is dropped.
        if (part.size() > 1 && part.front() == quote && part.back() == quote) part = part.substr(1, part.size() - 2);
        if (!part.empty()) parts.push_back(part);
        part.clear();
    };

    std::string current;
    bool inQuotes = false;
    size_t start = 0;
    for (;;) {
        const size_t pos = delimiter.empty() ? std::string::npos : text.find(delimiter, start);
        const size_t end = pos == std::string::npos ? text.size() : pos;
        // The state carries over from piece to piece: in "a,b",c the first comma falls inside
        // quotes and is put back, giving a,b and c.
        for (size_t i = start; i < end; ++i)
            if (text[i] == quote) inQuotes = !inQuotes;
        current.append(text, start, end - start);
        if (pos == std::string::npos) break;
        if (inQuotes)
            current += delimiter;
        else
            complete(current);
        start = pos + delimiter.size();
    }
    // An unclosed quote leaves the rest of the text as one part, its opening quote included.
    complete(current);
    return parts;
}

}  // namespace tutil
