// The update client, the parsing of the server's version list and the check's dialogs.
#include "Src/UpdateCheck.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/Globals.h"
#include "Src/PageUpdate.h"
#include "Src/ScopedCriticalSection.h"
#include "Src/SettingsFile.h"
#include "foundation/StringSplit.h"
#include "foundation/Unscramble.h"
#include "foundation/VersionText.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinSockets.h"
#include "vulkan/scene/DeviceLock.h"

namespace UpdateCheck {

namespace {

// Fetches a version list over a plain socket, picks the newest version to offer and shows the
// result in a dialog. CheckForUpdates is the entry: an interactive check runs Ask and Show in turn
// on the calling thread, while an automatic one runs Ask on a worker. The worker leaves its
// outcome in the single AutomaticCheck object, under its mutex, and a timer on the starting thread
// collects it and calls Show. The worker touches neither the global state nor the dialogs.
constexpr const char* kStatusLine = "HTTP/1.1 200 OK\r\n";
// The 15 visible characters plus CR and LF, without the terminating null.
constexpr size_t kStatusLineLength = 17;
constexpr int kReceiveChunk = 65534;
constexpr const char* kCheckTitle = "Tessaline - Check for Updates";
// The dialog's third button, "Skip This Update", counted from 1.
constexpr int16_t kSkipButton = 3;
constexpr int16_t kGrowBoth = 3;  // the dialog grows in width and height
constexpr win::UINT kPollMilliseconds = 50;

// Windows sockets are started once for the library's lifetime, before any check.
struct SocketStartUp {
    SocketStartUp()
    {
        win::WSADATA data;
        win::WSAStartup(win::MAKEWORD(2, 2), &data);
    }
    ~SocketStartUp() { win::WSACleanup(); }
};
const SocketStartUp socketStartUp;

// Empty means that the configured server is asked.
std::optional<Server>& ServerOverride()
{
    static std::optional<Server> server;
    return server;
}

Server CurrentServer() { return ServerOverride() ? *ServerOverride() : ConfiguredServer(); }

win::DWORD Milliseconds(double seconds)
{
    // Written as a negated comparison so that NaN lands here along with zero and negative values.
    // They become 1 ms because a socket time-out of 0 means waiting without limit. Otherwise 5
    // seconds give 5000, and anything above an hour is cut to 3600000.
    if (!(seconds > 0)) return 1;
    return static_cast<win::DWORD>(std::lround(std::fmin(seconds, 3600.0) * 1000.0));
}

// A connect that gives up after the time-out, so that an address that drops packets
// cannot hold the caller for the system's long connect time-out.
bool ConnectWithin(win::SOCKET socket, const win::SOCKADDR_IN& address, win::DWORD milliseconds)
{
    // In non-blocking mode connect returns at once with WSAEWOULDBLOCK and the wait moves to
    // WSAPoll, which takes a time limit. The failure returns leave the socket open; the caller
    // closes it.
    unsigned long nonBlocking = 1;
    if (win::ioctlsocket(socket, win::FIONBIO, &nonBlocking) != 0) return false;
    const auto* target = reinterpret_cast<const win::SOCKADDR*>(&address);
    if (win::connect(socket, target, sizeof address) != 0) {
        if (win::WSAGetLastError() != win::WSAEWOULDBLOCK) return false;
        win::WSAPOLLFD poll{static_cast<int>(socket), POLLOUT, 0};
        if (win::WSAPoll(&poll, 1, static_cast<int>(milliseconds)) != 1) return false;
        // A ready socket only says that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        int length = sizeof error;
        if (win::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0)
            return false;
    }
    // Blocking mode must come back, since the later send and recv calls are meant to wait up to
    // their own time-outs.
    unsigned long blocking = 0;
    return win::ioctlsocket(socket, win::FIONBIO, &blocking) == 0;
}

bool ResolveIPv4(const std::string& host, uint16_t port, win::SOCKADDR_IN& address)
{
    win::ADDRINFOA hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    win::ADDRINFOA* found = nullptr;
    if (win::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    // The hints admit IPv4 only, so the cast fits. The first address is copied out before the list
    // is freed, and the port is filled in afterwards because no service was passed to getaddrinfo.
    address = *reinterpret_cast<const win::SOCKADDR_IN*>(found->ai_addr);
    win::freeaddrinfo(found);
    address.sin_port = htons(port);
    return true;
}

// For connected sockets; one whose connect failed is closed without the shutdown.
void Close(win::SOCKET socket)
{
    win::shutdown(socket, win::SD_BOTH);
    win::closesocket(socket);
}

// The leading "."-part, which is the major number of a version text.
std::string MajorPart(const std::string& version) { return version.substr(0, version.find('.')); }

// The version of a "Version <version> ..." line; empty for any other line.
std::string LineVersion(const std::string& line)
{
    if (line.rfind("Version ", 0) != 0) return {};
    const std::vector<std::string> parts = tutil::Split(line, " ", false);
    // A change note may also begin with "Version "; it counts as an entry only when its second
    // word is a version text.
    if (parts.size() < 2 || !tutil::IsVersionText(parts[1])) return {};
    return parts[1];
}

// `answered` false means that the request failed; `answered` true with an empty newestVersion
// means that there is nothing to offer. The port is kept for the connection error's text.
struct Outcome {
    bool answered = false;
    std::string newestVersion, changeText;
    float seconds = 0;
    uint16_t port = 80;
};

// Blocks until the server has answered or failed. Everything it needs comes in as arguments, so it
// can run on the worker without reading the global state.
Outcome Ask(const Server& server, const std::string& skippedVersion, bool onlyMain)
{
    Outcome outcome;
    outcome.port = server.port;
    const auto start = std::chrono::steady_clock::now();
    outcome.answered = FetchNewerVersions(server.port, server.host, server.path, kRunningVersion, skippedVersion,
                                          onlyMain, outcome.newestVersion, outcome.changeText, server.timeOutSeconds);
    outcome.seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

void Show(plugin::Globals& globals, const Outcome& outcome, bool interactive)
{
    {
        // The view's developer panel reads the sum while drawing, under the device lock.
        ScopedCriticalSection hold(&tgl::DeviceLock());
        globals.updateCheckSeconds += outcome.seconds;
    }
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    if (outcome.answered && !outcome.newestVersion.empty()) {
        auto page = std::make_unique<ui::PageUpdate>("update", kCheckTitle, outcome.newestVersion, outcome.changeText);
        const int16_t result =
            archiCad::ui::UIDialog::OpenModal(std::move(page), 0, 0, "OK", "Cancel", "Skip This Update", "", kGrowBoth);
        // Only the skip button is remembered; after OK or Cancel the same version is offered again
        // at the next check.
        if (result == kSkipButton) globals.lastSkippedUpdate = outcome.newestVersion;
    } else if (!interactive) {
        return;
    } else if (outcome.answered) {
        context.AlertType3(kCheckTitle, "Your Tessaline version is up-to-date", "", "OK");
    } else {
        context.AlertType1(
            "Tessaline - Connection Error", "Tessaline was not able to connect to the Update Server.",
            "Maybe TCP port " + std::to_string(outcome.port) + " (our communication port) is blocked by a Firewall.",
            "OK");
    }
}

// The automatic check's worker and its outcome, handed to the UI thread's timer.
struct AutomaticCheck {
    std::mutex mutex;
    std::thread worker;
    bool pending = false;   // started and not shown yet
    bool finished = false;  // the worker's outcome is in
    Outcome outcome;
    plugin::Globals* globals = nullptr;  // whose check it is
    win::UINT_PTR timer = 0;

    // At unload (on the UI thread, which owns the timer) nothing of the check may outlive
    // the library: the timer goes and the worker's last wait for the server is awaited.
    ~AutomaticCheck()
    {
        if (timer != 0) win::KillTimer(nullptr, timer);
        if (worker.joinable()) worker.join();
    }
};

// A timer callback receives no pointer of its own, so the callback and the worker both reach the
// check through this function.
AutomaticCheck& Automatic()
{
    static AutomaticCheck check;
    return check;
}

void ShowAutomaticOutcome(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    AutomaticCheck& check = Automatic();
    Outcome outcome;
    plugin::Globals* globals = nullptr;
    {
        std::lock_guard lock(check.mutex);
        // The server has not answered yet; the timer stays and looks again 50 ms later.
        if (!check.finished) return;
        globals = check.globals;
        // The timer must go and `finished` be cleared before Show, because the modal dialog runs a
        // message loop that could call this function again while it is open.
        win::KillTimer(nullptr, check.timer);
        check.timer = 0;
        check.finished = false;
        outcome = std::move(check.outcome);
    }
    // The worker is about to end, as setting `finished` was its last step. Without the join,
    // assigning the next check's thread to `worker` would terminate the program.
    check.worker.join();
    // Shown without the mutex, so that AutomaticCheckPending does not block for as long as the
    // dialog is open. `pending` stays true until then and keeps a second check from starting.
    Show(*globals, outcome, false);
    std::lock_guard lock(check.mutex);
    check.pending = false;
}

void StartAutomaticCheck(plugin::Globals& globals, const Server& server, bool onlyMain)
{
    AutomaticCheck& check = Automatic();
    std::lock_guard lock(check.mutex);
    if (check.pending) return;
    check.globals = &globals;
    const std::string skippedVersion = globals.lastSkippedUpdate;
    // With no window given, the timer belongs to the calling thread, whose message loop runs the
    // callback. It is set before the worker starts, so a failure here leaves nothing to undo.
    check.timer = win::SetTimer(nullptr, 0, kPollMilliseconds, &ShowAutomaticOutcome);
    if (check.timer == 0) return;  // no message loop to show an outcome on
    check.pending = true;
    check.worker = std::thread([server, skippedVersion, onlyMain] {
        // Asked before the mutex is taken, so the timer callback never waits for the network.
        Outcome outcome = Ask(server, skippedVersion, onlyMain);
        AutomaticCheck& self = Automatic();
        std::lock_guard hold(self.mutex);
        self.outcome = std::move(outcome);
        self.finished = true;
    });
}

}  // namespace

Server ConfiguredServer()
{
    const plugin::Settings settings = plugin::ReadSettings();
    Server server;
    server.host = tutil::Unscramble(settings.updateServerHost);
    server.path = tutil::Unscramble(settings.updateServerPath);
    return server;
}

void UseServer(const Server* server)
{
    // The server is copied, so the caller's object may go away afterwards.
    if (server)
        ServerOverride() = *server;
    else
        ServerOverride().reset();
}

bool HttpGet(uint16_t port, const std::string& host, const std::string& path, std::string& response,
             double timeOutSeconds)
{
    response.clear();
    win::SOCKADDR_IN address{};
    if (host.empty() || !ResolveIPv4(host, port, address)) return false;
    const win::SOCKET socket = win::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == win::INVALID_SOCKET) return false;
    const win::DWORD milliseconds = Milliseconds(timeOutSeconds);
    if (!ConnectWithin(socket, address, milliseconds)) {
        win::closesocket(socket);
        return false;
    }
    // The limits apply to each call, not to the whole exchange: a server that keeps sending small
    // pieces can take longer than timeOutSeconds in total.
    win::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
    win::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);

    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    // A partly sent request counts as a failure; the rest is not sent again.
    if (win::send(socket, request.data(), static_cast<int>(request.size()), 0) != static_cast<int>(request.size())) {
        Close(socket);
        return false;
    }
    std::string chunk(kReceiveChunk, '\0');
    bool tooLarge = false;
    for (;;) {
        const int received = win::recv(socket, chunk.data(), kReceiveChunk, 0);
        // 0 is the server's close and a negative value an error or a time-out. Either way the
        // bytes received so far are kept, and no length header is compared with them.
        if (received <= 0) break;
        // Tested before appending, so the response never grows past the limit; an answer of
        // exactly kMaxResponseBytes still passes.
        if (response.size() + static_cast<size_t>(received) > kMaxResponseBytes) {
            tooLarge = true;
            break;
        }
        response.append(chunk.data(), static_cast<size_t>(received));
    }
    Close(socket);
    if (tooLarge) {
        response.clear();
        return false;
    }
    // With another status the result is false, yet `response` keeps the text received.
    return response.size() >= kStatusLineLength && response.compare(0, kStatusLineLength, kStatusLine) == 0;
}

void ParseNewerVersions(const std::string& response, const std::string& runningVersion,
                        const std::string& skippedVersion, bool onlyMain, std::string& newestVersion,
                        std::string& changeText)
{
    newestVersion.clear();
    changeText.clear();
    const std::string runningMajor = MajorPart(runningVersion);
    // A skipped version counts only while it is newer than the running one. Running 3.0.18 with
    // 3.1.0 skipped makes 3.1.0 the base, so 3.2.0 is offered and 3.1.0 ends the list; a skipped
    // 3.0.17 is ignored.
    const bool skippedIsNewer = !skippedVersion.empty() && tutil::IsNewerVersion(runningVersion, skippedVersion);
    const std::string& base = skippedIsNewer ? skippedVersion : runningVersion;

    bool body = false;
    for (const std::string& piece : tutil::Split(response, "\n", false)) {
        // Trimming also removes the CR of each line end, without which the blank line after the
        // headers would not be empty.
        const std::string line = tutil::Trim(piece);
        if (!body) {
            // The status line and the headers are not read; the blank line ends them.
            body = line.empty();
            continue;
        }
        const std::string version = LineVersion(line);
        if (!version.empty()) {
            // Newest first: the first version that is not newer ends the list.
            if (!tutil::IsNewerVersion(base, version)) return;
            if (newestVersion.empty()) {
                // Only the newest entry is tested: with 3.0.18 running, 3.1.0 on top ends the
                // search with nothing offered. With 4.0.0 on top, the notes of a 3.1.0 below it
                // are still included.
                if (onlyMain && MajorPart(version) == runningMajor) return;
                newestVersion = version;
            }
        }
        // Body lines above the first version line are dropped.
        if (newestVersion.empty()) continue;
        if (!changeText.empty()) changeText += "\n";
        changeText += line;
    }
}

bool FetchNewerVersions(uint16_t port, const std::string& host, const std::string& path,
                        const std::string& runningVersion, const std::string& skippedVersion, bool onlyMain,
                        std::string& newestVersion, std::string& changeText, double timeOutSeconds)
{
    // Cleared here too, because ParseNewerVersions does not run when the request fails.
    newestVersion.clear();
    changeText.clear();
    std::string response;
    if (!HttpGet(port, host, path, response, timeOutSeconds)) return false;
    ParseNewerVersions(response, runningVersion, skippedVersion, onlyMain, newestVersion, changeText);
    return true;
}

void CheckForUpdates(plugin::Globals& globals, bool interactive)
{
    const Server server = CurrentServer();
    if (interactive) {
        // Every newer version is offered to the user who asks, a skipped one too.
        Show(globals, Ask(server, {}, false), true);
        return;
    }
    // Any other preference value lets the automatic check offer every newer version.
    constexpr int16_t kDisabled = 2, kOnlyMainVersion = 1;
    if (globals.autoCheckUpdate == kDisabled || server.host.empty()) return;
    StartAutomaticCheck(globals, server, globals.autoCheckUpdate == kOnlyMainVersion);
}

bool AutomaticCheckPending()
{
    std::lock_guard lock(Automatic().mutex);
    return Automatic().pending;
}

}  // namespace UpdateCheck
