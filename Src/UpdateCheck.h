// The update check: asks the update server over plain HTTP/1.1 which versions of the
// add-on exist, offers the newest one newer than the running (or the skipped) version
// with its change notes, and lets the user skip it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plugin {
class Globals;
}

namespace UpdateCheck {

constexpr const char* kRunningVersion = "3.0.18";
// An answer is a short version list; one larger than this is refused unread.
constexpr size_t kMaxResponseBytes = size_t(1) << 20;

struct Server {
    std::string host, path;
    uint16_t port = 80;
    double timeOutSeconds = 5;  // for the connect, each send and each receive
};
// The server of the settings file, on port 80 with 5-second time-outs.
Server ConfiguredServer();
// Test aid: the server the checks ask from now on; null goes back to the configured one.
void UseServer(const Server* server);

// GET of the path; true only for an answer that starts with "HTTP/1.1 200 OK\r\n", which
// `response` then holds whole. A receive that times out ends the reading as a close does.
bool HttpGet(uint16_t port, const std::string& host, const std::string& path, std::string& response,
             double timeOutSeconds);

// The newest version newer than the running version (or than the skipped one, when that
// is newer still) from a whole answer, and the change text from its version line down to
// the first version that is not newer; both empty when none is offered. With `onlyMain`
// a version of the running major number is not offered.
void ParseNewerVersions(const std::string& response, const std::string& runningVersion,
                        const std::string& skippedVersion, bool onlyMain, std::string& newestVersion,
                        std::string& changeText);

// HttpGet, then ParseNewerVersions; false only when HttpGet fails.
bool FetchNewerVersions(uint16_t port, const std::string& host, const std::string& path,
                        const std::string& runningVersion, const std::string& skippedVersion, bool onlyMain,
                        std::string& newestVersion, std::string& changeText, double timeOutSeconds);

// The check with its dialogs; UI thread. The interactive one (asked for by the user)
// waits for the server and reports every outcome. The automatic one does nothing when
// the preferences switch it off or no server is configured; otherwise it asks the server
// on a worker thread and shows a newer version on the UI thread once the answer is in
// (a thread timer of the UI thread's message loop looks for it), and nothing else; the
// global state object must outlive it. One automatic check runs at a time.
void CheckForUpdates(plugin::Globals& globals, bool interactive);
// True from the start of an automatic check until its outcome was shown. Any thread.
bool AutomaticCheckPending();

}  // namespace UpdateCheck
