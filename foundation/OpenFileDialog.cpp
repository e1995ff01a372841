// The open-file dialog over the platform's COM dialog; COM is initialised for the call only.
#include "foundation/OpenFileDialog.h"

#include "foundation/StringSplit.h"
#include "platform/win/WinShell.h"

namespace tutil {

// Turns a filter text into file types and runs a modal dialog that yields one path.
// ShowOpenFileDialog brackets the work with COM start-up and shutdown and owns the dialog object.
// RunDialog sets that object up, using ParseFileFilter for the types, shows it and reads the
// choice.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter)
{
    std::vector<std::pair<std::string, std::string>> types;
    const std::vector<std::string> fields = Split(filter, "|", false);
    // An incomplete last group is ignored: five fields give one group, not two.
    for (size_t group = 0; group + 3 <= fields.size(); group += 3) {
        std::string pattern;
        for (const std::string& extension : Split(fields[group + 1], ";", false)) {
            if (!pattern.empty()) pattern += ";";
            pattern += "*." + extension;
        }
        const std::string& name = fields[group];
        if (name.empty() || pattern.empty()) continue;
        types.emplace_back(name + " (" + pattern + ")", pattern);
    }
    return types;
}

namespace {

std::string RunDialog(win::IFileOpenDialog* dialog, const std::string& filter, const std::string& title,
                      const std::string& defaultFileName, const std::string& startFolder)
{
    dialog->SetTitle(title.c_str());
    // A start folder that cannot be resolved is no error; the dialog then opens where the system
    // chooses.
    win::IShellItem* folder = nullptr;
    if (win::SUCCEEDED(win::SHCreateItemFromParsingName(startFolder.c_str(), nullptr, &folder))) {
        dialog->SetFolder(folder);
        folder->Release();
    }
    if (!defaultFileName.empty()) dialog->SetFileName(defaultFileName.c_str());
    const auto types = ParseFileFilter(filter);
    if (!types.empty()) {
        // The specs only point into the strings of types, so types must stay alive and unchanged
        // until SetFileTypes has run.
        std::vector<win::COMDLG_FILTERSPEC> specs;
        for (const auto& type : types) specs.push_back({type.first.c_str(), type.second.c_str()});
        dialog->SetFileTypes(static_cast<win::UINT>(specs.size()), specs.data());
    }
    // Show also reports a cancel by the user as a failure code.
    if (win::FAILED(dialog->Show(nullptr))) return std::string();
    win::IShellItem* chosen = nullptr;
    if (win::FAILED(dialog->GetResult(&chosen))) return std::string();
    std::string path;
    char* name = nullptr;
    if (win::SUCCEEDED(chosen->GetDisplayName(win::SIGDN_FILESYSPATH, &name))) {
        path = name;
        // GetDisplayName hands over memory from the COM task allocator, so it is freed here, after
        // path has its copy.
        win::CoTaskMemFree(name);
    }
    chosen->Release();
    return path;
}

}  // namespace

std::string ShowOpenFileDialog(const std::string& filter, const std::string& title, const std::string& defaultFileName,
                               const std::string& startFolder)
{
    // A thread already in a single-threaded apartment still succeeds and needs the matching
    // CoUninitialize; one in the multithreaded apartment fails and must not call it.
    if (win::FAILED(win::CoInitializeEx(nullptr, win::COINIT_APARTMENTTHREADED | win::COINIT_DISABLE_OLE1DDE))) {
        return std::string();
    }
    std::string path;
    win::IFileOpenDialog* dialog = nullptr;
    if (win::SUCCEEDED(win::CoCreateFileOpenDialog(&dialog))) {
        path = RunDialog(dialog, filter, title, defaultFileName, startFolder);
        // The dialog has to be released before CoUninitialize closes COM for this thread.
        dialog->Release();
    }
    win::CoUninitialize();
    return path;
}

}  // namespace tutil
