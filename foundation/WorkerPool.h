// tutil::RunOnWorkers: independent tasks shared by a few threads, the calling one among
// them, for work such as compressing the blocks of a scene's meshes.
#pragma once

#include <cstddef>
#include <functional>

namespace tutil {

// The threads for `tasks` tasks: the lowest of the processor count, 8 and `tasks` (at
// least 1), or of the limit set and `tasks`.
size_t WorkerCount(size_t tasks);
// At most `limit` threads from now on, for benchmarks and tests; 0 goes back to the
// processor count and 8.
void SetWorkerLimit(size_t limit);

// Runs task(i) for every i in [0, count) on `workers` threads (the calling one included)
// and returns once all have ended. A thread that cannot be started leaves its share to
// the others. After a task throws no further task starts, and the first exception is
// thrown again here.
void RunOnWorkers(size_t count, size_t workers, const std::function<void(size_t)>& task);

}  // namespace tutil
