// tutil::Mutex over a heap-allocated critical section.
#include "foundation/Mutex.h"

#include "platform/win/WinThreads.h"

namespace tutil {

Mutex::Mutex() : section_(new win::CRITICAL_SECTION) { win::InitializeCriticalSection(section_); }

Mutex::~Mutex() {
    win::DeleteCriticalSection(section_);
    delete section_;
}

void Mutex::Lock() { win::EnterCriticalSection(section_); }

bool Mutex::TryLock() { return win::TryEnterCriticalSection(section_) != 0; }

void Mutex::Unlock() { win::LeaveCriticalSection(section_); }

}  // namespace tutil
