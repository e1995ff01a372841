// The scope guard of a tutil::Mutex.
#include "Src/ScopedCriticalSection.h"

ScopedCriticalSection::ScopedCriticalSection(tutil::Mutex* mutex) : mutex_(mutex)
{
    if (mutex_) mutex_->Lock();
}

ScopedCriticalSection::~ScopedCriticalSection()
{
    if (mutex_) mutex_->Unlock();
}
