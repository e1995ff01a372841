// tessaline_host: plays the host application on Linux. It loads an add-on build by path
// from an installation folder with the GDL extension module beside it, hands it the stand-in host's function table,
// runs its entry points in the host's order, chooses menu commands as a user would, answers and prints its alerts and
// context menus, and stops it. The terminal gets what a person needs: failures with their reasons, alerts, drawn parts'
// summaries, and on request what the add-on registered; the add-on's debug output goes to a log file. Without an
// add-on it only draws a library, as the host draws parts whose add-on is not installed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Src/MenuTable.h"
#include "platform/dg/DGAlert.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGWindowed.h"
#include "platform/host/AddOnEntry.h"
#include "platform/host/ModuleLibrary.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostOpenDialog.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/HostProjectInfo.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/ProjectAttributes.h"
#include "platform/standin/ResourceFile.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tools/host/DebugOutput.h"
#include "tools/host/GdlExtensionModule.h"
#include "tools/host/HostMenuWindow.h"
#include "tools/host/HostOptions.h"
#include "tools/host/PartEvaluation.h"

namespace fs = std::filesystem;

namespace {

using host::HostRegistrations;
using host::StandInHost;

const char* AlertKind(int16_t kind)
{
    switch (kind) {
    case DG_ERROR: return "error";
    case DG_WARNING: return "warning";
    case DG_INFORMATION: return "information";
    default: return "alert";
    }
}

// Prints the alerts shown since the last call.
void PrintNewAlerts(size_t& shown)
{
    const std::vector<host::AlertRecord> alerts = StandInHost::Get().Alerts();
    for (; shown < alerts.size(); ++shown) {
        const host::AlertRecord& alert = alerts[shown];
        std::printf("alert (%s) \"%s\"\n", AlertKind(alert.kind), alert.title.c_str());
        std::printf("    %s\n", alert.largeText.c_str());
        if (!alert.smallText.empty()) std::printf("    %s\n", alert.smallText.c_str());
        std::printf("    buttons:");
        for (const std::string& button : alert.buttons)
            if (!button.empty()) std::printf(" [%s]", button.c_str());
        std::printf("\n");
    }
}

// Prints the session report's lines written since the last call.
void PrintNewReportLines(size_t& shown)
{
    const std::vector<std::string> lines = StandInHost::Get().ReportLines();
    for (; shown < lines.size(); ++shown) std::printf("report: %s\n", lines[shown].c_str());
}

// Prints the context menus shown since the last call, with what was picked.
void PrintNewContextMenus(size_t& shown, size_t& picksUsed, const std::vector<std::string>& picks)
{
    const std::vector<host::ContextMenuRecord> menus = host::HostContextMenus::Get().Shown();
    for (; shown < menus.size(); ++shown) {
        std::printf("context menu at (%d, %d)\n", menus[shown].x, menus[shown].y);
        for (const std::string& line : menus[shown].lines) std::printf("    %s\n", line.c_str());
        const std::string pick = picksUsed < picks.size() ? picks[picksUsed++] : std::string();
        std::printf(pick.empty() ? "    dismissed\n" : "    picked \"%s\"\n", pick.c_str());
    }
}

std::string ElemTypeText(const host::ElemTypeRecord& type)
{
    return std::string(type.asRecord ? "element type record" : "element type") + " " + std::to_string(type.typeID) +
           "/" + std::to_string(type.variationID);
}

void PrintMenus()
{
    const HostRegistrations& registrations = HostRegistrations::Get();
    std::printf("menus:\n");
    for (const host::MenuRecord& menu : registrations.Menus()) {
        const size_t first = host::FirstItemText(menu);
        std::printf("  %d \"%s\" (prompts %d, position %d, flags %d)\n", menu.menuId,
                    first > 0 ? tessaline_host::ShownMenuText(menu.texts[0]).c_str() : "", menu.promptId, menu.position,
                    menu.flags);
        if (first == 2) std::printf("    > \"%s\"\n", tessaline_host::ShownMenuText(menu.texts[1]).c_str());
        for (int32_t item = 1; item <= host::ItemCount(menu); ++item) {
            const size_t index = first + static_cast<size_t>(item) - 1;
            const bool checked = registrations.ItemFlags(menu.menuId, item) & API_MenuItemChecked;
            const std::string prompt = index < menu.prompts.size() ? menu.prompts[index] : std::string();
            std::printf("    %d %s \"%s\"  - %s\n", item, checked ? "[x]" : "[ ]",
                        tessaline_host::ShownMenuText(menu.texts[index]).c_str(), prompt.c_str());
        }
    }
}

void PrintRegistrations()
{
    const HostRegistrations& registrations = HostRegistrations::Get();
    std::printf("menu handlers:");
    for (int16_t id : registrations.HandlerMenus()) std::printf(" %d", id);
    std::printf("\npalettes:\n");
    for (const host::PaletteRecord& palette : registrations.Palettes())
        std::printf("  %d %s (flags %u)\n", palette.referenceID, palette.guidText.c_str(), palette.flags);
    std::printf("panels:\n");
    for (const host::PanelRecord& panel : registrations.Panels())
        std::printf("  %s: reference %d, %s, icon %d, title %d, page %d, grow %d%s\n",
                    panel.infoBox ? "info box" : "settings", panel.refCon, ElemTypeText(panel.type).c_str(),
                    panel.iconId, panel.titleStrId, panel.pageId, panel.growType,
                    panel.visibleByDefault ? ", visible" : "");
    for (const host::ElemTypeRecord& type : registrations.SupportedElemTypes())
        std::printf("follows %s\n", ElemTypeText(type).c_str());
}

// Prints a failed step with the host's error code; a step that succeeded prints nothing.
bool Report(const std::string& step, GSErrCode result)
{
    if (result != NoError) std::printf("%s: 0x%08X\n", step.c_str(), static_cast<uint32_t>(result));
    return result == NoError;
}

// A chosen command as the user sees it: its list, item and text.
std::string CommandText(const tessaline_host::MenuChoice& choice)
{
    std::string text = "menu " + std::to_string(choice.menuId) + " item " + std::to_string(choice.itemIndex);
    for (const host::MenuRecord& menu : HostRegistrations::Get().Menus()) {
        const size_t index = host::FirstItemText(menu) + static_cast<size_t>(choice.itemIndex) - 1;
        if (menu.menuId == choice.menuId && choice.itemIndex >= 1 && choice.itemIndex <= host::ItemCount(menu))
            text += " \"" + tessaline_host::ShownMenuText(menu.texts[index]) + "\"";
    }
    return text;
}

// Copies the add-on with what lies beside it in its installation (its resource file, the
// GDL extension modules, the "plugins" and "assets" folders) into the installation
// folder, as an installer would, and answers the installed library's path.
bool Install(const tessaline_host::HostOptions& options, std::string& installed, std::string& error)
{
    std::error_code code;
    const fs::path source = fs::absolute(options.addOn, code);
    if (!fs::is_regular_file(source, code)) {
        error = "add-on " + options.addOn + " not found";
        return false;
    }
    const fs::path folder = fs::absolute(options.install, code);
    fs::create_directories(folder, code);
    const fs::path target = folder / source.filename();
    installed = target.string();
    if (fs::equivalent(source, target, code)) return true;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot copy the add-on to " + target.string() + ": " + code.message();
        return false;
    }
    const fs::path resources = host::ResourceFileOf(source.string());
    if (fs::is_regular_file(resources, code))
        fs::copy_file(resources, host::ResourceFileOf(target.string()), fs::copy_options::overwrite_existing, code);
    for (const fs::directory_entry& entry : fs::directory_iterator(source.parent_path(), code)) {
        const fs::path name = entry.path().filename();
        const bool extension = entry.is_regular_file(code) && name.extension() == ".gdx";
        const bool installationFolder = entry.is_directory(code) && (name == "plugins" || name == "assets");
        if (!extension && !installationFolder) continue;
        fs::copy(entry.path(), folder / name, fs::copy_options::overwrite_existing | fs::copy_options::recursive, code);
        if (code) {
            error = "cannot copy " + entry.path().string() + " to " + folder.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

// Draws the library with no add-on loaded. The host still loads the GDL extension module
// of its installation, when there is one; it finds no add-on to reach, so the scripts'
// OPEN fails and each part draws its own fallback.
int EvaluateWithoutAddOn(const tessaline_host::HostOptions& options, const fs::path& library)
{
    StandInHost& standIn = StandInHost::Get();
    standIn.Install();
    standIn.SetLibraryFolder(library.string());
    std::error_code code;
    tessaline_host::GdlExtensionModule extension;
    std::string missing;
    if (extension.LoadNewest(fs::absolute(options.install, code).string(), missing))
        std::printf("no add-on loaded; loaded the GDL extension module %s\n", extension.Path().c_str());
    else
        std::printf("no add-on loaded; %s\n", missing.c_str());
    const bool ok =
        tessaline_host::EvaluateLibraryParts(extension.Functions(), fs::absolute(options.evaluate, code).string());
    size_t reportLinesShown = 0;
    PrintNewReportLines(reportLinesShown);
    std::printf(ok ? "stopped cleanly\n" : "stopped; the library could not be drawn\n");
    return ok ? 0 : 1;
}

}  // namespace

namespace {

// The snapshots: a folder and the number of the last step.
struct Snapshots {
    std::string folder;
    int32_t step = 0;
    bool failed = false;
};

Snapshots& SnapshotState()
{
    static Snapshots snapshots;
    return snapshots;
}

void TakeSnapshots()
{
    Snapshots& snapshots = SnapshotState();
    if (snapshots.folder.empty() || snapshots.failed) return;
    std::vector<std::string> written;
    std::string error;
    if (!dg::WriteSnapshots(snapshots.folder, ++snapshots.step, written, error)) {
        std::fprintf(tessaline_host::TerminalErrors(), "tessaline_host: %s\n", error.c_str());
        snapshots.failed = true;
    }
    for (const std::string& file : written) std::printf("snapshot %s\n", file.c_str());
}

void SnapshotAfterAction(const dg::UserAction&) { TakeSnapshots(); }

// Queues the script's user actions that follow the given number of menu commands.
void QueueUserActions(const std::vector<tessaline_host::ScriptedAction>& actions, size_t afterMenus)
{
    for (const tessaline_host::ScriptedAction& scripted : actions)
        if (scripted.afterMenus == afterMenus) dg::QueueUserAction(scripted.action);
}

// What the terminal has shown so far.
struct Shown {
    size_t alerts = 0, menus = 0, picksUsed = 0, reportLines = 0;
};

void PrintNews(const tessaline_host::HostOptions& options, Shown& shown)
{
    PrintNewContextMenus(shown.menus, shown.picksUsed, options.picks);
    PrintNewAlerts(shown.alerts);
    PrintNewReportLines(shown.reportLines);
}

// Chooses the command as the user does and names it, with its result when it failed.
bool ChooseCommand(const tessaline_host::MenuChoice& choice, const tessaline_host::HostOptions& options, Shown& shown)
{
    const std::string command = CommandText(choice);
    const GSErrCode result = HostRegistrations::Get().Choose(choice.menuId, choice.itemIndex);
    dg::RunUserActions();  // what the command's own dialogs left goes to the palettes
    TakeSnapshots();
    if (result == NoError) std::printf("chose %s\n", command.c_str());
    const bool ok = Report(command, result);
    PrintNews(options, shown);
    return ok;
}

// A person uses the add-on's windows until they close the host's menu window.
bool RunInteractively(const tessaline_host::HostOptions& options, Shown& shown)
{
    std::printf("interactive: the window \"Tessaline Host\" lists the menus; closing it stops the host\n");
    std::fflush(stdout);
    tessaline_host::HostMenuWindow menus;
    bool ok = true;
    while (menus.IsOpen()) {
        dg::WaitForPerson();
        dg::SendIdleToAll();
        tessaline_host::MenuChoice choice;
        while (menus.TakeChoice(choice)) ok = ChooseCommand(choice, options, shown) && ok;
        PrintNews(options, shown);
        std::fflush(stdout);
    }
    dg::StopWindowedMode();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    tessaline_host::HostOptions options;
    std::string error;
    if (!tessaline_host::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tessaline_host: %s\n%s", error.c_str(), tessaline_host::kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s", tessaline_host::kUsage);
        return 0;
    }
    if (options.interactive && !dg::StartWindowedMode()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "tessaline_host: --interactive needs an X display, and %s\n",
                     display && *display ? (std::string("the display \"") + display + "\" cannot be opened").c_str()
                                         : "DISPLAY is not set");
        return 2;
    }
    std::error_code code;
    const fs::path documents = fs::absolute(options.documents, code);
    const fs::path library = fs::absolute(options.library, code);
    const fs::path debugLog = fs::absolute(options.debugLog, code);
    fs::create_directories(documents, code);
    fs::create_directories(library, code);
    fs::create_directories(debugLog.parent_path(), code);
    // The add-on finds the user's Documents folder through the environment.
    setenv("TSL_DOCUMENTS_FOLDER", documents.c_str(), 1);
    if (options.addOn.empty()) return EvaluateWithoutAddOn(options, library);

    std::string installed;
    if (!Install(options, installed, error)) {
        std::fprintf(stderr, "tessaline_host: %s\n", error.c_str());
        return 2;
    }
    host::ResourceFile resources;
    if (!resources.Read(host::ResourceFileOf(installed), error)) {
        std::fprintf(stderr, "tessaline_host: %s\n", error.c_str());
        return 2;
    }
    if (!tessaline_host::SendDebugOutputTo(debugLog.string(), error)) {
        std::fprintf(stderr, "tessaline_host: %s\n", error.c_str());
        return 2;
    }
    FILE* terminal = tessaline_host::TerminalErrors();

    StandInHost& standIn = StandInHost::Get();
    HostRegistrations& registrations = HostRegistrations::Get();
    standIn.Install();
    registrations.Install();
    registrations.SetResources(resources);
    standIn.SetLibraryFolder(library.string());
    // The library folder is also the project's embedded library, where parts are saved.
    host::HostProject& project = host::HostProject::Get();
    project.libraries.push_back({IO::Location(GS::UniString::FromUtf8(library.string()))});
    project.embeddedLibrary = 0;
    // Like a new project of the host, it has pens, fills and materials.
    host::AddNewProjectAttributes(project);
    if (!options.snapshot.empty()) {
        const fs::path folder = fs::absolute(options.snapshot, code);
        fs::create_directories(folder, code);
        if (!fs::is_directory(folder, code)) {
            std::fprintf(stderr, "tessaline_host: cannot make the snapshot folder %s\n", folder.c_str());
            return 2;
        }
        SnapshotState().folder = folder.string();
        dg::SetActionObserver(&SnapshotAfterAction);
    }
    host::HostProjectInfo::Get().SetProjectOpen(!options.noProject);
    for (int16_t answer : options.answers) standIn.QueueAlertAnswer(answer);
    for (const std::string& pick : options.picks) host::HostContextMenus::Get().QueueChoice(pick);
    for (const tessaline_host::Refusal& refusal : options.refusedMenus)
        registrations.RefuseMenu(refusal.menuId, refusal.code);

    host::Module* module = host::LoadModule(installed);
    if (!module) {
        std::fprintf(terminal, "tessaline_host: cannot load %s\n", installed.c_str());
        return 2;
    }
    auto getExported =
        reinterpret_cast<GetExportedFuncAddrsProc>(host::ModuleFunction(module, GetExportedFuncAddrsName));
    auto setImported =
        reinterpret_cast<SetImportedFuncAddrsProc>(host::ModuleFunction(module, SetImportedFuncAddrsName));
    API_ExportedFuncs exported{};
    if (!getExported || !setImported || getExported(1, reinterpret_cast<GSPtr>(&exported)) != NoError ||
        !exported.checkEnvironment || !exported.registerInterface || !exported.initialize || !exported.freeData) {
        std::fprintf(terminal, "tessaline_host: %s is not an add-on\n", installed.c_str());
        host::FreeModule(module);
        return 2;
    }
    std::printf("loaded %s (interface 0x%X, host version %d); its debug output goes to %s\n", installed.c_str(),
                exported.interfaceWord, exported.hostVersion, debugLog.c_str());
    setImported(1, &HostFunctions());
    // The host loads its GDL extensions itself; the add-on's build sits beside its own.
    tessaline_host::GdlExtensionModule gdlExtension;
    std::string extensionError;
    const bool extensionLoaded =
        gdlExtension.Load(fs::path(installed).parent_path().string(), exported.hostVersion / 1000, extensionError);

    Shown shown;
    bool ok = true;
    API_EnvirParams envir;
    envir.applicationCode = options.applicationCode;
    const int32_t kind = exported.checkEnvironment(&envir);
    PrintNewAlerts(shown.alerts);
    if (kind == APIAddon_DontRegister) {
        std::printf("the add-on does not load in this host (CheckEnvironment: %d)\n", kind);
    } else {
        ok = Report("RegisterInterface", exported.registerInterface()) && ok;
        PrintNewAlerts(shown.alerts);
        ok = Report("Initialize", exported.initialize()) && ok;
        PrintNewAlerts(shown.alerts);
        if (options.showMenus) {
            std::printf("CheckEnvironment: %d\n  name: %s\n  description: %s\n", kind, envir.addOnName.c_str(),
                        envir.addOnDescription.c_str());
            PrintMenus();
            PrintRegistrations();
        }
        if (!options.batchImport.empty()) {
            std::vector<std::string> chosen;
            for (const std::string& file : options.batchImport)
                chosen.push_back(win::FromHostPath(fs::absolute(file, code).string()));
            host::HostOpenDialog::Get().QueueChoice(chosen);
            options.menus.insert(options.menus.begin(), tessaline_host::MenuChoice{plugin::kBatchImportMenu, 1});
            for (tessaline_host::ScriptedAction& scripted : options.userActions)
                if (scripted.afterMenus > 0) ++scripted.afterMenus;
        }
        QueueUserActions(options.userActions, 0);
        dg::RunUserActions();
        for (size_t index = 0; index < options.menus.size(); ++index) {
            QueueUserActions(options.userActions, index + 1);
            ok = ChooseCommand(options.menus[index], options, shown) && ok;
        }
        if (options.interactive) ok = RunInteractively(options, shown) && ok;
        if (!options.evaluate.empty() && !extensionLoaded) {
            std::printf("evaluation: %s\n", extensionError.c_str());
            ok = false;
        } else if (!options.evaluate.empty()) {
            ok = tessaline_host::EvaluateLibraryParts(gdlExtension.Functions(),
                                                      fs::absolute(options.evaluate, code).string()) &&
                 ok;
            PrintNewAlerts(shown.alerts);
            PrintNewReportLines(shown.reportLines);
        }
        ok = !SnapshotState().failed && ok;
        ok = Report("FreeData", exported.freeData()) && ok;
        PrintNewAlerts(shown.alerts);
    }
    host::FreeModule(module);
    const size_t palettesLeft = registrations.Palettes().size();
    if (options.showMenus || palettesLeft > 0) std::printf("unloaded; palettes left registered: %zu\n", palettesLeft);
    std::printf(ok ? "stopped cleanly\n" : "stopped; an entry point or command failed\n");
    return ok ? 0 : 1;
}
