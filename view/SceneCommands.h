// tegl::SceneCommands: what the view's scene widgets ask of the layers above the view, run
// on the UI thread when a widget's posted event comes back there. The shell installs them
// at start; until then each answers as if the user cancelled.
#pragma once

#include <functional>
#include <string>

#include "foundation/Guid.h"

namespace tegl {

struct SceneCommands {
    // The open-file dialog and the import of the chosen model.
    std::function<void()> openModelFile;
    // A modal text box with a title, two prompts and the text to edit; false on Cancel.
    std::function<bool(const std::string& title, const std::string& prompt1, const std::string& prompt2,
                       std::string& text)>
        askText;
    // A modal number box with a title, two prompts and the number to edit; false on Cancel,
    // the number then unchanged.
    std::function<bool(const std::string& title, const std::string& prompt1, const std::string& prompt2,
                       double& number)>
        askNumber;
    // The name of the loader registered under the GUID; empty when there is none.
    std::function<std::string(const tutil::Guid& loader)> loaderName;
    // Drops the characters a file name may not hold from the active scene's name.
    std::function<void()> checkObjectName;
};

// The process's record; the shell fills it, tests set what they need.
SceneCommands& InstalledSceneCommands();

}  // namespace tegl
