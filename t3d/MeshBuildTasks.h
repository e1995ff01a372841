// Tasks of one bulk build, shared by the calling thread and a few helper threads that it
// does not wait for: a helper the system starts late finds every task taken and ends, so on
// a busy machine a build slows down to the pace of the calling thread and no further.
#pragma once

#include <cstddef>
#include <functional>

namespace t3d {

// Runs task(i) for every i in [0, count) on the calling thread and up to `helpers` more,
// and returns once every task has ended. After a task throws no further task starts, and
// the first exception is thrown again here.
void RunBuildTasks(size_t count, size_t helpers, const std::function<void(size_t)>& task);

}  // namespace t3d
