// Element records, object placement and parameter values through the host's function table.
#include "Src/achost/HostObjects.h"

#include "Src/achost/HostLibraryParts.h"
#include "foundation/AxisRotation.h"
#include "foundation/WideText.h"

#include "platform/gs/MemoryHandles.h"
#include "platform/host/ModelInterface.h"
#include <cstring>

namespace achost {

// Reads placed objects, changes their parameters and turns their placement into a transform.
// Parameters are found by name in the part's default list, and the position found there is then
// used in the element's own list. ObjectPlacement builds position, angles and scale from the
// element record, the storey levels and named parameters, and ObjectTransform multiplies them into
// one matrix. Handles fetched from the host are freed within the method that asked for them.
bool GetElement(const API_Guid& guid, API_Element& element)
{
    element = {};
    element.header.guid = guid;
    return ACAPI_Element_Get(&element) == NoError;
}

// On failure value keeps what it held, and ObjectPlacement relies on this: it sets a fallback
// first and lets a parameter replace it.
bool ObjectParameterValue(const API_Element& object, const std::string& name, double& value)
{
    if (!object.header.hasMemo) return false;
    int32_t index = 0;
    GSHandle defaults = FindDefaultParameter(object.libInd, name, index);
    if (!defaults) return false;
    API_ElementMemo memo;
    const bool read = ACAPI_Element_GetMemo(object.header.guid, &memo, APIMemoMask_AddPars) == NoError;
    // A memo that could not be read, or whose list is too short, gives no value.
    const bool found = read && memo.params &&
                       BMGetHandleSize(memo.params) >= (index + 1) * static_cast<int32_t>(sizeof(API_AddParType));
    if (found) value = reinterpret_cast<const API_AddParType*>(*memo.params)[index].value_real;
    ACAPI_DisposeElemMemoHdls(&memo);
    BMKillHandle(&memo.params);
    BMKillHandle(&defaults);
    return found;
}

// Works in two stages. An open parameter session changes the one value and fetches the resulting
// list; after the session is closed, that list is written to the element.
bool SetObjectParameter(const API_Element& object, const std::string& name, double number, const std::string& text)
{
    int32_t index = 0;
    GSHandle defaults = FindDefaultParameter(object.libInd, name, index);
    if (!defaults) return false;
    // The default's type decides which argument counts: text for a string parameter, number for
    // the rest. The other one is ignored.
    const bool isText = reinterpret_cast<const API_AddParType*>(*defaults)[index].typeID == APIParT_CString;
    API_ParamOwnerType owner;
    owner.guid = object.header.guid;
    owner.libInd = 0;
    owner.typeID = API_ObjectID;
    API_GetParamsType current;
    bool ok = ACAPI_Interface(APIAny_OpenParametersID, &owner, nullptr) == NoError;
    if (ok) {
        ok = ACAPI_Interface(APIAny_GetActParametersID, &current, nullptr) == NoError;
        if (ok) {
            API_ChangeParamType change;
            std::strncpy(change.name, name.c_str(), sizeof change.name - 1);
            const std::u16string units = tutil::Utf8ToUtf16(text);  // lives until the request is done
            if (isText)
                change.uStrValue = units.c_str();
            else
                change.realValue = number;
            // The first list is freed before the second request stores a new one in the same
            // record.
            BMKillHandle(&current.params);
            ok = ACAPI_Interface(APIAny_ChangeAParameterID, &change, nullptr) == NoError &&
                 ACAPI_Interface(APIAny_GetActParametersID, &current, nullptr) == NoError;
        }
        // Reached whenever the session was opened, also when a step inside it failed.
        ACAPI_Interface(APIAny_CloseParametersID, nullptr, nullptr);
    }
    if (ok) {
        API_Element element = object;
        // The empty mask marks no field of the element itself as changed; only the parameter list
        // in the memo is written.
        API_Element mask{};
        API_ElementMemo memo;
        // The memo only borrows the list, which is freed once, through current.
        memo.params = current.params;
        ok = ACAPI_Element_Change(&element, &mask, &memo, APIMemoMask_AddParsOnly, true) == NoError;
    }
    BMKillHandle(&current.params);
    BMKillHandle(&defaults);
    return ok;
}

// The part's own default dimensions become the tool's size, so they are fetched first; if that
// fails the tool's defaults stay as they are.
GSErrCode SetObjectToolDefault(int32_t libInd, int16_t value)
{
    API_Element element{};
    element.header.typeID = API_ObjectID;
    API_ElementMemo memo;
    double a = 1.0, b = 1.0;
    int32_t count = 0;
    const GSErrCode got = ACAPI_LibPart_GetParams(libInd, &a, &b, &count, &memo.params);
    if (got != NoError) {
        BMKillHandle(&memo.params);
        return got;
    }
    element.libInd = libInd;
    element.xRatio = a;
    element.yRatio = b;
    element.objectValue = value;
    API_Element mask{};
    // Only fields marked in the mask are meant to change: the part, both sizes and objectValue.
    mask.libInd = 1;
    mask.xRatio = mask.yRatio = 1;
    mask.objectValue = 1;
    const GSErrCode result = ACAPI_Element_ChangeDefaults(&element, &memo, &mask);
    BMKillHandle(&memo.params);
    return result;
}

bool ObjectPlacement(const API_Element& object, tvect::V3<double>& position, tvect::V3<double>& rotation,
                     tvect::V3<double>& scale, bool withRotation, bool withScale)
{
    position = {object.pos.x, object.pos.y, object.level};
    API_StoryInfo storeys;
    if (ACAPI_Interface(APIEnv_GetStorySettingsID, &storeys, nullptr) == NoError) {
        // Storey numbers need not start at 0: with a first storey of -1, floor 1 is entry 2 of the
        // list.
        const int32_t at = object.floorInd - storeys.firstStory;
        const int32_t count = BMGetHandleSize(storeys.data) / static_cast<int32_t>(sizeof(API_StoryType));
        // The object's level counts from its storey, so the storey's level is added. If the
        // storeys cannot be read or the entry is out of range, z stays relative to the storey.
        if (at >= 0 && at < count) position.z += reinterpret_cast<const API_StoryType*>(*storeys.data)[at].level;
    }
    BMKillHandle(&storeys.data);

    rotation = {0, 0, object.angle};
    scale = {1, 1, 1};
    bool result = false;
    if (withScale) {
        scale = {object.xRatio, object.yRatio, scale.z};
        // Without this parameter the z scale stays 1 and the result is false.
        result = ObjectParameterValue(object, "ZZYZX", scale.z);
    }
    if (withRotation) {
        // The second parameter is read only if the first was found, so x may be set while y is
        // not; both are then reset to 0.
        const bool both =
            ObjectParameterValue(object, "_rotX", rotation.x) && ObjectParameterValue(object, "_rotY", rotation.y);
        if (!both) {
            rotation.x = rotation.y = 0;
            result = false;
        } else {
            if (object.reflected) rotation.y = -rotation.y;
            // With both angles found, the scale is worked out afresh even if withScale is false.
            // The ratios and ZZYZX are the fallbacks, then each axis takes its "_scl" parameter
            // or, failing that, the "_s" one.
            scale = {object.xRatio, object.yRatio, scale.z};
            ObjectParameterValue(object, "ZZYZX", scale.z);
            if (!ObjectParameterValue(object, "_sclX", scale.x)) ObjectParameterValue(object, "_sX", scale.x);
            if (!ObjectParameterValue(object, "_sclY", scale.y)) ObjectParameterValue(object, "_sY", scale.y);
            if (!ObjectParameterValue(object, "_sclZ", scale.z)) ObjectParameterValue(object, "_sZ", scale.z);
            // A zero scale would make the matrix singular, so a tiny value takes its place.
            for (double* s : {&scale.x, &scale.y, &scale.z})
                if (*s == 0) *s = 1e-11;
            result = true;
        }
    }
    // Mirroring is a negative x scale and applies whatever the flags: a ratio of 2 becomes -2 when
    // withScale is set.
    if (object.reflected) scale.x = -scale.x;
    return result;
}

tvect::Transformd ObjectTransform(const API_Element& object, bool withRotation, bool withScale)
{
    tvect::V3<double> position, rotation, scale;
    // The result can be ignored because position, rotation and scale are filled in on every path.
    ObjectPlacement(object, position, rotation, scale, withRotation, withScale);
    tvect::Transformd transform;
    transform.m = tvect::M33<double>::Diagonal(scale.x, scale.y, scale.z);
    // Rotations about different axes do not commute, so the order y, x, z after the scale is part
    // of the result. The first argument is the axis: 0 for x, 1 for y, 2 for z.
    transform.m.MulAssign(tvect::AxisRotation<double>(1, rotation.y));
    transform.m.MulAssign(tvect::AxisRotation<double>(0, rotation.x));
    transform.m.MulAssign(tvect::AxisRotation<double>(2, rotation.z));
    transform.t = position;
    return transform;
}

}  // namespace achost
