// The add-on library's two exports, and its static start: every reflected class is
// registered and the global state constructed before the host makes its first call. A
// start that failed with an exception is logged, and the add-on then refuses to load.
#include "Src/AddOnEntryPoints.h"
#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "foundation/GuardedEntry.h"

namespace {

const bool started = tutil::GuardedEntry("add-on start", false, [] {
    plugin::RegisterClasses();
    plugin::Globals::Instance();
    return true;
});

}  // namespace

ACAPI_EXPORT GSErrCode GetExportedFuncAddrs(int32_t format, GSPtr record)
{
    (void)format;
    return tutil::GuardedEntry("GetExportedFuncAddrs", [&] {
        if (!started) return APIERR_GENERAL;
        if (!record) return APIERR_BADPARS;
        plugin::FillExportedFuncs(*reinterpret_cast<API_ExportedFuncs*>(record));
        return NoError;
    });
}

ACAPI_EXPORT GSErrCode SetImportedFuncAddrs(int32_t format, const HostFunctionTable* table)
{
    (void)format;
    return tutil::GuardedEntry("SetImportedFuncAddrs", [&] {
        if (!table) return APIERR_BADPARS;
        plugin::ReceiveHostFunctions(*table);
        return NoError;
    });
}
