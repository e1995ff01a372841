// tutil::Timer over the system's thread timers, with the process-wide table from system
// timer id to running timer that the timer procedure looks ticks up in.
#include "foundation/Timer.h"

#include <map>
#include <mutex>
#include <new>

#include "platform/win/WinMessageLoop.h"

namespace tutil {

namespace {

struct TimerTable {
    std::mutex lock;  // guards entries; never held while a handler runs. Plain: the table is never destroyed
    std::map<uint64_t, Timer*> entries;
};

// Never destroyed: timers held by static objects stop in their destructors, which may run
// after this table's would have.
TimerTable& Table()
{
    alignas(TimerTable) static unsigned char storage[sizeof(TimerTable)];
    static TimerTable* table = new (storage) TimerTable;
    return *table;
}

void Enter(uint64_t id, Timer* timer)
{
    TimerTable& table = Table();
    std::lock_guard guard(table.lock);
    table.entries[id] = timer;
}

void Remove(uint64_t id)
{
    TimerTable& table = Table();
    std::lock_guard guard(table.lock);
    table.entries.erase(id);
}

Timer* Find(uint64_t id)
{
    TimerTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.entries.find(id);
    return found == table.entries.end() ? nullptr : found->second;
}

void TimerProc(win::HWND, win::UINT, win::UINT_PTR timerId, win::DWORD);

bool Arm(Timer& timer)
{
    const win::UINT_PTR id = win::SetTimer(nullptr, 0, static_cast<win::UINT>(timer.period), TimerProc);
    if (id == 0) return false;
    timer.id = id;
    Enter(id, &timer);
    return true;
}

void TimerProc(win::HWND, win::UINT, win::UINT_PTR timerId, win::DWORD)
{
    Timer* timer = Find(timerId);
    if (timer == nullptr) return;
    timer->Stop();
    bool flag = true;
    timer->handler(timer, &flag);
    if (!flag || !timer->repeat || timer->handler == nullptr) return;
    timer->Stop();  // the handler may have restarted it
    Arm(*timer);
}

}  // namespace

void Timer::Setup(TimerHandler newHandler, void* newContext, int32_t newPeriod, bool newRepeat)
{
    handler = newHandler;
    context = newContext;
    period = newPeriod;
    repeat = newRepeat;
}

bool Timer::Start()
{
    if (handler == nullptr) return false;
    Stop();
    return Arm(*this);
}

void Timer::Stop()
{
    if (id == 0) return;
    win::KillTimer(nullptr, static_cast<win::UINT_PTR>(id));
    Remove(id);
    id = 0;
}

void Timer::StopAndNotify()
{
    if (id == 0) return;
    Stop();
    bool flag = true;
    if (handler != nullptr) handler(this, &flag);
}

}  // namespace tutil
