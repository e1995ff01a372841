// Where an editor page takes its layout from: the user layout file and the header of its
// source stem ("ui_" and the class name without namespace) in the developer's source
// folder, kept only when that folder exists, and the built-in table compiled from
// resources/layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "LIB_ArchiCad/UIPage.h"

namespace ui {

// "ui_PageAbout" for "PageAbout".
std::string PageSourceStem(const std::string& className);

// Stores the page's three layout sources; reads nothing.
void SetPageLayoutSources(archiCad::ui::UIPage& page, const std::string& className, const char* const* table,
                          uint64_t lineCount);

template <size_t N>
void SetPageLayoutSources(archiCad::ui::UIPage& page, const std::string& className, const char* const (&table)[N])
{
    SetPageLayoutSources(page, className, table, N);
}

}  // namespace ui
