// Script lines of the scripted user.
#include <cctype>
#include <charconv>
#include <map>

#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGScriptedUser.h"

namespace dg {

namespace {

// Turns one line of text into a UserAction: the first word picks the kind from a table, the action
// is reset, and a switch on the kind reads the remaining words with the helpers here. Where a
// title is allowed it is cut off the end first, so that the rest can be split at blanks from the
// left. Numbers go through ToInt, which accepts a text only when the whole of it is a decimal
// number that fits 32 bits; an empty text, a leading plus or blank, or a trailing letter fails.
// Nothing is queued or performed here, and a refused line may leave the action partly filled.
bool ToInt(const std::string& text, int32_t& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// "<first> <rest>" at the first blank; the rest is empty without one.
std::pair<std::string, std::string> FirstWord(const std::string& text)
{
    // Only one blank is dropped. "5  7" with two blanks gives "5" and " 7", and ToInt then refuses
    // the second part; a typed text keeps its extra blanks this way.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// The last " in <title>" of the text names the action's dialog or page; it is cut off.
void TakeTitle(std::string& text, UserAction& action)
{
    // Searching from the end lets the text itself hold " in ": "go in now in Setup" leaves "go in
    // now" and names Setup. The title must be copied out before the text is shortened.
    if (const size_t in = text.rfind(" in "); in != std::string::npos) {
        action.dialog = text.substr(in + 4);
        text.resize(in);
    }
}

// An item as an id or a text, and an optional " in <title>" after it.
void ReadTarget(std::string text, UserAction& action)
{
    TakeTitle(text, action);
    int32_t id = 0;
    // 0 is kept out because item 0 means "find by text", and -1 is let in as the close box.
    // Numbers outside the range, such as 40000, are not errors but become the text to search for.
    if (ToInt(text, id) && id >= -1 && id <= INT16_MAX && id != 0)
        action.item = static_cast<int16_t>(id);
    else
        action.itemText = text;
}

// "[ctrl+][shift+]<key>": the modifiers into `dx`, a named key into `value` as the host's
// special key, any other single character (a byte) into `text`.
bool ReadKey(std::string text, UserAction& action)
{
    static const std::map<std::string, int32_t> specials = {
        {"esc", DG::Key::Escape}, {"delete", DG::Key::Delete}, {"backspace", DG::Key::Back}, {"left", DG::Key::Left},
        {"up", DG::Key::Up},      {"right", DG::Key::Right},   {"down", DG::Key::Down},
    };
    int32_t modifiers = 0;
    // Each prefix is tried once, ctrl before shift, so "ctrl+shift+a" works while "shift+ctrl+a"
    // leaves "ctrl+a", which is refused below as too long. The size test keeps a bare "ctrl+" from
    // being cut down to nothing.
    for (const auto& [prefix, modifier] : {std::pair{"ctrl+", DG::Key::Ctrl}, std::pair{"shift+", DG::Key::Shift}}) {
        if (text.size() > std::string(prefix).size() && text.rfind(prefix, 0) == 0) {
            modifiers |= modifier;
            text.erase(0, std::string(prefix).size());
        }
    }
    action.dx = static_cast<int16_t>(modifiers);
    // A named key leaves the text empty, which is how callers tell it from a character.
    if (const auto special = specials.find(text); special != specials.end()) {
        action.value = special->second;
        return true;
    }
    if (text == "space") text = " ";
    // The size counts bytes, so a character that takes several bytes in UTF-8 is refused.
    if (text.size() != 1) return false;
    action.text = text;
    return true;
}

// A tree view action: "<item id> <node>[,<node>...]" (select, and a list view's items),
// "<item id> <node> <text>" (label), "<item id> <node> <onto node>" (drag, and a list box's
// "<item id> <row> <column>"), "<item id> <node>" (eye, open, and a list view's double
// click), each with an optional " in <title>".
bool ReadTreeAction(std::string text, UserAction& action)
{
    TakeTitle(text, action);
    const auto [itemText, nodes] = FirstWord(text);
    int32_t item = 0;
    // Row actions need a real item id: neither a text nor the close box's -1 will do.
    if (!ToInt(itemText, item) || item < 1 || item > INT16_MAX) return false;
    action.item = static_cast<int16_t>(item);
    const auto [node, rest] = FirstWord(nodes);
    switch (action.kind) {
    case UserActionKind::selectRows: {
        // Only the characters are checked here; the list travels on as text. A blank is refused
        // too, so nothing may follow the node list except a title.
        if (nodes.empty() || nodes.find_first_not_of("0123456789,") != std::string::npos) return false;
        action.text = nodes;
        return true;
    }
    // Node 0 is allowed here alone, for the label already being edited. The label may be empty:
    // "label 3 2" clears it.
    case UserActionKind::editLabel: action.text = rest; return ToInt(node, action.value) && action.value >= 0;
    case UserActionKind::clickCell:
    case UserActionKind::dragRow: {
        int32_t onto = 0;
        // The second number is held to 16 bits because it is stored in `dx`. "cell 7 4 2" gives
        // item 7, row 4 in `value` and column 2 in `dx`.
        if (!ToInt(rest, onto) || onto < 1 || onto > INT16_MAX) return false;
        action.dx = static_cast<int16_t>(onto);
        return ToInt(node, action.value) && action.value >= 1;
    }
    // Extra words fail the line instead of being ignored: "open 3 2 1" is refused.
    default: return rest.empty() && ToInt(node, action.value) && action.value >= 1;
    }
}

}  // namespace

// The error is written only when the result is false, so a caller should read it only then.
bool ParseUserAction(const std::string& line, UserAction& action, std::string& error)
{
    // Verbs match exactly, lower case included. The track kind has no verb, so no line produces it
    // although the switch below handles it.
    static const std::map<std::string, UserActionKind> kinds = {
        {"click", UserActionKind::click},
        {"doubleclick", UserActionKind::doubleClick},
        {"type", UserActionKind::typeText},
        {"choose", UserActionKind::chooseEntry},
        {"check", UserActionKind::check},
        {"splitter", UserActionKind::dragSplitter},
        {"resize", UserActionKind::resize},
        {"wheel", UserActionKind::wheel},
        {"key", UserActionKind::key},
        {"close", UserActionKind::close},
        {"wait", UserActionKind::wait},
        {"file", UserActionKind::chooseFile},
        {"folder", UserActionKind::chooseFolder},
        {"color", UserActionKind::chooseColor},
        {"cancel", UserActionKind::cancelChooser},
        {"mouse", UserActionKind::mouse},
        {"press", UserActionKind::press},
        {"focus", UserActionKind::focus},
        {"select", UserActionKind::selectRows},
        {"label", UserActionKind::editLabel},
        {"drag", UserActionKind::dragRow},
        {"eye", UserActionKind::clickStateIcon},
        {"open", UserActionKind::doubleClickRow},
        {"fold", UserActionKind::toggleRow},
        {"cell", UserActionKind::clickCell},
        {"clickat", UserActionKind::clickAt},
        {"keyat", UserActionKind::keyAt},
    };
    const auto [verb, rest] = FirstWord(line);
    auto kind = kinds.find(verb);
    if (kind == kinds.end()) {
        error = "unknown user action \"" + verb + "\"";
        return false;
    }
    // The branches set only the fields they use, so the reset keeps values of an earlier line from
    // leaking in. It comes after the verb check: an unknown verb leaves the caller's action as it
    // was.
    action = {};
    action.kind = kind->second;
    const auto [first, second] = FirstWord(rest);
    int32_t a = 0, b = 0;
    // Returns false so that a branch can report and leave in one statement, also as the right side
    // of an || that runs only when the reader has failed.
    auto bad = [&](const char* what) {
        error = "\"" + line + "\": " + what;
        return false;
    };
    switch (action.kind) {
    case UserActionKind::press:
        // No title is cut here, since a press goes to the keyboard handlers and not to a dialog;
        // "press a in Setup" fails as a key of more than one character.
        if (!ReadKey(rest, action)) return bad("needs a key, after ctrl+ or shift+ when they are held");
        return true;
    case UserActionKind::keyAt: {
        std::string key = rest;
        TakeTitle(key, action);
        // A window's key is a key of the keyboard: a letter, a digit, space or a named key.
        if (!ReadKey(key, action) ||
            (!action.text.empty() && !std::isalnum(static_cast<unsigned char>(action.text[0])) && action.text != " "))
            return bad("needs a letter, a digit or a named key, after ctrl+ or shift+ when they are held");
        return true;
    }
    case UserActionKind::clickAt: {
        std::string point = rest;
        TakeTitle(point, action);
        const auto [x, y] = FirstWord(point);
        // The range is tested before the casts below, which would otherwise wrap a large
        // coordinate into a wrong one.
        if (!ToInt(x, a) || !ToInt(y, b) || a < 0 || a > INT16_MAX || b < 0 || b > INT16_MAX)
            return bad("needs a point of the window's client area (two numbers of 0 or more)");
        action.dx = static_cast<int16_t>(a);
        action.dy = static_cast<int16_t>(b);
        return true;
    }
    case UserActionKind::selectRows:
    case UserActionKind::editLabel:
    case UserActionKind::dragRow:
    case UserActionKind::clickStateIcon:
    case UserActionKind::doubleClickRow:
    case UserActionKind::toggleRow:
        return ReadTreeAction(rest, action) || bad("needs a tree or list view's item id and node or item numbers");
    case UserActionKind::clickCell:
        return ReadTreeAction(rest, action) || bad("needs a list box's item id, a row and a column");
    case UserActionKind::click:
    case UserActionKind::doubleClick:
    case UserActionKind::check:
    case UserActionKind::focus:
        if (rest.empty()) return bad("names no item");
        ReadTarget(rest, action);
        return true;
    case UserActionKind::typeText:
        // An edit named by the text it shows, in double quotes, as the user sees it.
        if (rest.size() > 1 && rest[0] == '"') {
            // The title is looked for only after the closing quote, so an " in " inside the quotes
            // stays part of the edit's text. The line type "Width" 12 in Setup gives item text
            // Width, text 12 and title Setup.
            const size_t close = rest.find('"', 1);
            if (close == std::string::npos || close == 1) return bad("needs the edit's text in double quotes");
            action.itemText = rest.substr(1, close - 1);
            std::string value = rest.substr(close + 1);
            // Just the separating blank goes; further blanks belong to the typed text.
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            TakeTitle(value, action);
            action.text = value;
            return true;
        }
        [[fallthrough]];
    case UserActionKind::chooseEntry:
    case UserActionKind::dragSplitter:
    case UserActionKind::track:
    case UserActionKind::wheel: {
        if (!ToInt(first, a) || a < 1 || a > INT16_MAX) return bad("needs an item id");
        action.item = static_cast<int16_t>(a);
        std::string value = second;
        // The splitter and wheel lines take no title: with one, the number check below fails.
        if (action.kind == UserActionKind::typeText || action.kind == UserActionKind::chooseEntry)
            TakeTitle(value, action);
        if (action.kind == UserActionKind::typeText) {
            action.text = value;
            return true;
        }
        // A number wins over a text: "choose 5 3" means the third entry even if some entry reads
        // "3". With nothing after the item, the number check below reports the error.
        if (action.kind == UserActionKind::chooseEntry && !value.empty() && !ToInt(value, action.value)) {
            action.text = value;  // the entry by its text
            return true;
        }
        if (!ToInt(value, action.value)) return bad("needs a number after the item");
        return true;
    }
    case UserActionKind::resize:
        // Negative numbers are welcome, as they shrink the window.
        if (!ToInt(first, a) || !ToInt(second, b) || a < INT16_MIN || a > INT16_MAX || b < INT16_MIN || b > INT16_MAX)
            return bad("needs two numbers");
        action.dx = static_cast<int16_t>(a);
        action.dy = static_cast<int16_t>(b);
        return true;
    case UserActionKind::key:
    case UserActionKind::wait:
        if (!ToInt(rest, action.value) || action.value < 0) return bad("needs a number of 0 or more");
        return true;
    case UserActionKind::chooseFile:
    case UserActionKind::chooseFolder:
        if (rest.empty()) return bad("needs a path");
        // The path is the whole rest of the line, blanks and any " in " included.
        action.text = rest;
        return true;
    case UserActionKind::chooseColor: {
        const auto [green, blue] = FirstWord(second);
        int32_t c = 0;
        if (!ToInt(first, a) || !ToInt(green, b) || !ToInt(blue, c)) return bad("needs three numbers");
        // All three channels are checked before any is stored, because the casts to 16 bits would
        // turn 65536 into 0.
        for (int32_t channel : {a, b, c})
            if (channel < 0 || channel > 65535) return bad("channels run from 0 to 65535");
        action.color[0] = static_cast<uint16_t>(a);
        action.color[1] = static_cast<uint16_t>(b);
        action.color[2] = static_cast<uint16_t>(c);
        return true;
    }
    case UserActionKind::mouse: {
        std::string values = rest;
        TakeTitle(values, action);
        const auto [vertical, keys] = FirstWord(values);
        const auto [modifiers, button] = FirstWord(keys);
        int32_t c = 0;
        if (!ToInt(vertical, action.value) || !ToInt(modifiers, a) || !ToInt(button, c))
            return bad("needs a position, the modifier keys and the button");
        if (a < 0 || a > 65535 || c < 0 || c > 1) return bad("modifier keys run from 0 to 65535, the button is 0 or 1");
        // Values above 32767 turn negative in the signed field, but casting back to 16 unsigned
        // bits restores them: 40000 is held as -25536 and reads as 40000 again.
        action.dx = static_cast<int16_t>(a);
        action.dy = static_cast<int16_t>(c);
        return true;
    }
    case UserActionKind::close:
    case UserActionKind::cancelChooser:
        if (!rest.empty()) return bad("takes nothing after it");
        return true;
    }
    // Each case above returns, so this is reached only by a kind that has a verb but no case.
    return bad("unknown");
}

}  // namespace dg
