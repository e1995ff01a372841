// The process-wide device lock.
#include "vulkan/services/DeviceLock.h"

namespace tgl {

tutil::Mutex& DeviceLock()
{
    static tutil::Mutex lock;
    return lock;
}

}  // namespace tgl
