// The add-on library's two exports, and its static start: every reflected class is
// registered and the global state constructed before the host makes its first call.
#include "Src/AddOnEntryPoints.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"

namespace {

const bool started = (plugin::RegisterClasses(), plugin::Globals::Instance(), true);

}  // namespace

ACAPI_EXPORT GSErrCode GetExportedFuncAddrs(int32_t format, GSPtr record)
{
    (void)format;
    (void)started;
    if (!record) return APIERR_BADPARS;
    plugin::FillExportedFuncs(*reinterpret_cast<API_ExportedFuncs*>(record));
    return NoError;
}

ACAPI_EXPORT GSErrCode SetImportedFuncAddrs(int32_t format, const HostFunctionTable* table)
{
    (void)format;
    if (!table) return APIERR_BADPARS;
    plugin::ReceiveHostFunctions(*table);
    return NoError;
}
