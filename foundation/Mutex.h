// tutil::Mutex: the add-on's re-entrant lock, pointer-sized so owners embed it by value.
#pragma once

namespace win {
struct CRITICAL_SECTION;
}

namespace tutil {

class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    bool TryLock();  // never blocks; true when taken (also when this thread holds it already)
    void Unlock();   // releases one level of this thread's hold

private:
    win::CRITICAL_SECTION* section_;
};

}  // namespace tutil
