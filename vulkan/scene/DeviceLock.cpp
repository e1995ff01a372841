// The process-wide device lock.
#include "vulkan/scene/DeviceLock.h"

namespace tgl {

tutil::Mutex& DeviceLock()
{
    static tutil::Mutex lock;
    return lock;
}

}  // namespace tgl
