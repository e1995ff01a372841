// The GDL extension's look at the process's memory map before it reads through an address
// from outside: ranges in readable mappings pass, anything touching an unmapped or
// unreadable page, and ranges that are empty or wrap, do not.
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/gdx/ProcessMemory.h"

namespace {

TEST(ProcessMemoryTest, OnlyRangesWhollyInReadableMappingsPass)
{
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    // Three pages: readable, unreadable, then given back to the system.
    void* block = mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    const auto start = reinterpret_cast<uint64_t>(block);
    ASSERT_EQ(mprotect(reinterpret_cast<void*>(start + page), page, PROT_NONE), 0);
    ASSERT_EQ(munmap(reinterpret_cast<void*>(start + 2 * page), page), 0);
    int onTheStack = 0;
    struct Case {
        const char* what;
        uint64_t address, size;
        bool readable;
    };
    const Case cases[] = {
        {"a variable on the stack", reinterpret_cast<uint64_t>(&onTheStack), sizeof onTheStack, true},
        {"code", reinterpret_cast<uint64_t>(&gdx::IsReadableMemory), 64, true},
        {"a whole readable page", start, page, true},
        {"the last bytes of the readable page", start + page - 64, 64, true},
        {"into the unreadable page", start + page - 32, 64, false},
        {"inside the unreadable page", start + page + 8, 64, false},
        {"a page given back", start + 2 * page, 64, false},
        {"a low address", 12345, 64, false},
        {"nothing", start, 0, false},
        {"past the largest address", std::numeric_limits<uint64_t>::max() - 8, 64, false},
        {"the largest address", std::numeric_limits<uint64_t>::max(), 64, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(gdx::IsReadableMemory(test.address, test.size), test.readable) << test.what;
    munmap(block, 2 * page);
}

}  // namespace
