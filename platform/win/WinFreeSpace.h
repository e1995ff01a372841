// The stand-in's fault switch for a full disk: every write through the platform's file
// calls (the C run-time streams, the InputOutput files, whole-file writes) takes its bytes
// from one shared allowance, so that tests can fill the disk in the middle of a write.
// The window layer is one shared library, so the allowance is the whole process's: the
// add-on's writes take from the one a test sets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win {

// Every writer may write this many bytes more in all before the disk is full; a negative
// value (the default) means no limit.
void SetFreeSpace(int64_t bytes);
// How many of `count` bytes fit on the disk; they are taken from the allowance.
size_t ClaimFreeSpace(size_t count);

}  // namespace win
