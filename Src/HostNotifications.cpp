// Host notification handlers and their registration.
#include "Src/HostNotifications.h"

#include <optional>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "Src/UpdateCheck.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/ParameterEditing.h"
#include "foundation/GuardedEntry.h"
#include "import/SceneDocument.h"
#include "libpart/GdlHandler.h"
#include "libpart/GdlSceneCache.h"
#include "libpart/te3d/Scene.h"
#include "vulkan/scene/ActiveScene.h"

namespace {

constexpr int32_t kProjectNew = 1;
constexpr int32_t kProjectNewAndReset = 2;
constexpr int32_t kProjectOpened = 4;
constexpr int32_t kProjectClosed = 0x20;
constexpr int32_t kLibraryReloaded = 0x200000;

std::string& SelectionKey()
{
    static std::string key;
    return key;
}

void PostEvent(const char* name) { archiCad::ui::UIContext::Get().PostEvent(name, nullptr, nullptr, false, 0); }

// Drops the cache entries whose parts the host's library no longer has; the names are
// collected first so that the walk never meets a removed entry.
void DropMissingParts(lib::TessalineGDLHandler& handler)
{
    std::vector<std::string> names;
    {
        tutil::ScopedLock hold(handler.requestLock);
        for (const auto& [name, entry] : handler.entries) names.push_back(name);
    }
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (achost::FindLibraryPartIndex(GS::UniString::FromUtf8(name), false) == -1) missing.push_back(name);
    for (const std::string& name : missing) handler.Remove(name);
}

// A closed project's parts go with it: the cache is emptied (its entries close their
// scenes), then the document closes the other library scenes and unbinds the editor
// scenes from them, so that a later project's part of the same name is read anew. No GDL
// request runs meanwhile, as none may meet a scene being closed.
void CloseLibraryScenes(lib::TessalineGDLHandler* handler)
{
    std::optional<tutil::ScopedLock> hold;
    if (handler) {
        hold.emplace(handler->requestLock);
        handler->Clear();
    }
    if (SceneDocument* document = plugin::Globals::Instance().sceneDocument.get())
        document->SelectScenes(false, true, false, false);
}

}  // namespace

const std::string& LastSelectionKey() { return SelectionKey(); }

GSErrCode OnObjectContextSet(const API_ParamEditingContext* context)
{
    if (!context) return APIERR_GENERAL;
    achost::SetParameterEditingContext(context);
    return NoError;
}

GSErrCode OnObjectContextClear()
{
    achost::ClearParameterEditingContext();
    return NoError;
}

GSErrCode OnProjectEvent(int32_t eventKind)
{
    return tutil::GuardedEntry("OnProjectEvent", [&] {
        plugin::Globals& globals = plugin::Globals::Instance();
        lib::TessalineGDLHandler* handler = globals.bridge.gdlHandler;
        // The automatic update check runs once while the add-on is loaded, with the first project.
        static bool updateCheckPending = true;
        if (eventKind == kProjectNew || eventKind == kProjectNewAndReset || eventKind == kProjectOpened) {
            if (updateCheckPending) {
                updateCheckPending = false;
                UpdateCheck::CheckForUpdates(globals, false);
            }
        } else if (eventKind == kProjectClosed) {
            CloseLibraryScenes(handler);
            PostEvent("sceneA_changed");
        } else if (eventKind == kLibraryReloaded) {
            if (handler) DropMissingParts(*handler);
        }
        return NoError;
    });
}

HostSelectionAction ChooseHostSelectionAction(int16_t selectedInACEvent, bool editorPaletteOpen)
{
    switch (selectedInACEvent) {
    case 1: return editorPaletteOpen ? HostSelectionAction::openInEditor : HostSelectionAction::nothing;
    case 2: return HostSelectionAction::popUp;
    case 3: return editorPaletteOpen ? HostSelectionAction::openInEditor : HostSelectionAction::popUp;
    case 4: return HostSelectionAction::openInEditor;
    default: return HostSelectionAction::nothing;
    }
}

GSErrCode OnSelectionChanged()
{
    return tutil::GuardedEntry("OnSelectionChanged", [] {
        std::string key;
        API_Element element;
        lib::GDLSceneCache* entry = plugin::SelectedPartEntry(key, element);
        if (!entry) {
            SelectionKey().clear();
        } else if (key != SelectionKey()) {
            SelectionKey() = key;
            // The UI context opens no dialogs yet, so the editor palette is never open.
            const bool paletteOpen = false;
            switch (entry->scene ? ChooseHostSelectionAction(plugin::Globals::Instance().selectedInACEvent, paletteOpen)
                                 : HostSelectionAction::nothing) {
            case HostSelectionAction::openInEditor: plugin::OpenLibraryPartInEditor(entry->scene, element); break;
            case HostSelectionAction::popUp: {
                t3d::Scene* active = tegl::MainActiveScene().activeScene;
                if (active && active->GetGuid() == entry->scene->GetGuid()) break;  // being edited already
                // One argument at a time: the page reads it while it opens.
                static PetPageArgument argument;
                argument.entry = entry;
                argument.element = element;
                archiCad::ui::UIContext::Get().OpenPaletteByName("Tessaline_Pet", &argument);
                break;
            }
            case HostSelectionAction::nothing: break;
            }
        }
        PostEvent("AC_selectionChanged");
        return NoError;
    });
}
