// An open dialog painted into a picture, its items drawn as plain host-like controls with
// their texts, states and icons, so that a person (or a test) can look at what a script
// made of the dialogs; and the snapshots of all open dialogs and palettes as PNG files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dg {

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top first
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// The last frame of the 3D view a user item hosts, shown scaled into the item; an empty
// picture takes it away (the item then shows a plain frame).
void SetItemFrame(int16_t dialogId, int16_t item, Picture frame);

// Where a user item's frame comes from while its 3D view lives: asked each time the item is
// painted, so that the view is read back only when a picture is made, never per frame. Its
// answer goes before a frame set above; an empty answer shows the item as without one. An
// empty source takes it away; its owner does so before whatever it reads goes.
using FrameSource = std::function<Picture()>;
void SetItemFrameSource(int16_t dialogId, int16_t item, FrameSource source);

// The dialog's client area with its items and the selected tab page of each tab control;
// empty for a dialog that is not open.
Picture PaintDialog(int16_t dialogId);

// Writes "<step>-<dialog id>-<title>.png" into the folder (which must exist) for every open
// dialog, palette and alert, the title reduced to letters, digits, "-" and "_". False, with the
// file that failed, when one could not be written.
bool WriteSnapshots(const std::string& folder, int32_t step, std::vector<std::string>& written, std::string& error);

}  // namespace dg
