// The stand-in host: fills the add-on function table with its own functions and records
// what the add-on asks of it, so that tests and the host program can see the process
// window, answer alerts and serve library parts from a folder of part files.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace dg {
struct AlertRequest;
}

namespace host {

struct ProcessWindowCall {
    uint32_t code = 0;  // 'IPWD', 'SPRP', 'SPRV', 'CPWD' or 'CANC'
    std::string text;   // title or phase text
    int32_t value = 0;  // phase count, maximum or value
};

struct AlertRecord {
    int16_t kind = 0;
    std::string title, largeText, smallText;
    std::string buttons[3];
};

class StandInHost {
public:
    static StandInHost& Get();

    // Fills the function table with the stand-in's functions and installs its answers to the
    // dialog manager's alerts, context menus, mouse position and open-file dialog, or empties
    // both again.
    void Install();
    void Uninstall();
    // Forgets every record, queued answer and cancel request, and the library folder.
    void Reset();

    // Process window.
    std::vector<ProcessWindowCall> ProcessWindowCalls() const;
    bool ProcessWindowOpen() const;
    // The next 'CANC' question (and every later one until Reset) answers true.
    void RequestCancel();

    // Alerts: answered by the button the scripted user clicked on one, else from the queue,
    // oldest first, then with button 1.
    void QueueAlertAnswer(int16_t button);
    std::vector<AlertRecord> Alerts() const;

    // The session report's lines, oldest first.
    std::vector<std::string> ReportLines() const;

    // Library: every "*.tlp" file of the folder (a host path) and its subfolders is a
    // library part named by its file name without extension; indexes count from 1 in
    // name order.
    void SetLibraryFolder(const std::string& hostFolder);
    std::vector<std::string> LibraryPartNames() const;
    std::string LibraryPartPath(int32_t libInd) const;  // empty for a bad index

    // The host functions of the table.
    int32_t OnInterface(uint32_t code, void* par1, void* par2);
    // The dialog manager's question.
    int16_t OnAlert(const dg::AlertRequest& alert);
    void OnReport(const std::string& text);

private:
    // (name, path) of every part, in name order.
    std::vector<std::pair<std::string, std::string>> LibraryParts() const;

    mutable std::mutex mutex_;
    std::vector<ProcessWindowCall> processCalls_;
    bool processOpen_ = false;
    bool cancelRequested_ = false;
    std::deque<int16_t> alertAnswers_;
    std::vector<AlertRecord> alerts_;
    std::vector<std::string> reportLines_;
    std::string libraryFolder_;
};

}  // namespace host
