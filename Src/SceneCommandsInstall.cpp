// The view's scene commands as the shell answers them, on the UI thread.
#include "Src/SceneCommandsInstall.h"

#include "LIB_ArchiCad/InputBox.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "import/FileImport.h"
#include "import/LoaderRegistry.h"
#include "import/SceneDocument.h"
#include "view/SceneCommands.h"
#include "view/ShellFacts.h"

namespace plugin {

// Fills the view's tables of callbacks and facts with lambdas that capture nothing and look up
// Globals when they are called. They can therefore be installed before a scene document or loader
// list exists, and they follow a later change of either. RemoveSceneCommands empties both tables,
// so a fresh start needs both install functions again.
void InstallSceneCommands()
{
    tegl::SceneCommands& commands = tegl::InstalledSceneCommands();
    commands.openModelFile = [] { CmdOpenFile(); };
    commands.askText = [](const std::string& title, const std::string& prompt1, const std::string& prompt2,
                          std::string& text) { return archiCad::ui::AskText(title, prompt1, prompt2, text); };
    commands.askNumber = [](const std::string& title, const std::string& prompt1, const std::string& prompt2,
                            double& number) { return archiCad::ui::AskNumber(title, prompt1, prompt2, number); };
    commands.checkObjectName = [] {
        Globals& globals = Globals::Instance();
        if (globals.sceneDocument) LibraryObjectName::Check(*globals.sceneDocument);
    };
    // A missing loader list and an unknown GUID both give an empty name, so the caller needs no
    // null test.
    commands.loaderName = [](const tutil::Guid& loader) {
        Globals& globals = Globals::Instance();
        const LoaderRecord* record = globals.loaders ? globals.loaders->FindByGuid(loader, "") : nullptr;
        return record ? record->name : std::string();
    };
}

void RemoveSceneCommands()
{
    tegl::InstalledSceneCommands() = {};
    tegl::InstalledShellFacts() = {};
}

void InstallShellFacts(const std::string& pixelTestFolder)
{
    tegl::ShellFacts& facts = tegl::InstalledShellFacts();
    // Without a document the answer is a default SceneCounts, the same type as the real one.
    facts.sceneCounts = [] {
        Globals& globals = Globals::Instance();
        if (!globals.sceneDocument) return tegl::SceneCounts{};
        return tegl::SceneCounts{globals.sceneDocument->EditorSceneCount(), globals.sceneDocument->LibrarySceneCount()};
    };
    // Read on each call, unlike the folder below, which is handed over once at installation.
    facts.updateCheckSeconds = [] { return Globals::Instance().updateCheckSeconds; };
    facts.pixelTestFolder = pixelTestFolder;
}

}  // namespace plugin
