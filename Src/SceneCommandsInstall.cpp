// The view's scene commands as the shell answers them, on the UI thread.
#include "Src/SceneCommandsInstall.h"

#include "LIB_ArchiCad/InputBox.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "import/FileImport.h"
#include "import/LoaderRegistry.h"
#include "view/SceneCommands.h"

namespace plugin {

void InstallSceneCommands()
{
    tegl::SceneCommands& commands = tegl::InstalledSceneCommands();
    commands.openModelFile = [] { CmdOpenFile(); };
    commands.askText = [](const std::string& title, const std::string& prompt1, const std::string& prompt2,
                          std::string& text) { return archiCad::ui::AskText(title, prompt1, prompt2, text); };
    commands.checkObjectName = [] {
        Globals& globals = Globals::Instance();
        if (globals.sceneDocument) LibraryObjectName::Check(*globals.sceneDocument);
    };
    commands.loaderName = [](const tutil::Guid& loader) {
        Globals& globals = Globals::Instance();
        const LoaderRecord* record = globals.loaders ? globals.loaders->FindByGuid(loader, "") : nullptr;
        return record ? record->name : std::string();
    };
}

void RemoveSceneCommands() { tegl::InstalledSceneCommands() = {}; }

}  // namespace plugin
