// The entry the GDL extension calls, through the bridge record, when a part's script asks
// the add-on for an answer: it records the request in the handler, picks the part's
// cache entry and dispatches to the parameter, 2D or 3D answer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/GdlOutput.h"

namespace lib {
class TessalineGDLHandler;
}

// 0 when the request was answered or needed no answer, 1 when the handler could not
// answer (also when it met an exception, which is logged). `byFileName` keys the entry by the file name, else by
// "GLOB_INTGUID".
int GdlOutputCallback(lib::TessalineGDLHandler* handler, const GDLArgument* arguments, size_t argumentCount,
                      const GS::UniString* texts, size_t textCount, const GDLOutputInterface* output,
                      const TRANMAT* transformation, int16_t value1, int16_t value2, int16_t value3, int16_t value4,
                      int16_t value5, int16_t value6, bool byFileName);
