// The maker's web pages, opened in the user's web browser through the shell. Their
// addresses come from the settings file; a page without an address, or with one that is not
// an http or https address, opens nothing.
#pragma once

#include <string>

namespace WebLinks {

void OpenDownloadPage();
void OpenManualPage();
// The update server's download base: its base address, "/" and the download page name.
std::string DownloadBaseAddress();
// The download of the newest version for this build's host version.
std::string VersionDownloadAddress();
void OpenVersionDownload();

}  // namespace WebLinks
