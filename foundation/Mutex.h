// tutil::Mutex: the add-on's re-entrant lock, pointer-sized so owners embed it by value.
// tutil::ScopedLock holds it for a scope, so that an exception never leaves it taken.
// tutil::ScopedRelease lets the holding thread give up its whole hold for a while, as a
// command does while a modal question waits for the user.
#pragma once

#include <memory>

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

    // Every level the calling thread holds is released; the number released (0 when the
    // thread does not hold the lock). Retake takes the lock that many times again.
    int ReleaseHold();
    void Retake(int levels);

private:
    struct State;
    std::unique_ptr<State> state_;
};

class ScopedLock {
public:
    explicit ScopedLock(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~ScopedLock() { mutex_.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex& mutex_;
};

// Releases the calling thread's hold on a mutex for its scope and takes it back, as deep
// as it was, at the end. Does nothing for a thread that does not hold the mutex.
class ScopedRelease {
public:
    explicit ScopedRelease(Mutex& mutex) : mutex_(mutex), levels_(mutex.ReleaseHold()) {}
    ~ScopedRelease() { mutex_.Retake(levels_); }
    ScopedRelease(const ScopedRelease&) = delete;
    ScopedRelease& operator=(const ScopedRelease&) = delete;

private:
    Mutex& mutex_;
    int levels_;
};

}  // namespace tutil
