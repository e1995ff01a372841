// The shell's open-a-document call and the COM file-open dialog, as stand-ins: the shell
// call is recorded, never run, and the dialog answers with what a test or the host
// program set up beforehand.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

constexpr int SW_SHOWNORMAL = 1;

// Records the request; returns a value above 32 (success) as the real call would.
intptr_t ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                       int show);

struct ShellRequest {
    bool hasVerb;  // false for the default verb (null)
    std::string verb, file, parameters, directory;
    int show;
};
std::vector<ShellRequest> TakeShellRequests();  // the requests so far, oldest first; clears them

// COM
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();
void CoTaskMemFree(void* memory);

enum SIGDN { SIGDN_FILESYSPATH = static_cast<int>(0x80058000) };

// A shell item: the stand-in knows existing files and folders only.
class IShellItem {
public:
    explicit IShellItem(std::string path) : path_(std::move(path)) {}
    HRESULT GetDisplayName(SIGDN form, char** name);  // free *name with CoTaskMemFree
    void Release() { delete this; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
HRESULT SHCreateItemFromParsingName(const char* path, void* bindContext, IShellItem** item);

struct COMDLG_FILTERSPEC {
    const char* pszName;
    const char* pszSpec;
};

// What the last dialog was shown with.
struct FileOpenDialogRecord {
    std::string title, folder, fileName;
    std::vector<std::pair<std::string, std::string>> fileTypes;  // display text, pattern
    bool shown = false;
};

class IFileOpenDialog {
public:
    HRESULT SetTitle(const char* title);
    HRESULT SetFolder(IShellItem* folder);
    HRESULT SetFileName(const char* name);
    HRESULT SetFileTypes(UINT count, const COMDLG_FILTERSPEC* types);
    HRESULT Show(HWND owner);  // S_OK with a chosen file, HRESULT_ERROR_CANCELLED otherwise
    HRESULT GetResult(IShellItem** item);
    void Release() { delete this; }

private:
    FileOpenDialogRecord record_;
    std::string chosen_;
};
// Stands for CoCreateInstance(CLSID_FileOpenDialog, ..., IID_IFileOpenDialog).
HRESULT CoCreateFileOpenDialog(IFileOpenDialog** dialog);

// The path the next dialogs choose; empty: the user cancels.
void SetFileOpenDialogAnswer(const std::string& path);
FileOpenDialogRecord LastFileOpenDialog();
// Test aid: makes CoInitializeEx fail, as it does on a thread already in another apartment.
void SetComInitializeFails(bool fails);

}  // namespace win
