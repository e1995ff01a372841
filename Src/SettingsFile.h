// The add-on's own settings file "Tessaline.<host tag>.SETTINGS" beside the preferences
// in the data folder, in the text object format: the values that are the installer's
// choice rather than the user's. Addresses are held scrambled (tutil::Unscramble) and
// built into plain text only where they are used.
#pragma once

#include <string>

namespace plugin {

struct Settings {
    // The update server's host name and request path.
    std::string updateServerHost, updateServerPath;
    // The download and manual pages, and the server's download base: its base address
    // and the page name, joined by "/".
    std::string downloadPage, manualPage, downloadServer, downloadPageName;
    // A folder holding "assets" and "plugins" that the add-on uses when its own folder
    // holds neither (a developer's checkout); empty: none.
    std::string developmentFolder;
    // A developer's checkout of the add-on's sources, where pages read their user layout
    // files and regenerate their layout headers; empty: pages use their built-in layouts.
    std::string layoutSourceFolder;
    // The folder of SVG icons that the view's pixel test draws; empty: it draws none.
    std::string pixelTestFolder;
};

std::string SettingsPath();
// The defaults (every text empty) for what the file does not hold, or when it is missing.
Settings ReadSettings();
// False when the file could not be written.
bool WriteSettings(const Settings& settings);

}  // namespace plugin
