// SendMessageW across threads: the request waits in the window thread's queue and is
// carried out there by the next fetch; the sender waits for its result, and gives up when the
// window goes first, so that a window whose thread has ended cannot hold it.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowRecords.h"

namespace win {

namespace {

struct SendRequest {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::mutex lock;  // guards done and result
    std::condition_variable finished;
    bool done = false;
    LRESULT result = 0;
};

// How often a waiting sender looks whether the window is still there.
constexpr auto kStaleCheck = std::chrono::milliseconds(10);

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc = nullptr;
    DWORD owner = 0;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        WindowRecord* record = FindRecord(table, window);
        if (!record) return 0;
        proc = record->proc;
        owner = record->threadId;
    }
    if (owner == GetCurrentThreadId()) return proc ? proc(window, message, wParam, lParam) : 0;
    auto request = std::make_shared<SendRequest>();
    request->message = message;
    request->wParam = wParam;
    request->lParam = lParam;
    // The queue holds its own reference: a sender that gave up leaves the request valid.
    auto* carried = new std::shared_ptr<SendRequest>(request);
    if (!PostMessageToThread(owner, window, kSendRequest, 0, reinterpret_cast<LPARAM>(carried))) {
        delete carried;
        return 0;
    }
    std::unique_lock<std::mutex> guard(request->lock);
    while (!request->done) {
        request->finished.wait_for(guard, kStaleCheck);
        if (!request->done && !IsWindow(window)) return 0;
    }
    return request->result;
}

void CarryOutSendRequest(HWND window, LPARAM carriedRequest)
{
    std::unique_ptr<std::shared_ptr<SendRequest>> carried(
        reinterpret_cast<std::shared_ptr<SendRequest>*>(carriedRequest));
    SendRequest& request = **carried;
    WNDPROC proc = nullptr;
    {
        WindowTable& table = Windows();
        std::lock_guard<std::mutex> guard(table.lock);
        if (WindowRecord* record = FindRecord(table, window)) proc = record->proc;
    }
    const LRESULT result = proc ? proc(window, request.message, request.wParam, request.lParam) : 0;
    std::lock_guard<std::mutex> guard(request.lock);
    request.result = result;
    request.done = true;
    request.finished.notify_all();
}

}  // namespace win
