// The entries of the attribute pop-ups' lists: the attribute indexes a list shows, gathered
// from the host, and one entry of a fill, pen or material list written from the host's
// attribute record.
#pragma once

#include <cstdint>

#include "platform/dg/UC257.h"
#include "platform/gs/MemoryHandles.h"

namespace archiCad::ui {

class UIMaterial;

// Entry flags, as the host control reads them.
constexpr uint32_t fillEntryFlags = 0x80390000;  // every fill entry, entry 0 too
constexpr uint32_t penEntryFlags = 0x80040000;
constexpr uint32_t transparentPenFlags = 0x80000000;       // pen 0
constexpr uint32_t windowBackgroundPenFlags = 0x80100000;  // pen -1
constexpr uint32_t materialEntryFlags = 0x80050000;
constexpr uint32_t materialPatternFlag = 0x80000;      // the entry shows its material's fill pattern
constexpr uint32_t materialTextureFlag = 0x20000;      // and names its texture
constexpr uint32_t generalMaterialFlags = 0x80010000;  // material entry 0

// The indexes (16-bit, in a new handle the caller kills) that a list of the host attribute
// type shows and their number: of the first `maximum` indexes those the host gives, in index
// order; for materials each name once, with its highest index, in the byte order of the
// names. 0, or the host's or memory manager's error (then no handle and a count of 0).
GSErrCode CollectAttributeIndexes(int16_t type, int32_t* count, GSHandle* indexes, int32_t maximum);

// One entry each: 0 when it was written, else the host's error for that attribute. Index 0
// of fills and materials and indexes 0 and -1 of pens are the lists' special entries. Texts
// stay inside the entry's text area and are always terminated.
GSErrCode WriteFillEntry(int16_t index, UC257Entry* entry);
GSErrCode WritePenEntry(int16_t index, UC257Entry* entry);
GSErrCode WriteMaterialEntry(int16_t index, UC257Entry* entry, const UIMaterial& material);

}  // namespace archiCad::ui
