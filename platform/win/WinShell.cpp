// Stand-in shell: requests are kept for inspection and dialogs answer from a set-up value.
#include "platform/win/WinShell.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/WinFiles.h"

namespace win {

namespace {

// Stands in for the shell, COM start-up and the file-open dialog without starting or showing
// anything. ShellExecuteA adds to a list that TakeShellRequests empties. A dialog gathers its
// settings in its own record; Show publishes that record and takes the prepared answer, and
// GetResult makes an item of it, so Show must come first. The variables here are shared by all
// callers under one lock, which does not cover a dialog's setters.
std::mutex shellLock;  // guards everything below
std::vector<ShellRequest> shellRequests;
std::string dialogAnswer;
FileOpenDialogRecord lastDialog;
bool comFails = false;

// A std::string must not be built from a null pointer, so null becomes empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

intptr_t ShellExecuteA(HWND, const char* verb, const char* file, const char* parameters, const char* directory,
                       int show)
{
    std::lock_guard<std::mutex> guard(shellLock);
    // The leading flag keeps a null verb apart from an empty one, since Text makes both empty.
    shellRequests.push_back({verb != nullptr, Text(verb), Text(file), Text(parameters), Text(directory), show});
    // Win32 reports success by a value above 32, so callers take this as a request that worked.
    return 42;
}

std::vector<ShellRequest> TakeShellRequests()
{
    std::lock_guard<std::mutex> guard(shellLock);
    std::vector<ShellRequest> taken;
    // The swap leaves an empty list behind, so each request is handed out once.
    taken.swap(shellRequests);
    return taken;
}

HRESULT CoInitializeEx(void*, DWORD)
{
    std::lock_guard<std::mutex> guard(shellLock);
    return comFails ? E_FAIL : S_OK;
}

void CoUninitialize() {}

// Pairs with the malloc in GetDisplayName, whose caller owns the returned name.
void CoTaskMemFree(void* memory) { std::free(memory); }

HRESULT IShellItem::GetDisplayName(SIGDN form, char** name)
{
    if (form != SIGDN_FILESYSPATH || name == nullptr) return E_INVALIDARG;
    *name = static_cast<char*>(std::malloc(path_.size() + 1));
    if (*name == nullptr) return E_FAIL;
    std::memcpy(*name, path_.c_str(), path_.size() + 1);
    return S_OK;
}

HRESULT SHCreateItemFromParsingName(const char* path, void*, IShellItem** item)
{
    *item = nullptr;
    if (path == nullptr || *path == '\0' || _access(path, F_OK_EXISTS) != 0) return E_FAIL;
    *item = new IShellItem(path);
    return S_OK;
}

HRESULT IFileOpenDialog::SetTitle(const char* title)
{
    record_.title = Text(title);
    return S_OK;
}

HRESULT IFileOpenDialog::SetFolder(IShellItem* folder)
{
    if (folder == nullptr) return E_INVALIDARG;
    record_.folder = folder->Path();
    return S_OK;
}

HRESULT IFileOpenDialog::SetFileName(const char* name)
{
    record_.fileName = Text(name);
    return S_OK;
}

HRESULT IFileOpenDialog::SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types)
{
    if (count == 0 || types == nullptr) return E_INVALIDARG;
    // A new list replaces the earlier one; a call refused above leaves it as it was.
    record_.fileTypes.clear();
    for (UINT i = 0; i < count; ++i) record_.fileTypes.emplace_back(Text(types[i].pszName), Text(types[i].pszSpec));
    return S_OK;
}

HRESULT IFileOpenDialog::Show(HWND)
{
    std::lock_guard<std::mutex> guard(shellLock);
    record_.shown = true;
    // Recorded before the answer is looked at, so a cancelled dialog can be inspected too.
    lastDialog = record_;
    // The dialog keeps its own copy: a later SetFileOpenDialogAnswer does not change what
    // GetResult gives until Show runs again. An empty answer counts as the user cancelling.
    chosen_ = dialogAnswer;
    return chosen_.empty() ? HRESULT_ERROR_CANCELLED : S_OK;
}

HRESULT IFileOpenDialog::GetResult(IShellItem** item)
{
    *item = nullptr;
    if (chosen_.empty()) return E_FAIL;
    *item = new IShellItem(chosen_);
    return S_OK;
}

HRESULT CoCreateFileOpenDialog(IFileOpenDialog** dialog)
{
    *dialog = new IFileOpenDialog;
    return S_OK;
}

void SetFileOpenDialogAnswer(const std::string& path)
{
    std::lock_guard<std::mutex> guard(shellLock);
    dialogAnswer = path;
}

FileOpenDialogRecord LastFileOpenDialog()
{
    std::lock_guard<std::mutex> guard(shellLock);
    return lastDialog;
}

void SetComInitializeFails(bool fails)
{
    std::lock_guard<std::mutex> guard(shellLock);
    comFails = fails;
}

}  // namespace win
