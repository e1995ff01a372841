// Parsing the host program's options and script.
#include "tools/host/HostOptions.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessaline_host {

// The literals join into one string. The extern declaration in the header gives this const pointer
// external linkage, without which other sources could not link to it. The option names here are
// matched by hand in ParseOptions and ReadScript, so a change there needs its line here.
const char* const kUsage =
    "usage: tessaline_host [options] <add-on library>\n"
    "       tessaline_host [--work DIR] [--library DIR] [--install DIR] --evaluate DIR\n"
    "Loads the add-on as the host application does, chooses the given commands, prints\n"
    "its alerts, context menus and session report lines, each drawn part's summary (marked\n"
    "\"(damaged)\" when its stored scene could be read only in part) and every failure. What the\n"
    "add-on writes to standard error (the Vulkan loader's and validation messages, its\n"
    "error log) goes to WORK/debug-output.log, as a desktop program's debug output would\n"
    "on Windows; the file holds the latest run. Without an add-on library only a library is\n"
    "drawn (--evaluate): no add-on is loaded, the newest GDL extension module of the\n"
    "installation folder is, when there is one, and the scripts' OPEN of the add-on fails, so\n"
    "that each part draws what its scripts draw without the add-on.\n"
    "  --help                 print this and stop\n"
    "  --work DIR             working folder (default: ./tessaline-host)\n"
    "  --documents DIR        the user's Documents folder (default: WORK/Documents)\n"
    "  --library DIR          folder of library part files (default: WORK/Library)\n"
    "  --install DIR          installation folder: the add-on, with its GDL extension modules and\n"
    "                         the \"plugins\" and \"assets\" folders beside it, is copied there and\n"
    "                         loaded from it (default: WORK/Install)\n"
    "  --menu LIST:ITEM       choose a menu command after start-up (repeatable, in order)\n"
    "  --answer N             answer the next alert that no scripted click answers with button N\n"
    "                         (repeatable, in order; with none left, button 1)\n"
    "  --pick TEXT            answer the next context menu with its item TEXT; \"\" dismisses it\n"
    "                         (repeatable, in order; a menu with no pick left is dismissed)\n"
    "  --refuse-menu LIST[:CODE]  refuse the registration of a menu list\n"
    "  --script FILE          read menu, answer, pick and refuse-menu lines from a file, and the\n"
    "                         scripted user's lines after the commands they follow: click ITEM\n"
    "                         (a check box turns over, a radio button comes on, a roll-down\n"
    "                         folds), doubleclick ITEM, check ITEM (ITEM an id or a text,\n"
    "                         [in TITLE]), type ID TEXT (or type \"SHOWN\" TEXT: the edit\n"
    "                         showing SHOWN), choose ID ENTRY (a pop-up entry or list\n"
    "                         row by its number or text), splitter ID POS, wheel ID STEPS,\n"
    "                         resize DX DY, key CODE, close, wait MS, file PATH, folder PATH,\n"
    "                         color R G B (0 to 65535), cancel, mouse V KEYS BUTTON [in TITLE],\n"
    "                         focus ITEM [in TITLE], press [ctrl+][shift+]KEY (a character, esc,\n"
    "                         space, delete, backspace, left, up, right or down), clickat X Y\n"
    "                         and keyat [ctrl+][shift+]KEY (a letter, a digit or a key named as\n"
    "                         for press) [in TITLE] (a click at a client point of the dialog's\n"
    "                         window and a key pressed and let go there, given as the window's\n"
    "                         own mouse and key input), and on a tree\n"
    "                         view select ID NODE[,NODE...], label ID NODE TEXT, drag ID NODE\n"
    "                         ONTO, eye ID NODE and open ID NODE (nodes by number); they act on the\n"
    "                         add-on's own dialogs and alerts (a click on an alert's button\n"
    "                         answers it) and file lines answer its open dialog\n"
    "  --snapshot DIR         after each command and scripted action (an alert's answer, a click\n"
    "                         on its button, among them), write one PNG per open dialog, palette\n"
    "                         and alert into DIR (<step>-<dialog>-<title>.png)\n"
    "  --app-code N           host application code handed to CheckEnvironment (default: 1)\n"
    "  --no-project           the host has no project open: its project information names none\n"
    "  --batch-import FILE    choose \"Batch Import...\" with this model file (repeatable: one choice)\n"
    "  --evaluate DIR         draw every library part by running its parameter, 2D and 3D scripts,\n"
    "                         their OPEN/OUTPUT going to the GDL extension module, into DIR\n"
    "                         (<part>.obj, <part>.svg, and <part>.preview.png, <part>.floor.png\n"
    "                         for the pictures it holds) with a summary; a script error names\n"
    "                         the part, the script, line and column and fails the run\n"
    "  --menus                print the menus and the other registrations after start-up, and what\n"
    "                         is left registered after the stop\n"
    "  --interactive          after the commands above, let a person use the add-on on the X\n"
    "                         display (DISPLAY): every dialog, palette and alert it opens is a\n"
    "                         window that takes the mouse and keyboard, a small host window lists\n"
    "                         its menus (a click chooses a command), the file, folder and colour\n"
    "                         dialogs take the typed path or colour, and closing the host window\n"
    "                         stops the host; without a display it says so and fails\n";

namespace {

// This is 1048576 bytes; the error text in ReadScript states the same limit in words and must
// change with it.
constexpr std::uintmax_t kMaxScriptSize = 1u << 20;

// Reads the whole text as a decimal or 0x-prefixed number. Blanks, a plus sign or trailing
// characters make it fail, since from_chars skips nothing and must end exactly at the end of the
// text.
template <class T>
bool ToNumber(const std::string& text, T& value)
{
    int base = 10;
    size_t start = 0;
    // A bare "0x" is too short for this branch, so it is read as decimal, stops at the "x" and is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    // An empty text ends here, which is how a missing word or an absent part of a pair is refused
    // by the callers.
    if (start >= text.size()) return false;
    // Codes such as 0x81060001 are given as unsigned hexadecimal.
    if constexpr (sizeof(T) == 4) {
        // Reading into an unsigned value lets a code with the top bit set through: 0x81060001 is
        // 2164654081, too large for int32_t, and the cast below turns it into -2130313215. A minus
        // sign is refused, because from_chars takes none for unsigned types.
        uint32_t bits = 0;
        const auto [end, result] = std::from_chars(text.data() + start, text.data() + text.size(), bits, base);
        if (result != std::errc() || end != text.data() + text.size()) return false;
        // Decimal input has no such bit-pattern reading: 2147483647 is accepted and 2147483648 is
        // not.
        if (base == 10 && bits > static_cast<uint32_t>(INT32_MAX)) return false;
        value = static_cast<T>(bits);
        return true;
    } else {
        // For the 16-bit fields from_chars checks the range itself, so 32767 passes and 40000
        // fails; a leading minus is accepted here.
        const auto [end, result] = std::from_chars(text.data() + start, text.data() + text.size(), value, base);
        return result == std::errc() && end == text.data() + text.size();
    }
}

// Splits at the first colon: "32500:2" gives "32500" and "2", and "32500" gives "32500" and an
// empty second part. An empty second part is not an error here, because AddRefusal treats it as
// "no code given" while AddMenu refuses it when it reads the number.
bool ParsePair(const std::string& text, std::string& first, std::string& second)
{
    const size_t colon = text.find(':');
    first = text.substr(0, colon);
    second = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    return !first.empty();
}

bool AddMenu(const std::string& list, const std::string& item, HostOptions& options)
{
    MenuChoice choice;
    // Both numbers are read before anything is stored, so a bad item leaves the list of menus
    // unchanged.
    if (!ToNumber(list, choice.menuId) || !ToNumber(item, choice.itemIndex)) return false;
    options.menus.push_back(choice);
    return true;
}

bool AddAnswer(const std::string& text, HostOptions& options)
{
    int16_t answer = 0;
    // Buttons are numbered 1 to 3, so "0" and "4" are refused like text that is no number.
    if (!ToNumber(text, answer) || answer < 1 || answer > 3) return false;
    options.answers.push_back(answer);
    return true;
}

bool AddRefusal(const std::string& list, const std::string& code, HostOptions& options)
{
    Refusal refusal;
    // Set before the parsing, so it stands when no code is given. A code that is given must be a
    // number other than 0.
    refusal.code = static_cast<int32_t>(0x81060001);  // the host's general error
    if (!ToNumber(list, refusal.menuId)) return false;
    if (!code.empty() && (!ToNumber(code, refusal.code) || refusal.code == 0)) return false;
    options.refusedMenus.push_back(refusal);
    return true;
}

}  // namespace

// Appends to the same lists as the command line does, so the entries of a script take their place
// among the options around it: "--menu 1:1 --script FILE --menu 1:2" chooses the file's commands
// between the two. When a line fails, the entries of the lines before it stay in `options`.
bool ReadScript(const std::string& path, HostOptions& options, std::string& error)
{
    std::error_code code;
    // When the size cannot be read, file_size returns the largest uintmax_t value, which is above
    // the limit, so that case is refused as well.
    if (!std::filesystem::is_regular_file(path, code) || std::filesystem::file_size(path, code) > kMaxScriptSize) {
        error = "script " + path + " is not a readable file of at most 1 MiB";
        return false;
    }
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string command, first, second, extra;
        // Four words are enough to judge the host's own commands: the longest has two arguments,
        // and anything in `extra` means there are too many. The commands that take free text work
        // on `line` instead.
        words >> command >> first >> second >> extra;
        // Extraction skips leading blanks, so an indented "#" line is a comment too.
        if (command.empty() || command[0] == '#') continue;
        if (command == "pick") {
            // The item text is the rest of the line and may hold blanks.
            const size_t start = line.find_first_not_of(" \t", line.find("pick") + 4);
            // "pick  Save as" stores "Save as"; blanks at the end of the line are kept. A bare
            // "pick" stores an empty text, the answer that dismisses the menu.
            options.picks.push_back(start == std::string::npos ? std::string() : line.substr(start));
            continue;
        }
        // The host's own three commands are kept away from the user-action parser, so they are
        // read below and cannot be taken for an action. A line the parser refuses falls through to
        // the failure below, which adds whatever reason it left in `error`.
        if (dg::UserAction action; command != "menu" && command != "answer" && command != "refuse-menu" &&
                                   dg::ParseUserAction(line.substr(line.find_first_not_of(" \t")), action, error)) {
            // The position is the number of menu commands collected so far, those from earlier
            // options included. In a script run by itself, "menu", "click", "menu" gives the click
            // position 1, and an action before any menu line gets 0.
            options.userActions.push_back({options.menus.size(), action});
            continue;
        }
        bool ok = extra.empty();
        if (command == "menu")
            ok = ok && AddMenu(first, second, options);
        else if (command == "answer")
            ok = ok && second.empty() && AddAnswer(first, options);
        else if (command == "refuse-menu")
            ok = ok && AddRefusal(first, second, options);
        else
            ok = false;
        // For a third line "menu 5" in run.txt, whose item is missing, the message reads:
        // run.txt:3: cannot read "menu 5".
        if (!ok) {
            error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"" +
                    (error.empty() ? std::string() : " (" + error + ")");
            return false;
        }
    }
    return true;
}

// Works through the arguments from left to right: single-valued options overwrite an earlier
// value, repeatable ones append. The check for an add-on and the default folders come after the
// loop, so they see the complete command line whatever its order.
bool ParseOptions(int argc, char** argv, HostOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Returns before the add-on check and the folder defaults, so the caller must look at
        // `help` before using any other field.
        if (option == "--help") {
            options.help = true;
            return true;
        }
        if (option == "--menus") {
            options.showMenus = true;
            continue;
        }
        if (option == "--no-project") {
            options.noProject = true;
            continue;
        }
        if (option == "--interactive") {
            options.interactive = true;
            continue;
        }
        // Whatever does not begin with two dashes is the add-on library, a word with a single dash
        // included. Option values do not get here, because the loop steps over them below.
        if (option.compare(0, 2, "--") != 0) {
            if (!options.addOn.empty()) {
                error = "more than one add-on given";
                return false;
            }
            options.addOn = option;
            continue;
        }
        // From here on an option takes a value, so a new flag without one has to be handled above
        // this test.
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even when it begins with "--" or is empty; an
        // empty --pick is a valid answer.
        const std::string value = argv[++i];
        std::string first, second;
        bool ok = true;
        if (option == "--work")
            options.work = value;
        else if (option == "--documents")
            options.documents = value;
        else if (option == "--library")
            options.library = value;
        else if (option == "--install")
            options.install = value;
        else if (option == "--menu")
            ok = ParsePair(value, first, second) && AddMenu(first, second, options);
        else if (option == "--answer")
            ok = AddAnswer(value, options);
        else if (option == "--pick")
            options.picks.push_back(value);
        else if (option == "--refuse-menu")
            ok = ParsePair(value, first, second) && AddRefusal(first, second, options);
        else if (option == "--app-code")
            ok = ToNumber(value, options.applicationCode);
        else if (option == "--batch-import")
            options.batchImport.push_back(value);
        else if (option == "--evaluate")
            options.evaluate = value;
        else if (option == "--snapshot")
            options.snapshot = value;
        else if (option == "--script") {
            // Returns at once to keep ReadScript's message with its file and line, which the
            // general "bad value" text below would replace.
            if (!ReadScript(value, options, error)) return false;
        } else {
            error = "unknown option " + option;
            return false;
        }
        if (!ok) {
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    // These options act on a loaded add-on, so any one of them rules out running without it.
    // --no-project and --app-code are not counted.
    const bool needsAddOn = options.showMenus || !options.menus.empty() || !options.answers.empty() ||
                            !options.picks.empty() || !options.refusedMenus.empty() || !options.batchImport.empty() ||
                            !options.userActions.empty() || !options.snapshot.empty() || options.interactive;
    // "--evaluate out" alone passes, while "--evaluate out --menus" and an empty command line both
    // fail here.
    if (options.addOn.empty() && (needsAddOn || options.evaluate.empty())) {
        error = "no add-on library given";
        return false;
    }
    const std::filesystem::path work = options.work.empty() ? "tessaline-host" : options.work;
    // Filled in after the loop so that --work counts wherever it stands, and just for folders not
    // named: with "--work w --library parts" the library stays "parts" and the documents go to
    // "w/Documents". The work field itself is left as given, so it stays empty without --work.
    if (options.documents.empty()) options.documents = (work / "Documents").string();
    if (options.library.empty()) options.library = (work / "Library").string();
    if (options.install.empty()) options.install = (work / "Install").string();
    // The log has no option of its own and so follows the working folder.
    options.debugLog = (work / "debug-output.log").string();
    return true;
}

}  // namespace tessaline_host
