// The stand-in host's answers to the add-on interface.
#include "platform/standin/StandInHost.h"

#include <algorithm>
#include <filesystem>

#include "platform/dg/DGUserAnswers.h"
#include "platform/host/AddOnInterface.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/HostOpenDialog.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/HostProjectInfo.h"
#include "platform/standin/HostProjection.h"
#include "platform/standin/HostRegistrations.h"
#include "platform/standin/LibPartBuilder.h"
#include "platform/standin/LibraryPartFile.h"

namespace host {

namespace {

// Connects an add-on's calls to the objects that play the host and keeps a record of what was
// asked. Install puts the free functions below into the process's function table and the dialog
// manager's answer table, and each of them passes its call to the singleton responsible. Tests set
// the library folder, alert answers and cancel request beforehand, and read back process window
// calls, alerts and report lines afterwards. That state is guarded by `mutex_`. Reset empties it
// between runs but leaves the functions installed until Uninstall.
GSErrCode InterfaceCall(uint32_t code, void* par1, void* par2)
{
    // The first object that claims the code answers it, so the order matters if two should claim
    // the same one. Unclaimed codes end in StandInHost::OnInterface, which passes those it does
    // not know to the registrations.
    if (HostProject::AnswersInterfaceCode(code)) return HostProject::Get().OnInterface(code, par1, par2);
    if (LibPartBuilder::AnswersInterfaceCode(code)) return LibPartBuilder::Get().OnInterface(code, par1, par2);
    if (HostProjection::AnswersInterfaceCode(code)) return HostProjection::Get().OnInterface(code, par1, par2);
    if (HostProjectInfo::AnswersInterfaceCode(code)) return HostProjectInfo::Get().OnInterface(code, par1, par2);
    return StandInHost::Get().OnInterface(code, par1, par2);
}

GSErrCode LibPartSearch(const std::string* name, int32_t* libInd)
{
    if (!name || !libInd) return APIERR_BADPARS;
    const std::vector<std::string> names = StandInHost::Get().LibraryPartNames();
    // Indexes count from 1 in the sorted list, so a name at position 2 gets index 3. If several
    // files share a name, the first is found.
    auto found = std::find(names.begin(), names.end(), *name);
    if (found == names.end()) return APIERR_NOTFOUND;
    *libInd = static_cast<int32_t>(found - names.begin()) + 1;
    return NoError;
}

GSErrCode LibPartGetSection(int32_t libInd, const API_LibPartSection* section, GSHandle* data)
{
    if (!section || !data) return APIERR_BADPARS;
    *data = nullptr;
    // The folder is scanned again on each call, so an index stays valid only while the part files
    // in it do not change.
    const std::string path = StandInHost::Get().LibraryPartPath(libInd);
    if (path.empty()) return APIERR_BADINDEX;
    LibraryPartFile part;
    if (!part.Read(path)) return APIERR_GENERAL;
    const LibraryPartSection* found = part.Find(section->sectType, section->subIdent);
    if (!found) return APIERR_MISSINGCODE;
    // The handle's size is an int32_t, so the length is checked before it is narrowed.
    if (found->data.size() > INT32_MAX) return APIERR_GENERAL;
    *data = BMAllocateHandle(static_cast<int32_t>(found->data.size()), 0, 0);
    if (!*data) return APIERR_GENERAL;
    // `*data` is the handle and `**data` the memory block it points to. The handle is not released
    // here; after success it is the caller's.
    std::copy(found->data.begin(), found->data.end(), **data);
    return NoError;
}

int16_t Alert(const dg::AlertRequest& alert) { return StandInHost::Get().OnAlert(alert); }

// The flag is ignored: the text is recorded in either case.
GSErrCode WriteReport(const std::string* text, bool)
{
    if (!text) return APIERR_BADPARS;
    StandInHost::Get().OnReport(*text);
    return NoError;
}

int32_t ContextMenu(const DG::Menu& root, const DG::NativePoint& at, bool flag)
{
    return HostContextMenus::Get().OnContextMenu(&root, &at, flag);
}

bool ContextMenuChoiceQueued() { return HostContextMenus::Get().HasQueuedChoice(); }

void MousePosition(DG::NativePoint& position) { HostContextMenus::Get().OnMousePosition(&position); }

bool OpenFile(dg::OpenFileRequest& request) { return HostOpenDialog::Get().OnOpenFile(request); }

}  // namespace

StandInHost& StandInHost::Get()
{
    static StandInHost host;
    return host;
}

void StandInHost::Install()
{
    // Only the entries named here are set; others in the table keep what they had.
    HostFunctionTable& table = HostFunctions();
    table.interfaceCall = &InterfaceCall;
    table.libPartGetSection = &LibPartGetSection;
    table.libPartSearch = &LibPartSearch;
    table.writeReport = &WriteReport;
    table.model = &HostProject::Functions();
    table.libPart = &LibPartBuilder::Functions();
    // The dialog manager is the process's one, the add-on's as well as the host's.
    dg::UserAnswers& answers = dg::InstalledUserAnswers();
    answers.alert = &Alert;
    answers.contextMenu = &ContextMenu;
    answers.contextMenuChoiceQueued = &ContextMenuChoiceQueued;
    answers.mousePosition = &MousePosition;
    answers.openFile = &OpenFile;
}

void StandInHost::Uninstall()
{
    // Assigning fresh tables clears every entry, including those that Install did not set.
    HostFunctions() = HostFunctionTable{};
    dg::InstalledUserAnswers() = dg::UserAnswers{};
}

void StandInHost::Reset()
{
    // The lock covers this object's own fields and is held while the other singletons are reset
    // too.
    std::lock_guard lock(mutex_);
    processCalls_.clear();
    processOpen_ = false;
    cancelRequested_ = false;
    alertAnswers_.clear();
    alerts_.clear();
    reportLines_.clear();
    libraryFolder_.clear();
    HostProject::Get().Clear();
    LibPartBuilder::Get().Reset();
    HostOpenDialog::Get().Reset();
    HostProjection::Get().Reset();
    HostProjectInfo::Get().Reset();
    HostContextMenus::Get().Reset();
}

std::vector<ProcessWindowCall> StandInHost::ProcessWindowCalls() const
{
    // Returns a copy made under the lock, so the caller can go through it while further calls are
    // being recorded.
    std::lock_guard lock(mutex_);
    return processCalls_;
}

bool StandInHost::ProcessWindowOpen() const
{
    std::lock_guard lock(mutex_);
    return processOpen_;
}

void StandInHost::RequestCancel()
{
    std::lock_guard lock(mutex_);
    // Stays set until Reset: opening or closing a process window does not clear it, and each later
    // cancel query is answered with true.
    cancelRequested_ = true;
}

void StandInHost::QueueAlertAnswer(int16_t button)
{
    std::lock_guard lock(mutex_);
    alertAnswers_.push_back(button);
}

std::vector<AlertRecord> StandInHost::Alerts() const
{
    std::lock_guard lock(mutex_);
    return alerts_;
}

std::vector<std::string> StandInHost::ReportLines() const
{
    std::lock_guard lock(mutex_);
    return reportLines_;
}

void StandInHost::OnReport(const std::string& text)
{
    std::lock_guard lock(mutex_);
    reportLines_.push_back(text);
}

void StandInHost::SetLibraryFolder(const std::string& hostFolder)
{
    std::lock_guard lock(mutex_);
    libraryFolder_ = hostFolder;
}

std::vector<std::pair<std::string, std::string>> StandInHost::LibraryParts() const
{
    std::string folder;
    {
        // The lock is held only to copy the folder, so the directory scan does not block calls
        // that record something.
        std::lock_guard lock(mutex_);
        folder = libraryFolder_;
    }
    // Like the host's libraries, the folder counts with its subfolders.
    std::vector<std::pair<std::string, std::string>> parts;
    std::error_code error;
    if (folder.empty()) return parts;
    // With the error code a missing or unreadable folder ends the loop instead of throwing, and
    // the parts found up to then are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".tlp")
            parts.emplace_back(it->path().stem().string(), it->path().string());
    // Directory order is unspecified. Sorting by name and then by path gives the same indexes on
    // each scan of an unchanged folder, which LibPartSearch and LibraryPartPath both rely on.
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::vector<std::string> StandInHost::LibraryPartNames() const
{
    std::vector<std::string> names;
    // Keeps the order of LibraryParts, so position plus one is the index LibraryPartPath expects.
    for (const auto& part : LibraryParts()) names.push_back(part.first);
    return names;
}

std::string StandInHost::LibraryPartPath(int32_t libInd) const
{
    const std::vector<std::pair<std::string, std::string>> parts = LibraryParts();
    // The test for values below 1 comes first, as a negative index would turn into a huge number
    // in the cast. With three parts, 1 to 3 are valid and 0 or 4 gives an empty path.
    if (libInd < 1 || static_cast<size_t>(libInd) > parts.size()) return {};
    return parts[static_cast<size_t>(libInd) - 1].second;
}

int32_t StandInHost::OnInterface(uint32_t code, void* par1, void* par2)
{
    std::lock_guard lock(mutex_);
    // Starts with empty text and value 0, so a parameter passed as null is recorded that way and
    // is not an error, except for the cancel query.
    ProcessWindowCall call{code, {}, 0};
    switch (code) {
    case APIIo_InitProcessWindowID:
        if (par1) call.text = *static_cast<const std::string*>(par1);
        if (par2) call.value = *static_cast<const int32_t*>(par2);
        processOpen_ = true;
        break;
    case APIIo_SetNextProcessPhaseID:
        if (par1) call.text = *static_cast<const std::string*>(par1);
        if (par2) call.value = *static_cast<const int32_t*>(par2);
        break;
    case APIIo_SetProcessValueID:
        // The value comes in the first parameter here, while the two cases above take it from the
        // second.
        if (par1) call.value = *static_cast<const int32_t*>(par1);
        break;
    case APIIo_CloseProcessWindowID: processOpen_ = false; break;
    case APIIo_IsProcessCanceledID:
        // Returns before the call is recorded, as does the default branch, so the list holds only
        // process window calls that were answered.
        if (!par1) return APIERR_BADPARS;
        *static_cast<bool*>(par1) = cancelRequested_;
        call.value = cancelRequested_ ? 1 : 0;
        break;
    default:
        // Menu flags and rebuilds belong to the registrations of the add-on.
        return HostRegistrations::Get().OnInterface(code, par1, par2);
    }
    processCalls_.push_back(std::move(call));
    return NoError;
}

int16_t StandInHost::OnAlert(const dg::AlertRequest& alert)
{
    std::lock_guard lock(mutex_);
    // Recorded before the answer is chosen, so an alert is listed whichever way it is answered.
    alerts_.push_back({alert.kind,
                       alert.title,
                       alert.largeText,
                       alert.smallText,
                       {alert.buttons[0], alert.buttons[1], alert.buttons[2]}});
    // A button already set in the request wins and leaves the queue untouched. Otherwise answers
    // are used in the order queued: with 2 and 3 waiting, three alerts get 2, 3 and then the
    // default 1.
    if (alert.clicked != 0) return alert.clicked;
    if (alertAnswers_.empty()) return 1;
    const int16_t answer = alertAnswers_.front();
    alertAnswers_.pop_front();
    return answer;
}

}  // namespace host
