// The process's clipboard text behind a lock, since any thread may copy or paste.
#include "platform/win/WinClipboard.h"

#include <mutex>

namespace win {

namespace {

struct Clipboard {
    std::mutex lock;
    std::string text;
};

// Never destroyed, so that a thread still ending at exit never reaches a destroyed lock.
Clipboard& TheClipboard()
{
    static Clipboard* clipboard = new Clipboard;
    return *clipboard;
}

}  // namespace

void SetClipboardText(const std::string& text)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> guard(clipboard.lock);
    clipboard.text = text;
}

std::string GetClipboardText()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard<std::mutex> guard(clipboard.lock);
    return clipboard.text;
}

}  // namespace win
