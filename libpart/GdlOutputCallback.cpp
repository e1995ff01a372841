// One OUTPUT call of a part's script, from its arguments to the handler's answer.
#include "libpart/GdlOutputCallback.h"

#include <algorithm>

#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/ParameterEditing.h"
#include "foundation/GuardedEntry.h"
#include "foundation/Mutex.h"
#include "foundation/Paths.h"
#include "libpart/GdlHandler.h"
#include "platform/host/ModelInterface.h"

namespace {

// The parameter records of one request, held for it: the part's own, or, while the
// part's settings are being edited, the edited ones.
struct RequestParameters {
    // Owned by this object, which frees it in the destructor, or at once when reading fails.
    GSHandle handle = nullptr;
    int32_t count = 0;

    // An editing context takes precedence over the index. With neither a context nor a valid
    // index, the error code set at the start stands and the request simply has no records.
    RequestParameters(int32_t libraryPartIndex, const API_ParamEditingContext* editing)
    {
        GSErrCode read = APIERR_BADINDEX;
        if (editing != nullptr) {
            read = achost::EditedParameters(*editing, handle, count);
        } else if (libraryPartIndex >= 0) {
            double a = 0, b = 0;
            read = ACAPI_LibPart_GetParams(libraryPartIndex, &a, &b, &count, &handle);
        }
        if (read != NoError) {
            BMKillHandle(&handle);
            count = 0;
            return;
        }
        // The host's count is not trusted beyond the handle it gave.
        const int32_t held = BMGetHandleSize(handle) / static_cast<int32_t>(sizeof(API_AddParType));
        // A count of 10 with room for 8 records becomes 8, and a negative count becomes 0.
        count = std::clamp(count, 0, held);
    }
    ~RequestParameters() { BMKillHandle(&handle); }
    // A copy would free the same handle a second time.
    RequestParameters(const RequestParameters&) = delete;
    RequestParameters& operator=(const RequestParameters&) = delete;

    // Points into the handle's block, so the result must not be used once this object is gone.
    const API_AddParType* Records() const
    {
        return handle != nullptr ? reinterpret_cast<const API_AddParType*>(*handle) : nullptr;
    }
};

// Clears what the handler holds of one request when the request ends, however it ends.
class RequestScope {
public:
    explicit RequestScope(lib::TessalineGDLHandler& handler) : handler_(handler) {}
    ~RequestScope()
    {
        // The request points into records and arguments that end with the call. Other fields, such
        // as fileName, scriptType and current, keep their last values.
        handler_.request = GdlRequest();
        handler_.output = nullptr;
        handler_.transformation = nullptr;
    }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    lib::TessalineGDLHandler& handler_;
};

// A missing argument reads as 0, just like one that was sent as 0. A real is rounded, with halves
// going away from zero, so 2.5 gives 3.
int32_t IntegerArgument(const GdlRequest& arguments, const char* name)
{
    const int32_t p = arguments.FindArgumentValue(name);
    if (p < 0) return 0;
    const GDLArgument& a = arguments.arguments[p];
    return a.kind == GDLArg_Real ? RoundHalfAway(a.value.real) : a.value.integer;
}

// Reads the arguments, finds the part and its records, marks the cache entry stale where name or
// parameters differ from last time, and then lets the handler answer. Early exits return 0 where
// there is nothing to do and 1 where handler or entry is missing.
int AnswerRequest(lib::TessalineGDLHandler* handler, const GDLArgument* arguments, size_t argumentCount,
                  const GS::UniString* texts, size_t textCount, const GDLOutputInterface* output,
                  const TRANMAT* transformation, const int16_t (&values)[6], bool byFileName)
{
    if (handler == nullptr) return 1;
    GdlRequest call;  // the arguments alone
    call.arguments = arguments;
    // A null list gets length 0, so that a lookup does not walk it.
    call.argumentCount = arguments != nullptr ? argumentCount : 0;
    call.texts = texts;
    call.textCount = texts != nullptr ? textCount : 0;

    // Held until the return, since everything below writes fields that the handler shares between
    // requests. Being declared before the records and the scope, it is released only after both
    // have cleaned up.
    const tutil::ScopedLock hold(handler->requestLock);
    std::copy(values, values + 6, handler->requestValues);
    handler->context = IntegerArgument(call, "GLOB_CONTEXT");
    const std::string guidText = call.ArgumentText("GLOB_INTGUID", false);
    handler->fileName = call.ArgumentText("gsmFileName", false);
    handler->scriptType = IntegerArgument(call, "GLOB_SCRIPT_TYPE");
    std::string changedName;
    // This script type reports a changed parameter; without its name there is nothing to react to,
    // which counts as success.
    if (handler->scriptType == 5) {
        changedName = call.ArgumentText("GLOB_MODPAR_NAME", false);
        if (changedName.empty()) return 0;
    }
    handler->libraryPartIndex = achost::FindLibraryPartIndex(GS::UniString::FromUtf8(handler->fileName), true);
    // While an object's settings are being edited only its part is answered, from the
    // edited records; a context that cannot name its part is not one to follow.
    const API_ParamEditingContext* editing = achost::ParameterEditingContext();
    int32_t editedPart = -1;
    if (editing != nullptr && !achost::EditedLibraryPartIndex(*editing, editedPart)) editing = nullptr;
    if (editing != nullptr && editedPart != handler->libraryPartIndex) return 0;
    const RequestParameters parameters(handler->libraryPartIndex, editing);
    // After the records, so that the request's pointers into them are cleared before they go.
    const RequestScope scope(*handler);
    handler->output = output;
    handler->transformation = transformation;
    GdlRequest& request = handler->request;
    request = GdlRequest();
    request.parameters = parameters.Records();
    request.parameterCount = request.parameters != nullptr ? parameters.count : 0;
    // The query interface is handed on only when no settings are being edited and the part has a
    // GUID.
    if (editing == nullptr && !guidText.empty() && output != nullptr) request.query = output->query;
    // The handler sees the caller's arguments only if the script asks for it with "Y"; otherwise
    // the request holds just the parameter records. The pointers are borrowed for the length of
    // the call.
    if (call.ArgumentText("GLOB_PARAMLIST", false) == "Y") {
        request.arguments = call.arguments;
        request.argumentCount = call.argumentCount;
        request.texts = call.texts;
        request.textCount = call.textCount;
    }

    const std::string key = byFileName ? tutil::FileName(handler->fileName, true) : guidText;
    archiCad::lib::gdl::GDLCache* entry = handler->Find(key, true);
    handler->current = entry;
    if (entry == nullptr) return 1;
    if (handler->force) entry->reload = entry->rebuild = true;
    std::vector<GdlParameterValue> current = request.CurrentParameterValues();
    std::vector<GdlParameterValue> changed;
    const bool sameName = handler->fileName == entry->lastFileName;
    // The comparison runs only when the file name is unchanged. Under another name the snapshot
    // tells nothing, and the empty list of changes leads to a full reload and rebuild.
    if (!sameName || !GdlParameterValues::Diff(entry->snapshot, current, changed)) {
        // A difference that names no parameter cannot be judged, so it is treated like a new file.
        if (!sameName || changed.empty()) {
            entry->reload = entry->rebuild = true;
        } else if (!entry->reload) {
            std::vector<int32_t> indices;
            for (const GdlParameterValue& v : changed) indices.push_back(v.index);
            bool reload = false, rebuild = false;
            // Lets the handler decide by parameter index what has to be redone. If only the
            // parameter with index 3 changed and it affects just the rebuild, reload stays off.
            handler->ParametersAffectGeometry(indices, reload, rebuild);
            entry->reload = entry->reload || reload;
            entry->rebuild = entry->rebuild || rebuild;
        }
        // From now on this is the state to compare with. It is stored before the answer is made;
        // work still to be done is remembered by the entry's flags, not by the snapshot.
        entry->snapshot = std::move(current);
        entry->lastFileName = handler->fileName;
    }
    bool answered = true;
    // The script type is tested before the output, so a parameter script never draws. After that
    // the 2D members decide before the 3D ones, and an output that fits neither leaves the result
    // at 0.
    if (handler->scriptType == 5) {
        entry->Refresh(handler->fileName, handler->libraryPartIndex, request);
        answered = handler->OnParameterChange(changedName);
    } else if (output != nullptr && output->marker2D != nullptr) {
        // The 2D answer looks at the reload flag and the 3D answer at the rebuild flag, so a
        // request can leave the other flag set for a later one.
        if (entry->reload) entry->Load(handler->fileName, handler->libraryPartIndex, request);
        answered = handler->Output2D(handler->context == 22);
    } else if (output != nullptr && output->body3D != nullptr && output->context3D != nullptr) {
        if (entry->rebuild) entry->Update(handler->fileName, handler->libraryPartIndex, request);
        answered = handler->Output3D(handler->context == 23);
    }
    return answered ? 0 : 1;
}

}  // namespace

int GdlOutputCallback(lib::TessalineGDLHandler* handler, const GDLArgument* arguments, size_t argumentCount,
                      const GS::UniString* texts, size_t textCount, const GDLOutputInterface* output,
                      const TRANMAT* transformation, int16_t value1, int16_t value2, int16_t value3, int16_t value4,
                      int16_t value5, int16_t value6, bool byFileName)
{
    // value1 lands at index 0 and value6 at index 5, the order in which they reach the handler's
    // requestValues.
    const int16_t values[6] = {value1, value2, value3, value4, value5, value6};
    return tutil::GuardedEntry("GdlOutputCallback", 1, [&] {
        return AnswerRequest(handler, arguments, argumentCount, texts, textCount, output, transformation, values,
                             byFileName);
    });
}
