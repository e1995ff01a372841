// Reader of the stand-in project description.
#include "platform/standin/ProjectDescription.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <vector>

namespace host {

namespace {

// Turns the description text into the elements, materials, library parts and selection of a
// project. ReadProjectDescription cuts the text into lines, Tokenize splits a line into words and
// quoted texts, and a Statement hands those tokens in order to the function chosen by the keyword.
// These functions add to one scratch project, so a statement can refer only to what stands above
// it: a box belongs to the latest element, and material, part and GUID references are checked
// against what has been read so far. The caller's project changes only after the last line has
// been accepted.
struct Token {
    std::string text;
    bool quoted = false;
};

// False for an unterminated text or a control character.
bool Tokenize(const std::string& line, std::vector<Token>& tokens)
{
    size_t i = 0;
    while (i < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            return false;
        } else if (c == '"') {
            // The closing quote also ends the token without a space after it, so ab"c d" gives the
            // word ab and the text c d. An empty pair of quotes gives a quoted token with empty
            // text.
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            tokens.push_back({line.substr(i + 1, end - i - 1), true});
            // The scan for the closing quote skips over the content, so control characters in it
            // are looked for here; a tab, which separates words outside quotes, is refused inside
            // them.
            for (char t : tokens.back().text)
                if (static_cast<unsigned char>(t) < 0x20 || t == 0x7F) return false;
            i = end + 1;
        } else {
            // Starts at a character that is neither blank nor a quote, so an unquoted token has at
            // least one character; the comment test in ReadProjectDescription relies on this when
            // it reads text[0].
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"') ++end;
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// A cursor over the tokens of one line. Word and Text move on only when the next token is of their
// kind, which lets callers test for an optional text first. Number and Index use up the word even
// when they then refuse it, so after a failure the statement has to be given up, not tried another
// way.
class Statement {
public:
    explicit Statement(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool AtEnd() const { return at_ >= tokens_.size(); }
    bool Word(std::string& word)
    {
        if (AtEnd() || tokens_[at_].quoted) return false;
        word = tokens_[at_++].text;
        return true;
    }
    bool NextIsText() const { return !AtEnd() && tokens_[at_].quoted; }
    bool Text(std::string& text)
    {
        if (!NextIsText()) return false;
        text = tokens_[at_++].text;
        return true;
    }
    // A finite number written whole.
    bool Number(double& value)
    {
        std::string word;
        if (!Word(word) || word.empty() || word.size() > 64) return false;
        std::istringstream in(word);
        // A new stream takes the global locale, under which a decimal comma or digit grouping
        // could change how the word is read.
        in.imbue(std::locale::classic());
        in >> value;
        // The peek makes sure nothing follows the number: 1.5 passes, while 1.5x leaves the x
        // unread and fails.
        return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
    }
    bool Index(int32_t& value, int32_t low, int32_t high)
    {
        double number = 0;
        // The value comes through Number, so 2.0 is accepted as 2 and 2.5 is refused. The range
        // test comes before the cast, so the cast gets only whole values between two int32_t
        // bounds.
        if (!Number(number) || number != std::floor(number) || number < low || number > high) return false;
        value = static_cast<int32_t>(number);
        return true;
    }

private:
    std::vector<Token> tokens_;
    size_t at_ = 0;
};

// Drops the dashes wherever they stand, then needs exactly 32 hex digits, which fill the 16 bytes
// in the order written. The pair 3F becomes 3 * 16 + 15 = 63. On a bad digit the earlier bytes are
// already written, so `guid` is to be used only after true.
bool ParseGuid(const std::string& text, API_Guid& guid)
{
    std::string digits;
    for (char c : text)
        if (c != '-') digits += c;
    if (digits.size() != 32) return false;
    for (size_t i = 0; i < 16; ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = digits[2 * i + k];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        guid.bytes[i] = static_cast<uint8_t>(value);
    }
    return true;
}

void CopyUnits(char16_t* field, size_t capacity, const std::string& utf8)
{
    const std::u16string units = GS::UniString::FromUtf8(utf8).ToUStr();
    // One unit is kept back for the terminating zero, so a field of 32 units takes at most 31 and
    // longer names are cut without an error. A capacity of 0 would wrap in the subtraction;
    // callers pass the size of a real array.
    const size_t length = std::min(units.size(), capacity - 1);
    std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(length), field);
    field[length] = 0;
}

bool Percent(Statement& s, int16_t& value)
{
    int32_t number = 0;
    if (!s.Index(number, 0, 100)) return false;
    value = static_cast<int16_t>(number);
    return true;
}

// Each statement reads into `project`, a scratch copy; the message names what is wrong.
bool Material(Statement& s, HostProject& project, std::string& why)
{
    API_UMaterial material;
    std::string name, word;
    // The comma operator stores the message and then yields false, so text and result are set in
    // one return.
    if (!s.Text(name)) return why = "a material needs a quoted name", false;
    CopyUnits(material.name, std::size(material.name), name);
    // Fields may come in any order, and a repeated one overwrites the earlier value. Each
    // condition reads the values itself, so a known word with bad values falls through to the last
    // branch just like an unknown word.
    while (!s.AtEnd()) {
        if (!s.Word(word)) return why = "unexpected text", false;
        double r = 0, g = 0, b = 0;
        int32_t index = 0;
        if (word == "attribute" && s.Index(index, 0, INT16_MAX)) {
            material.attrIndex = static_cast<int16_t>(index);
        } else if (word == "colour" && s.Number(r) && s.Number(g) && s.Number(b)) {
            material.surfaceRGB = {r, g, b};
        } else if (word == "transparency" && Percent(s, material.transpPc)) {
        } else if (word == "texture" && s.Text(name) && s.Number(r) && s.Number(g) && r > 0 && g > 0) {
            // `name` is reused for the texture file here; this is harmless because the material's
            // own name was copied into the record before the loop.
            CopyUnits(material.texture.fileName, std::size(material.texture.fileName), name);
            material.texture.xSize = r;
            material.texture.ySize = g;
        } else {
            return why = "bad material field \"" + word + "\"", false;
        }
    }
    if (project.materials3D.size() >= MaxDescriptionEntries) return why = "too many materials", false;
    project.materials3D.push_back(material);
    return true;
}

bool Part(Statement& s, HostProject& project, std::string& why)
{
    HostLibraryPart part;
    if (!s.Text(part.documentName)) return why = "a part needs a quoted name", false;
    // The file name defaults to the document name and is replaced only when a second quoted text
    // follows.
    part.fileName = part.documentName;
    if (s.NextIsText()) s.Text(part.fileName);
    if (!s.AtEnd()) return why = "unexpected text after the part", false;
    if (project.libraryParts.size() >= MaxDescriptionEntries) return why = "too many parts", false;
    project.libraryParts.push_back(part);
    return true;
}

bool Element(Statement& s, HostProject& project, std::string& why)
{
    HostElement element;
    std::string kind, guidText, word;
    if (!s.Word(kind) || !ElementTypeFromName(kind)) return why = "unknown element kind", false;
    element.record.header.typeID = ElementTypeFromName(kind);
    if (!s.Word(guidText) || !ParseGuid(guidText, element.record.header.guid)) return why = "bad GUID", false;
    // The GUID has to be unique because select statements find their element by it.
    if (project.FindElement(element.record.header.guid)) return why = "GUID used twice", false;
    if (s.NextIsText()) s.Text(element.typeName);
    while (!s.AtEnd()) {
        if (!s.Word(word)) return why = "unexpected text", false;
        API_Element& r = element.record;
        // Counts only the parts above this line. With two parts read, "part 2" is accepted and
        // "part 3" ends as a bad field; with none, the test for parts > 0 refuses the field before
        // any index is read.
        const int32_t parts = static_cast<int32_t>(project.libraryParts.size());
        if (word == "part" && parts > 0 && s.Index(r.libInd, 1, parts)) {
        } else if (word == "position" && s.Number(r.pos.x) && s.Number(r.pos.y)) {
        } else if (word == "elevation" && s.Number(r.level)) {
        } else if (word == "angle" && s.Number(r.angle)) {
        } else if (word == "size" && s.Number(r.xRatio) && s.Number(r.yRatio)) {
        } else if (word == "mirrored") {
            r.reflected = true;
        } else {
            return why = "bad element field \"" + word + "\"", false;
        }
    }
    if (project.elements.size() >= MaxDescriptionEntries) return why = "too many elements", false;
    project.elements.push_back(std::move(element));
    return true;
}

// `bodies` is counted by the caller across all elements, so the limit holds for the whole
// description and not for each element.
bool Box(Statement& s, HostProject& project, size_t& bodies, std::string& why)
{
    if (project.elements.empty()) return why = "a box needs an element before it", false;
    double v[6];
    for (double& value : v)
        if (!s.Number(value)) return why = "a box needs six numbers", false;
    int32_t material = 0;
    std::string word;
    // The material is optional and stays 0 when left out. An index may go up to the number of
    // materials read so far, and 0 may also be written out.
    if (!s.AtEnd() &&
        !(s.Word(word) && word == "material" && s.Index(material, 0, static_cast<int32_t>(project.materials3D.size()))))
        return why = "bad box material", false;
    if (!s.AtEnd()) return why = "unexpected text after the box", false;
    if (++bodies > MaxDescriptionEntries) return why = "too many bodies", false;
    // The two corners may be given in any order: x values of 3 and 1 give a box from 1 to 3, and
    // likewise for y and z.
    AddBoxBody(project.elements.back(), {std::min(v[0], v[3]), std::min(v[1], v[4]), std::min(v[2], v[5])},
               {std::max(v[0], v[3]), std::max(v[1], v[4]), std::max(v[2], v[5])}, material);
    return true;
}

bool Select(Statement& s, HostProject& project, std::string& why)
{
    std::string text;
    API_Guid guid;
    if (!s.Word(text) || !ParseGuid(text, guid) || !s.AtEnd()) return why = "bad GUID", false;
    if (!project.FindElement(guid)) return why = "no element of that GUID", false;
    project.selection.push_back(guid);
    return true;
}

}  // namespace

bool ReadProjectDescription(const std::string& text, HostProject& project, std::string* error)
{
    auto fail = [&](size_t line, const std::string& why) {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    if (text.size() > MaxDescriptionBytes) return fail(0, "the description is too long");
    HostProject read;
    size_t bodies = 0, number = 0, start = 0;
    while (start < text.size()) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // an editor.
        ++number;
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MaxDescriptionLine) return fail(number, "line too long");
        std::vector<Token> tokens;
        if (!Tokenize(line, tokens)) return fail(number, "unterminated text or control character");
        // The quoted test comes first because a quoted token may be empty and must not be taken
        // for a comment.
        if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#')) continue;
        Statement statement(std::move(tokens));
        std::string keyword, why;
        // A line that starts with a quoted text leaves the keyword empty and so ends as an unknown
        // statement.
        statement.Word(keyword);
        bool ok = false;
        if (keyword == "material")
            ok = Material(statement, read, why);
        else if (keyword == "part")
            ok = Part(statement, read, why);
        else if (keyword == "element")
            ok = Element(statement, read, why);
        else if (keyword == "box")
            ok = Box(statement, read, bodies, why);
        else if (keyword == "select")
            ok = Select(statement, read, why);
        else
            why = "unknown statement";
        if (!ok) return fail(number, why);
    }
    // Reached only when every line was accepted. Just these four tables and the body pointer are
    // replaced; the project's other data stays.
    project.elements = std::move(read.elements);
    project.materials3D = std::move(read.materials3D);
    project.libraryParts = std::move(read.libraryParts);
    project.selection = std::move(read.selection);
    // The pointer could still refer to a body of the elements just replaced.
    project.currentBody = nullptr;
    return true;
}

bool LoadProjectDescription(const std::string& hostPath, HostProject& project, std::string* error)
{
    std::ifstream file(hostPath, std::ios::binary);
    // One byte more than the limit is asked for, so a longer file yields 4194305 bytes and is
    // refused by the size check in ReadProjectDescription instead of being silently cut.
    std::string text(MaxDescriptionBytes + 1, '\0');
    if (file) file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets both the fail and the end flags, which is the normal
    // case; failure without end of file means it could not be opened or read.
    if (!file && !file.eof()) {
        if (error) *error = "cannot read " + hostPath;
        return false;
    }
    text.resize(static_cast<size_t>(file.gcount()));
    return ReadProjectDescription(text, project, error);
}

}  // namespace host
