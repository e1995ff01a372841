// The add-on's host notification handlers: project events, changes of the host selection
// (which open a product part in the editor or offer its pop-up) and the object hooks that
// hand over the host's parameter-editing context. A handler that meets an exception logs
// it and answers APIERR_GENERAL.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/AddOnInterface.h"
#include "platform/host/HostRecords.h"
#include "platform/host/ParameterEditing.h"

namespace lib {
class GDLSceneCache;
}

// Registers the handlers (install true) or removes them; the host's answer to the last call.
GSErrCode InstallHostNotifications(bool install);

// The object hooks keep the host's parameter-editing context for the GDL requests
// (achost::ParameterEditingContext) while a placed object's settings are being edited.
GSErrCode OnObjectContextSet(const API_ParamEditingContext* context);
GSErrCode OnObjectContextClear();
GSErrCode OnProjectEvent(int32_t eventKind);
GSErrCode OnSelectionChanged();

// The part name of the product part the selection handler last acted on; empty otherwise.
const std::string& LastSelectionKey();

// What a newly selected product part leads to, by the preference selectedInACEvent.
enum class HostSelectionAction { nothing, openInEditor, popUp };
HostSelectionAction ChooseHostSelectionAction(int16_t selectedInACEvent, bool editorPaletteOpen);

// The argument of the "Tessaline_Pet" page: the selected part's cache entry and element.
struct PetPageArgument {
    lib::GDLSceneCache* entry = nullptr;
    API_Element element;
};
