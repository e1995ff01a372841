// The process's record of the scene commands.
#include "view/SceneCommands.h"

namespace tegl {

SceneCommands& InstalledSceneCommands()
{
    static SceneCommands commands;
    return commands;
}

}  // namespace tegl
