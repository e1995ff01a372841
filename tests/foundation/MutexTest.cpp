// Tests of tutil::Mutex: re-entrancy and try-lock across threads.
#include "foundation/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Whether another thread can take the mutex at once; it lets go again at once.
bool AnotherThreadCanTake(tutil::Mutex& mutex)
{
    bool took = false;
    std::thread([&] {
        took = mutex.TryLock();
        if (took) mutex.Unlock();
    }).join();
    return took;
}

// Another thread holds the mutex from construction until Release.
class HeldByAnotherThread {
public:
    explicit HeldByAnotherThread(tutil::Mutex& mutex)
        : thread_([this, &mutex] {
              mutex.Lock();
              held_ = true;
              while (!release_) std::this_thread::yield();
              mutex.Unlock();
          })
    {
        while (!held_) std::this_thread::yield();
    }
    ~HeldByAnotherThread() { Release(); }
    void Release()
    {
        release_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> held_{false}, release_{false};
    std::thread thread_;
};

TEST(Mutex, IsPointerSized) { EXPECT_EQ(sizeof(tutil::Mutex), sizeof(void*)); }

TEST(Mutex, SameThreadMayTakeItAgainAndNeedsOneUnlockPerTake)
{
    tutil::Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Lock();
    mutex.Unlock();
    mutex.Unlock();
    // Still held once: another thread cannot take it.
    EXPECT_FALSE(AnotherThreadCanTake(mutex));
    mutex.Unlock();
    EXPECT_TRUE(AnotherThreadCanTake(mutex));
}

TEST(Mutex, TryLockOnMutexHeldByAnotherThreadFailsAtOnce)
{
    tutil::Mutex mutex;
    HeldByAnotherThread holder(mutex);
    EXPECT_FALSE(mutex.TryLock());
    holder.Release();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
}

TEST(Mutex, GivesMutualExclusionBetweenThreads)
{
    tutil::Mutex mutex;
    long counter = 0;  // guarded by mutex
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            mutex.Lock();
            ++counter;
            mutex.Unlock();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

}  // namespace

TEST(ScopedRelease, GivesUpTheWholeHoldAndTakesItBackAsDeep)
{
    tutil::Mutex mutex;
    mutex.Lock();
    mutex.Lock();
    {
        tutil::ScopedRelease released(mutex);
        EXPECT_TRUE(AnotherThreadCanTake(mutex));
    }
    EXPECT_FALSE(AnotherThreadCanTake(mutex));
    mutex.Unlock();
    EXPECT_FALSE(AnotherThreadCanTake(mutex));  // the second level is back too
    mutex.Unlock();
    EXPECT_TRUE(AnotherThreadCanTake(mutex));
}

TEST(ScopedRelease, LeavesAnotherThreadsHoldAlone)
{
    tutil::Mutex mutex;
    HeldByAnotherThread holder(mutex);
    {
        tutil::ScopedRelease released(mutex);  // this thread holds nothing: no effect
        EXPECT_FALSE(mutex.TryLock());
    }
    holder.Release();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
}
