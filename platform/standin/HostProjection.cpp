// The stand-in host's answer to the 3D projection request.
#include "platform/standin/HostProjection.h"

namespace host {

// Keeps one shared sun position, an injected error code and a request counter, and answers the 3D
// projection request from them. Setters, counter and requests take the same mutex, so a request
// sees both angles of one SetSun call.
HostProjection& HostProjection::Get()
{
    static HostProjection projection;
    return projection;
}

void HostProjection::SetSun(double azimuth, double altitude)
{
    std::lock_guard lock(mutex_);
    azimuth_ = azimuth;
    altitude_ = altitude;
}

void HostProjection::SetFailure(GSErrCode code)
{
    std::lock_guard lock(mutex_);
    failure_ = code;
}

int32_t HostProjection::RequestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void HostProjection::Reset()
{
    std::lock_guard lock(mutex_);
    azimuth_ = altitude_ = 0.0;
    failure_ = NoError;
    requests_ = 0;
}

GSErrCode HostProjection::OnInterface(uint32_t code, void* par1, void*)
{
    if (!AnswersInterfaceCode(code)) return APIERR_MISSINGFUNC;
    std::lock_guard lock(mutex_);
    // Counted before the checks below, so null-parameter and injected failures count too; a
    // foreign code has already returned.
    ++requests_;
    if (!par1) return APIERR_BADPARS;
    if (failure_ != NoError) return failure_;
    auto& info = *static_cast<API_3DProjectionInfo*>(par1);
    info.isPersp = true;
    info.sunAzimuth = azimuth_;
    info.sunAltitude = altitude_;
    return NoError;
}

}  // namespace host
