// The host's 3D projection settings, stood in for: the sun position that the host's 3D
// window shows, handed to every 'GP3D' request, or the error a test or script asks the
// host to answer instead.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/host/ProjectionSettings.h"

namespace host {

class HostProjection {
public:
    static HostProjection& Get();
    static bool AnswersInterfaceCode(uint32_t code) { return code == APIEnv_Get3DProjectionSetsID; }

    void SetSun(double azimuth, double altitude);
    // 0: the requests succeed again.
    void SetFailure(GSErrCode code);
    // The requests answered so far, failed ones included.
    int32_t RequestCount() const;
    void Reset();

    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

private:
    mutable std::mutex mutex_;
    double azimuth_ = 0.0, altitude_ = 0.0;
    GSErrCode failure_ = NoError;
    int32_t requests_ = 0;
};

}  // namespace host
