// Fuzz target of the GDL handler's answers for a stored scene. The first byte picks the
// host detail level and the parameter the parameter script reacts to; the rest is read
// as the 'tscu' scene stream of the part. A scene that reads is answered as the written
// scripts ask: the parameter script, the 2D symbol and the 3D model, through the
// production OUTPUT entry into the stand-in engine's recorder. Every answer must be
// given without a crash, a read out of bounds or a leak, and what the engine records
// must hold together: edges join vertices of their body, polygons name edges of their
// body, and every placement names a group the answer defined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Src/ClassRegistration.h"
#include "fuzz/GdlFuzzHost.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlOutput.h"
#include "libpart/GdlOutputCallback.h"
#include "libpart/te3d/Scene.h"
#include "platform/standin/GdlRecording.h"
#include "tclass/ClassInfo.h"

namespace {

using Request = host::GdlOutputRecorder::Request;

int Answer(lib::TessalineGDLHandler& handler, host::GdlOutputRecorder& recorder, Request request,
           const host::GdlArgumentList& list)
{
    const TRANMAT identity = GdlOutput::IdentityTransformation();
    const GDLOutputInterface& output = recorder.Begin(request);
    return GdlOutputCallback(&handler, list.arguments.data(), list.arguments.size(), list.texts.data(),
                             list.texts.size(), &output, &identity, 11, 2, 0, 9, 15, 16, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    gdlfuzz::InstallHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    te3d::Scene scene;
    if (SceneStream::Read(data + 1, size - 1, scene, nullptr) != SceneStream::ReadResult::ok) return 0;

    const auto& names = gdlfuzz::ScriptParameters();
    const std::vector<double> values = {2, 1.5, 3, 1, 1, 1, 0, 0, 3, 0, 0};
    lib::TessalineGDLHandler handler;
    handler.hostDetailLevel = static_cast<int16_t>((data[0] & 3) % 3);
    gdlfuzz::SourceScene() = &scene;
    host::GdlOutputRecorder recorder;
    const char* changed = names[(data[0] >> 2) % names.size()].first;
    gdlfuzz::Require(Answer(handler, recorder, Request::requestParameters,
                            gdlfuzz::ScriptArguments(gdlfuzz::kParameterScript, changed, values)) == 0);
    gdlfuzz::Require(
        Answer(handler, recorder, Request::request2D, gdlfuzz::ScriptArguments(gdlfuzz::k2DScript, "", values)) == 0);
    gdlfuzz::Require(gdlfuzz::RecordingHoldsTogether(recorder.recording));
    gdlfuzz::Require(
        Answer(handler, recorder, Request::request3D, gdlfuzz::ScriptArguments(gdlfuzz::k3DScript, "", values)) == 0);
    gdlfuzz::Require(gdlfuzz::RecordingHoldsTogether(recorder.recording));
    handler.Clear();
    gdlfuzz::SourceScene() = nullptr;

    // The reader's notes about dropped links gather in the global log; they are not kept.
    MessageLog::GlobalMutex().Lock();
    MessageLog::Global().messages.clear();
    MessageLog::GlobalMutex().Unlock();
    return 0;
}
