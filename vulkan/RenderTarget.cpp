// The off-screen picking target.
#include "vulkan/RenderTarget.h"

namespace tgl {

RenderTarget::RenderTarget(OneShotCommands* owner) : commands(owner) {}

}  // namespace tgl
