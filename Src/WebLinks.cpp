// Web page addresses, unscrambled from the settings where they are used.
#include "Src/WebLinks.h"

#include "Src/HostVersion.h"
#include "Src/SettingsFile.h"
#include "foundation/Shell.h"
#include "foundation/TextTransforms.h"
#include "foundation/Unscramble.h"

namespace WebLinks {

namespace {

// The shell opens whatever it is given, a program or a document as well as a web page; the
// addresses come from the user's settings file, so only a web address reaches it.
bool IsWebAddress(const std::string& address)
{
    const std::string upper = tutil::ToUpper(address);
    for (const std::string scheme : {"HTTP://", "HTTPS://"})
        if (upper.size() > scheme.size() && upper.compare(0, scheme.size(), scheme) == 0) return true;
    return false;
}

void Open(const std::string& address)
{
    if (IsWebAddress(address)) tutil::ShellOpen(address);
}

}  // namespace

void OpenDownloadPage() { Open(tutil::Unscramble(plugin::ReadSettings().downloadPage)); }

void OpenManualPage() { Open(tutil::Unscramble(plugin::ReadSettings().manualPage)); }

std::string DownloadBaseAddress()
{
    const plugin::Settings settings = plugin::ReadSettings();
    return tutil::Unscramble(settings.downloadServer) + "/" + tutil::Unscramble(settings.downloadPageName);
}

std::string VersionDownloadAddress()
{
    return DownloadBaseAddress() + "?command=download&sys=" + "win" +
           "&acVersion=" + std::to_string(plugin::ThisHostVersion().number / 1000);
}

void OpenVersionDownload()
{
    // Without a configured server the base is the bare "/", which names no page.
    const plugin::Settings settings = plugin::ReadSettings();
    if (settings.downloadServer.empty()) return;
    Open(VersionDownloadAddress());
}

}  // namespace WebLinks
