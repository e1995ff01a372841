// Test support for the view window: a view and a window that note what the window's
// thread hands them (key events, gesture records, redraw requests, widget updates), with
// bounded waits for the notes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/WinWindow.h"
#include "vulkan/TVView.h"
#include "vulkan/Window.h"

namespace tsltest {

class WindowNotes {
public:
    // Waits up to ten seconds for the condition, checked under the notes' lock.
    bool WaitFor(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (condition()) return true;
            }
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    template <class Change>
    void Note(Change change)
    {
        std::lock_guard<std::mutex> guard(lock);
        change();
    }

    std::mutex lock;
    std::vector<tgl::KeyEvent> keys;
    std::vector<tegl::MouseEvent> gestures;
    int redrawRequests = 0;
    int widgetUpdates = 0;
    int framesBegun = 0;
};

class NotingView : public tgl::TVView {
public:
    NotingView(tgl::TVulkan* owner, WindowNotes& notesTo) : TVView(owner), notes(notesTo) {}
    bool BeginFrame(tegl::PipelineTable*) override
    {
        notes.Note([&] { ++notes.framesBegun; });
        return false;
    }
    void Widgets() override
    {
        notes.Note([&] { ++notes.widgetUpdates; });
    }
    WindowNotes& notes;
};

class NotingWindow : public tgl::Window {
public:
    explicit NotingWindow(tgl::TVulkan* device) : noted(device, notes)
    {
        view = &noted;
        noted.window = this;
    }
    // The thread may be inside a handler that notes something until its loop has ended.
    ~NotingWindow() override
    {
        Destroy();
        notes.WaitFor([&] { return !threadRunning.load(); });
    }
    void OnKey(tgl::KeyEvent event, int32_t) override
    {
        notes.Note([&] { notes.keys.push_back(event); });
    }
    void OnMouse(const tegl::MouseEvent& record) override
    {
        notes.Note([&] { notes.gestures.push_back(record); });
    }
    void RequestRedraw() override
    {
        notes.Note([&] { ++notes.redrawRequests; });
    }
    // A key message the window's thread handles after everything posted before it.
    bool Fence()
    {
        size_t before = 0;
        notes.Note([&] { before = notes.keys.size(); });
        if (!win::PostMessageW(handle, win::WM_KEYUP, 'Z', 0)) return false;
        return notes.WaitFor([&] { return notes.keys.size() > before; });
    }

    WindowNotes notes;
    NotingView noted;
};

}  // namespace tsltest
