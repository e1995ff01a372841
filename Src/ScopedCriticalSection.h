// ScopedCriticalSection: holds a tutil::Mutex (the device lock, for the editor commands)
// from construction to destruction.
#pragma once

#include "foundation/Mutex.h"

class ScopedCriticalSection {
public:
    explicit ScopedCriticalSection(tutil::Mutex* mutex);
    ~ScopedCriticalSection();
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    tutil::Mutex* mutex_;
};
