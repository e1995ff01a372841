// Fuzz target of the scene stream reader: any bytes, read as the 'tscu' section of a
// library part, must give a scene or a refusal, never a crash or a read out of bounds.
#include <cstddef>
#include <cstdint>

#include "Src/ClassRegistration.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te3d::Scene scene;
    SceneStream::Read(data, size, scene, nullptr);
    return 0;
}
