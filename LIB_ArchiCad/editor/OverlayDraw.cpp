// The overlay's command list: the add operations with their scaling, the list's lock and
// the pen the writer sets between add calls.
#include "LIB_ArchiCad/editor/OverlayDraw.h"

#include <cmath>

namespace tui {

namespace {

// Every computed coordinate and width is a 16-bit value, as the inputs are.
int16_t Scaled(float scale, int16_t value, int32_t offset)
{
    // The product is cut toward zero before the offset is added: with scale 1.5 and offset 10, a
    // value of 5 gives 7.5, then 7, then 17, and -5 gives -7, then 3. The sum is formed in 32 bits
    // and narrowed last, so scaled value plus origin has to fit 16 bits.
    return static_cast<int16_t>(static_cast<int32_t>(std::trunc(scale * static_cast<float>(value))) + offset);
}

}  // namespace

// Copies the pen as it is now, so a later change of style, colour, origin or scale leaves the
// commands already listed alone.
void OverlayDraw::AddScaled(int32_t type, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width)
{
    Command command;
    command.type = type;
    command.style = style;
    command.x0 = Scaled(scale, x0, origin.x);
    command.y0 = Scaled(scale, y0, origin.y);
    command.x1 = Scaled(scale, x1, origin.x);
    command.y1 = Scaled(scale, y1, origin.y);
    // A width is a length, so it takes no origin. With a scale below 1 a width of 1 truncates to
    // 0, which GDI still draws one pixel wide.
    command.width = Scaled(scale, width, 0);
    command.red = colour.red;
    command.green = colour.green;
    command.blue = colour.blue;
    commands.push_back(std::move(command));
}

void OverlayDraw::AddLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width)
{
    AddScaled(kLine, x0, y0, x1, y1, width);
}

void OverlayDraw::AddRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width)
{
    AddScaled(kRectangle, x0, y0, x1, y1, width);
}

void OverlayDraw::AddRectInflated(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t inflate, int16_t width)
{
    // The width of 0 is only a placeholder. AddScaled has just appended the command, so back() is
    // that rectangle and can be adjusted after scaling: at scale 2 and origin 0, x from 10 to 20
    // becomes 20 to 40, and an inflate of 3 makes it 17 to 43.
    AddScaled(kRectangle, x0, y0, x1, y1, 0);
    Command& command = commands.back();
    command.x0 = static_cast<int16_t>(command.x0 - inflate);
    command.y0 = static_cast<int16_t>(command.y0 - inflate);
    command.x1 = static_cast<int16_t>(command.x1 + inflate);
    command.y1 = static_cast<int16_t>(command.y1 + inflate);
    command.width = width;
}

void OverlayDraw::AddRectInflated(const Rect16& rect, int16_t inflate, int16_t width)
{
    AddRectInflated(rect.x0, rect.y0, rect.x1, rect.y1, inflate, width);
}

// Scale moves only the anchor point, as the font has a fixed size. Style, second corner and width
// keep their defaults, which text drawing does not read.
void OverlayDraw::AddText(Point16 point, const std::string& text)
{
    Command command;
    command.type = kText;
    command.x0 = Scaled(scale, point.x, origin.x);
    command.y0 = Scaled(scale, point.y, origin.y);
    command.red = colour.red;
    command.green = colour.green;
    command.blue = colour.blue;
    command.text = text;
    commands.push_back(std::move(command));
}

void OverlayDraw::Lock() { commandsLock.Lock(); }

void OverlayDraw::Unlock() { commandsLock.Unlock(); }

void OverlayDraw::ClearCommands() { commands.clear(); }

// The window asks for raw input at its creation only if a callback is already present, so an
// input-transparent overlay needs it before opening.
void OverlayDraw::SetGestureCallback(GestureCallback callback, void* callbackUserData)
{
    gestureCallback = callback;
    userData = callbackUserData;
}

}  // namespace tui
