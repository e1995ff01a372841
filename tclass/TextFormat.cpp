// Writer and reader of the text object format.
#include "tclass/TextFormat.h"

#include <algorithm>

#include "foundation/ErrorLog.h"
#include "foundation/NumberText.h"
#include "foundation/StringEscape.h"
#include "foundation/StringSplit.h"  // Trim
#include "tclass/Class.h"

namespace tclass {

namespace {

// Nested blocks come from the text, and each level is a recursion: a text nesting
// deeper than any layout does is read no further down, so it cannot exhaust the stack.
constexpr int maxDepth = 64;

// A refused line is shown in the log up to this length.
constexpr size_t maxLoggedLine = 200;

// One enclosing pair of quotes removed. A quote opened and never closed (the last part of
// a damaged line) loses only its opening quote, so the text does not gain a quote
// character on every save and read.
std::string Unquote(const std::string& part, bool unclosed)
{
    if (unclosed && !part.empty() && part.front() == '"') return part.substr(1);
    return tutil::StripPair(part, '"', '"');
}

// The values of a member line: split at "," outside double quotes, one enclosing pair
// of quotes removed from each part, empty parts dropped; no part at all gives the whole
// text unquoted as the one value. Inside quotes a backslash escapes the next character,
// so a text holding an escaped quote and then a comma stays one value, as the writer
// meant it.
std::vector<std::string> SplitValues(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    auto finish = [&]() {
        part = Unquote(part, quoted);
        if (!part.empty()) parts.push_back(part);
        part.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && !quoted) {
            finish();
            continue;
        }
        part += c;
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && quoted && i + 1 < text.size())
            part += text[++i];
    }
    finish();
    if (parts.empty()) parts.push_back(Unquote(text, quoted));
    return parts;
}

void LogRefusedLine(const std::string& source, size_t lineNumber, const std::string& line)
{
    std::string what = "line " + tutil::SizeToText(lineNumber) + ": \"" + line.substr(0, maxLoggedLine) +
                       (line.size() > maxLoggedLine ? "...\"" : "\"") +
                       ": a value out of range or not finite, the member keeps its value";
    tutil::LogError(source.empty() ? "text object" : source.c_str(), what.c_str());
}

// Passes over a nested block no object takes: its "{" line (when it follows) through the
// matching "}", nested blocks included, so that its lines reach no object and the lines
// after it are read as before.
void SkipBlock(const std::vector<std::string>& lines, size_t& index)
{
    size_t next = index;
    while (next < lines.size() && tutil::Trim(lines[next]).empty()) ++next;
    if (next == lines.size() || tutil::Trim(lines[next]) != "{") return;
    index = next + 1;
    for (int depth = 1; index < lines.size() && depth > 0; ++index) {
        const std::string line = tutil::Trim(lines[index]);
        if (line == "{") ++depth;
        if (line == "}") --depth;
    }
}

void ReadBlock(const ObjectHandle& handle, const std::vector<std::string>& lines, size_t& index, bool inside,
               const std::string& source, int depth)
{
    const Dress* descriptor = handle.descriptor;
    Class* object = handle.First();
    while (index < lines.size()) {
        const std::string line = tutil::Trim(lines[index]);
        ++index;
        if (line.empty()) continue;
        if (!inside) {
            if (line == "{") inside = true;
            continue;
        }
        if (line == "}") return;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) return;
        if (!descriptor) continue;

        const std::string name = tutil::Trim(line.substr(0, equals));
        const std::string valueText = tutil::Trim(line.substr(equals + 1));
        const std::vector<std::string> values = SplitValues(valueText);

        if (const Dress* member = descriptor->FindMember(name)) {
            // Binding declarations have no storage in the object.
            if (member->IsTransient() || !object) continue;
            const uint64_t n = std::min<uint64_t>(member->GetElementCount(object), values.size());
            bool refused = false;
            for (uint64_t i = 0; i < n; ++i)
                if (!member->FromText(member->ElementAt(object, i), values[i])) refused = true;
            if (refused) LogRefusedLine(source, index, line);
            continue;
        }
        const ObjectHandle child = depth < maxDepth ? descriptor->CreateChild(object, name, values) : ObjectHandle{};
        if (child.IsValid())
            ReadBlock(child, lines, index, false, source, depth + 1);
        else
            SkipBlock(lines, index);
    }
}

}  // namespace

void WriteText(const ObjectHandle& handle, std::vector<std::string>& lines, const std::string& indentation)
{
    const Dress* descriptor = handle.descriptor;
    if (!descriptor || !descriptor->IsStored()) return;
    const Class* object = handle.First();

    std::string line = indentation + descriptor->name + "=";
    if (object) {
        const uint64_t n = descriptor->GetElementCount(object);
        for (uint64_t i = 0; i < n; ++i) {
            if (i > 0) line += ',';
            line += descriptor->ToText(descriptor->ElementAt(object, i));
        }
    }
    lines.push_back(std::move(line));

    const uint64_t memberCount = descriptor->GetMemberCount();
    if (memberCount == 0) return;
    lines.push_back(indentation + "{");
    const std::string inner = indentation + "\t";
    for (uint64_t i = 0; i < memberCount; ++i)
        WriteText(ObjectHandle{descriptor->GetMember(i), handle.objects}, lines, inner);
    descriptor->WriteExtraText(object, lines, indentation);
    lines.push_back(indentation + "}");
}

void ReadText(const ObjectHandle& handle, const std::vector<std::string>& lines, size_t& index, bool inside,
              const std::string& source)
{
    ReadBlock(handle, lines, index, inside, source, 0);
}

}  // namespace tclass
