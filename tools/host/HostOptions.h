// The host program's command line and script file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGScriptedUser.h"

namespace tessaline_host {

struct MenuChoice {
    int16_t menuId = 0;
    int32_t itemIndex = 0;
};

struct Refusal {
    int16_t menuId = 0;
    int32_t code = 0;
};

// A scripted user's action of the script, after so many of its menu commands: the actions
// after command k are queued before it is chosen (so that a modal dialog it opens takes
// them), and what is left is handed to the open palettes after it.
struct ScriptedAction {
    size_t afterMenus = 0;
    dg::UserAction action;
};

struct HostOptions {
    std::string addOn;         // the add-on library to load; empty: only --evaluate, without the add-on
    std::string work;          // the working folder the others default to
    std::string documents;     // the user's Documents folder
    std::string library;       // the folder of library part files
    std::string install;       // the installation folder the add-on is loaded from
    std::string debugLog;      // where the process's standard error goes
    bool help = false;         // print the usage and stop
    bool showMenus = false;    // print the menus and other registrations after start-up
    bool noProject = false;    // the host answers that no project is open
    bool interactive = false;  // a person uses the add-on's windows after the commands
    int32_t applicationCode = 1;
    std::vector<MenuChoice> menus;      // chosen in order after Initialize
    std::vector<int16_t> answers;       // alert answers, taken in order
    std::vector<std::string> picks;     // context-menu answers (item texts), taken in order
    std::vector<Refusal> refusedMenus;  // registrations the host refuses
    std::vector<ScriptedAction> userActions;
    // One PNG per open dialog and palette after each command and each scripted action goes
    // into this folder; empty: no snapshots.
    std::string snapshot;
    // Model files chosen together in the open dialog of "Batch Import...", which is
    // chosen before the menus above.
    std::vector<std::string> batchImport;
    // Evaluate every library part as the GDL engine would and write what was drawn
    // into this folder (OBJ and SVG per part) with a summary; empty: no evaluation.
    std::string evaluate;
};

// False with a message for an unknown option, a bad value or an unreadable script;
// true with `help` set at "--help", whatever follows it.
bool ParseOptions(int argc, char** argv, HostOptions& options, std::string& error);
// Script lines: "menu <list> <item>", "answer <button>", "pick <item text>",
// "refuse-menu <list> [<code>]", and the scripted user's lines (dg::ParseUserAction);
// blank lines and lines starting with "#" are skipped.
bool ReadScript(const std::string& path, HostOptions& options, std::string& error);

extern const char* const kUsage;

}  // namespace tessaline_host
