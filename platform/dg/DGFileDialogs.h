// The host dialog library's file dialogs, stood in for: the open dialog is answered by the
// stand-in host's queued choices (DGUserAnswers.h) or else by the scripted user, the save and
// folder dialogs by the scripted user (DGScriptedUser.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/io/Location.h"

// One entry of a file dialog's type pop-up.
struct DGTypePopupItem {
    GS::UniString text;        // description shown to the user
    GS::UniString extensions;  // "bmp;dib"
    int32_t macType = 0;       // four-character file type code
};

// True when a file was chosen; `result` then names it.
bool DGGetOpenFile(IO::Location* result, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags);
// The form for several files: true when at least one was chosen; `results` then names them.
bool DGGetOpenFile(std::vector<IO::Location>* results, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags);

// True when a file name was chosen; `result` then names it. `selected` is the entry shown
// first (from 1).
bool DGGetSaveFile(IO::Location* result, int16_t selected, int16_t popupItemCount, const DGTypePopupItem* popupItems,
                   const IO::Location* start, const GS::UniString& title, int32_t flags);
// True when a folder was chosen; `result` then names it.
bool DGBrowseForFolder(IO::Location* result, const IO::Location* start, const GS::UniString& title, int32_t flags,
                       void* reserved);
