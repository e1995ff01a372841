// Painting the controls of a page: buttons, checks and radios, pop-ups, edits, texts, group
// boxes, separators, pictures, sliders and spins.
#include "platform/dg/DGPictureControls.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dg/DGListEntries.h"
#include "platform/dg/DGSplitButton.h"
#include "platform/dg/DGTextWrap.h"
#include "platform/dg/UCPopup.h"

namespace dg::detail {

namespace {

// Pixel sizes shared by the painters: the side of a check or radio mark, the width kept free for a
// pop-up's arrow, and the slider's thumb length, track thickness and tick length.
constexpr int32_t kMark = 13, kArrowPart = 14, kThumb = 8, kTrack = 4, kTick = 3;
constexpr uint32_t kTrackFill = 0xFFE7EAEA;

// The common part of two boxes. For boxes that do not touch, the result has its right edge left of
// its left edge, or its bottom above its top; it is not normalised here.
Box Clip(const Box& box, const Box& clip)
{
    return {std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
            std::min(box.bottom, clip.bottom)};
}

enum class Align { left, centre, right };

// An icon (when there is one) and a text side by side, aligned in the box.
void IconAndText(Canvas& canvas, int16_t iconId, const std::string& text, int32_t fontFlags, const Box& box,
                 const Box& clip, Align align, uint32_t colour)
{
    const int32_t textWidth = TextWidth(text, fontFlags);
    // The gap between icon and text is counted only when both are there, so an icon alone is
    // centred exactly.
    const int32_t iconWidth = iconId != 0 ? kIconSide + (text.empty() ? 0 : kInset) : 0;
    const int32_t width = iconWidth + textWidth;
    // The left position is also the lower limit for the two other alignments: contents wider than
    // the box start at the left inset and lose their end, not their beginning. In a box from 0 to
    // 100, contents 40 wide start at 30 when centred.
    int32_t x = box.left + kInset;
    if (align == Align::centre) x = std::max(x, box.left + (box.Width() - width) / 2);
    if (align == Align::right) x = std::max(x, box.right - kInset - width);
    const Box inside = Clip(box, clip);
    if (iconId != 0) IconSquare(canvas, x, box, inside);
    const int32_t line = DG::Utils::LineHeight(fontFlags);
    // Half of the height left over goes above the line: a line of 16 in a box of 22 starts 3
    // pixels down.
    canvas.Text(text, fontFlags, x + iconWidth, box.top + (box.Height() - line) / 2, inside, colour);
}

// A small triangle pointing down, centred at x, y.
void DownArrow(Canvas& canvas, int32_t x, int32_t y, const Box& clip, uint32_t colour)
{
    // Four rows, each one pixel shorter at both ends: 8, 6, 4 and 2 pixels wide, from y - 2 to y +
    // 1.
    for (int32_t row = 0; row < 4; ++row)
        canvas.Fill(Clip({x - 4 + row, y - 2 + row, x + 4 - row, y - 1 + row}, clip), colour);
}

void UpArrow(Canvas& canvas, int32_t x, int32_t y, const Box& clip, uint32_t colour)
{
    // The same rows in reverse order, from 2 pixels wide at the top to 8 at the bottom.
    for (int32_t row = 0; row < 4; ++row)
        canvas.Fill(Clip({x - 1 - row, y - 2 + row, x + 1 + row, y - 1 + row}, clip), colour);
}

// A line two pixels thick from a to b.
void Stroke(Canvas& canvas, int32_t ax, int32_t ay, int32_t bx, int32_t by, const Box& clip, uint32_t colour)
{
    // One step for each pixel of the longer axis, so that the line has no gaps. From (2, 6) to (5,
    // 9) there are 3 steps, giving squares at (2, 6), (3, 7), (4, 8) and (5, 9).
    const int32_t steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (int32_t step = 0; step <= steps; ++step) {
        // When both ends coincide there are no steps; the test avoids a division by zero and a
        // single square is drawn.
        const int32_t x = ax + (steps ? (bx - ax) * step / steps : 0);
        const int32_t y = ay + (steps ? (by - ay) * step / steps : 0);
        canvas.Fill(Clip({x, y, x + 2, y + 2}, clip), colour);
    }
}

// A disc of the diameter in the square at left, top: every pixel whose centre lies inside.
void Disc(Canvas& canvas, int32_t left, int32_t top, int32_t diameter, const Box& clip, uint32_t colour)
{
    const double radius = diameter / 2.0;
    for (int32_t y = 0; y < diameter; ++y)
        for (int32_t x = 0; x < diameter; ++x) {
            // Measured from the middle of the pixel. For a diameter of 13 the corner pixel lies 6
            // away on both axes, and 72 exceeds 42.25, so it stays empty.
            const double dx = x + 0.5 - radius, dy = y + 0.5 - radius;
            if (dx * dx + dy * dy <= radius * radius)
                canvas.Fill(Clip({left + x, top + y, left + x + 1, top + y + 1}, clip), colour);
        }
}

void Raised(Canvas& canvas, const Box& box, const Box& shown, bool pressed)
{
    canvas.Fill(shown, pressed ? kPressed : kButton);
    canvas.Frame(box, pressed ? kPressedFrame : kButtonFrame);
}

// Infinite values and those near the limits of double do not count as real bounds, and neither
// does NaN, for which both comparisons fail. PaintSlider uses this to recognise a missing minimum
// or maximum.
bool Finite(double value) { return value > -1e299 && value < 1e299; }

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty text gives one empty line and "a\n"
    // gives "a" and an empty line. Without a further line break, find returns npos and the minimum
    // cuts it to the text's length.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Takes away the bits that change only the look or behaviour of an edit. What remains is its kind,
// to be compared with the DG_ET_* kinds; comparing the raw variant would miss, for instance, a
// read-only number edit.
int16_t EditKind(int16_t variant)
{
    return static_cast<int16_t>(variant & ~(DG_ET_NOFRAME | DG_ET_READONLY | DG_ET_UPDATEATEND | DG_ET_NODELAY));
}

bool IsNumberKind(int16_t kind)
{
    return kind == DG_ET_REALNUMBER || kind == DG_ET_ANGLE || kind == DG_ET_REAL || kind == DG_ET_INTEGER;
}

// The cast cuts an integer's fraction, so 2.7 reads "2". Other kinds show six significant digits:
// 3.14159265 reads "3.14159" and 1234567 reads "1.23457e+06". The caller passes the kind from
// EditKind, without the flag bits.
std::string NumberText(const ItemState& item, int16_t kind)
{
    char text[48];
    if (kind == DG_ET_INTEGER)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(item.value));
    else
        std::snprintf(text, sizeof text, "%.6g%s", item.value, kind == DG_ET_ANGLE ? "\xC2\xB0" : "");
    return text;
}

void PaintButton(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    // A flat button gets neither fill nor frame, so whatever was painted beneath it stays visible.
    if (item.data != DG_BUTTON_FLAT) Raised(canvas, box, shown, false);
    Box face = box;
    Align align = Align::centre;
    if (item.variant == DG_SPLITBUTTON_VARIANT) {
        // An item that sets a part width gets 4 pixels more than it asks for, so 12 makes 16;
        // otherwise the part is 14 wide.
        const int32_t arrowPart = item.partWidth > 0 ? item.partWidth + 4 : kArrowPart;
        // In a button narrower than its arrow part, the face shrinks to nothing instead of turning
        // inside out.
        face.right = std::max(box.left, box.right - arrowPart);
        canvas.Fill(Clip({face.right, box.top + 3, face.right + 1, box.bottom - 3}, shown), kButtonFrame);
        DownArrow(canvas, face.right + (box.right - face.right) / 2, box.top + box.Height() / 2, shown, textColour);
        // Only a split button reads its alignment here; other buttons keep the centred text.
        align = item.alignment == DG_SPLITBUTTON_LEFT    ? Align::left
                : item.alignment == DG_SPLITBUTTON_RIGHT ? Align::right
                                                         : Align::centre;
    }
    IconAndText(canvas, item.iconId, item.text, item.fontFlags, face, shown, align, textColour);
}

void PaintCheckOrRadio(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const bool on = item.value != 0.0;
    if (item.variant >= 3) {  // drawn as a push button
        // A flat push button shows its raised surface only while it is on, and that surface is
        // then the pressed one.
        if (item.data != DG_BUTTON_FLAT || on) Raised(canvas, box, shown, on);
        IconAndText(canvas, item.iconId, item.text, item.fontFlags, box, shown, Align::centre, textColour);
        return;
    }
    // In a box 20 high the 13-pixel mark starts 3 pixels down.
    const int32_t top = box.top + (box.Height() - kMark) / 2;
    if (item.type == DG_ITM_RADIOBUTTON) {
        // Three discs around one centre: 13 wide in the frame colour, 11 wide in white, which
        // leaves a thin ring, and 5 wide as the dot. Each has to cover the one before, so the
        // order matters.
        Disc(canvas, box.left, top, kMark, shown, kFrame);
        Disc(canvas, box.left + 1, top + 1, kMark - 2, shown, kWhite);
        if (on) Disc(canvas, box.left + 4, top + 4, kMark - 8, shown, kText);
    } else {
        const Box mark{box.left, top, box.left + kMark, top + kMark};
        canvas.Fill(Clip(mark, shown), kWhite);
        canvas.Frame(mark, kFrame);
        // Tested before the value, since with disagreeing values the item's own value says
        // nothing.
        if (item.various) {  // a bar across the box: the values it stands for disagree
            canvas.Fill(Clip({mark.left + 3, mark.top + 5, mark.right - 3, mark.top + 8}, shown), kText);
        } else if (on) {
            Stroke(canvas, mark.left + 2, mark.top + 6, mark.left + 5, mark.top + 9, shown, kText);
            Stroke(canvas, mark.left + 5, mark.top + 9, mark.left + 10, mark.top + 2, shown, kText);
        }
    }
    // Icon and text get what is right of the mark, 2 pixels apart from it, and IconAndText adds
    // its inset to that.
    const Box rest{box.left + kMark + 2, box.top, box.right, box.bottom};
    IconAndText(canvas, item.iconId, item.text, item.fontFlags, rest, shown, Align::left, textColour);
}

// Serves both the plain pop-up control and the user control pop-up. The settings for button type,
// alignment, own look and icons-only are read only for the latter.
void PaintPopUp(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const bool userPopup = IsUserPopup(item);
    if (userPopup && item.buttonType == 2) {
        canvas.Fill(shown, kWhite);
        canvas.Frame(box, kFrame);
    } else {
        Raised(canvas, box, shown, false);
    }
    DownArrow(canvas, box.right - 8, box.top + box.Height() / 2, shown, textColour);
    const int16_t chosen = static_cast<int16_t>(item.value);
    const bool ownLook = userPopup && item.hasButtonLook;
    // A button with its own look ignores the chosen entry here, and below it takes its text from
    // the item in the same way.
    EntryLook look = ownLook ? item.buttonLook : LookAt(item, chosen);
    // Dropping the icon keeps a pop-up whose values differ from showing the icon of one of them.
    if (item.various) look.iconId = 0;
    // A look without font flags of its own takes the item's.
    const int32_t fontFlags = look.fontFlags != 0 ? look.fontFlags : item.fontFlags;
    Align align = Align::left;
    if (userPopup)
        align = item.alignment == UC_POPUP_CENTER  ? Align::centre
                : item.alignment == UC_POPUP_RIGHT ? Align::right
                                                   : Align::left;
    // A pop-up of icons shows the icon alone, a various one its various text alone.
    std::string text = ownLook ? item.buttonText : ChosenEntry(item);
    if (userPopup && item.controlKind == UC_POPUP_ICONS && look.iconId != 0) text.clear();
    // Has to follow the line that empties the text of an icon pop-up, so that the various text
    // wins over it.
    if (item.various) text = item.variousText;
    IconAndText(canvas, look.iconId, text, fontFlags, {box.left, box.top, box.right - kArrowPart, box.bottom}, shown,
                align, textColour);
}

// The cases exclude each other and are tried in this order: various text, number, single line,
// several lines. The first three centre one text vertically; the last writes downwards from the
// top.
void PaintEdit(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const int16_t kind = EditKind(item.variant);
    canvas.Fill(shown, item.variant & DG_ET_READONLY ? kFace : kWhite);
    if (!(item.variant & DG_ET_NOFRAME)) canvas.Frame(box, kFrame);
    // One pixel in from each side, so that long text cannot run over the frame.
    const Box inside = Clip({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, shown);
    if (item.various) {
        CentredText(canvas, item, item.variousText, box.left + kInset, inside, textColour);
        return;
    }
    // Number edits show the item's value. Their text field is not looked at.
    if (IsNumberKind(kind)) {
        CentredText(canvas, item, NumberText(item, kind), box.left + kInset, inside, textColour);
        return;
    }
    if (kind != DG_ET_MULTILINEWRAP && kind != DG_ET_MULTILINE) {
        CentredText(canvas, item, item.text, box.left + kInset, inside, textColour);
        return;
    }
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    int32_t y = box.top + 2;
    // Lines break only at line breaks in the text; one that is too long is cut at the edge, for
    // the wrapping kind as well. An empty line still moves y down.
    for (const std::string& text : Lines(item.text)) {
        if (y >= box.bottom) break;
        canvas.Text(text, item.fontFlags, box.left + kInset, y, inside, textColour);
        y += line;
    }
}

void PaintStaticText(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    // A line that does not fit wraps after whole words, where the item has room below it.
    const int32_t room = box.Width() - (item.iconId != 0 ? kIconSide + kInset : 0);
    int32_t y = box.top;
    // Each wrapped line is placed by itself, so centred and right-aligned texts are aligned line
    // by line. Lines starting below the box are dropped.
    for (const std::string& text : WrapText(item.text, item.fontFlags, room)) {
        if (y >= box.bottom) break;
        int32_t x = box.left;
        if (item.variant & (DG_IS_CENTER | DG_IS_RIGHT)) {
            const int32_t width = TextWidth(text, item.fontFlags);
            // When both alignment bits are set, centring wins.
            x = item.variant & DG_IS_CENTER ? box.left + (box.Width() - width) / 2 : box.right - width;
        }
        if (item.iconId != 0) {
            IconSquare(canvas, x, {box.left, y, box.right, y + line}, shown);
            x += kIconSide + kInset;
        }
        canvas.Text(text, item.fontFlags, x, y, shown, textColour);
        y += line;
    }
}

void PaintGroupBox(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    // The top edge runs at half the caption's height, so that the caption sits on the line, which
    // is left open for it below. With a line of 16 the frame starts 8 pixels down.
    const int32_t frameTop = box.top + line / 2;
    const int32_t captionLeft = box.left + 8;
    const int32_t captionRight =
        item.text.empty() ? captionLeft : captionLeft + TextWidth(item.text, item.fontFlags) + 4;
    // Two passes make the engraved look: the frame colour first, then white one pixel further
    // right and down. In a box from 0 to 100 the first spans 0 to 99 and the second 1 to 100, so
    // both stay inside the box.
    for (const auto& [offset, colour] : {std::pair{0, kButtonFrame}, std::pair{1, kWhite}}) {
        const Box frame{box.left + offset, frameTop + offset, box.right - 1 + offset, box.bottom - 1 + offset};
        canvas.Fill(Clip({frame.left, frame.top, captionLeft - 2, frame.top + 1}, shown), colour);
        canvas.Fill(Clip({captionRight, frame.top, frame.right, frame.top + 1}, shown), colour);
        canvas.Fill(Clip({frame.left, frame.bottom - 1, frame.right, frame.bottom}, shown), colour);
        canvas.Fill(Clip({frame.left, frame.top, frame.left + 1, frame.bottom}, shown), colour);
        canvas.Fill(Clip({frame.right - 1, frame.top, frame.right, frame.bottom}, shown), colour);
    }
    canvas.Text(item.text, item.fontFlags, captionLeft, box.top, shown, textColour);
}

void PaintSeparator(Canvas& canvas, const Box& box, const Box& shown)
{
    // The longer side decides the direction, and a square separator is drawn horizontally. A white
    // line next to the darker one gives the engraved look.
    if (box.Width() >= box.Height()) {
        const int32_t y = box.top + box.Height() / 2;
        canvas.Fill(Clip({box.left, y, box.right, y + 1}, shown), kButtonFrame);
        canvas.Fill(Clip({box.left, y + 1, box.right, y + 2}, shown), kWhite);
    } else {
        const int32_t x = box.left + box.Width() / 2;
        canvas.Fill(Clip({x, box.top, x + 1, box.bottom}, shown), kButtonFrame);
        canvas.Fill(Clip({x + 1, box.top, x + 2, box.bottom}, shown), kWhite);
    }
}

void PaintPictureItem(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown)
{
    if (item.data == 1) canvas.Frame(box, kFrame);
    if (item.iconId != 0) IconSquare(canvas, box.left + (box.Width() - kIconSide) / 2, box, shown);
    // Maps of another pixel type are skipped, because the loop below relies on four bytes for each
    // pixel with alpha in front.
    if (GSPixMapHandle map = item.image.PixMap(); map && GXGetGSPixMapPixelType(map) == GXPixelType_ARGB32) {
        // Centred in the item; the map's rows run from bottom to top.
        const int32_t width = GXGetGSPixMapWidth(map), height = GXGetGSPixMapHeight(map);
        // For an image larger than the item these offsets place its corner outside the box, so its
        // middle is what remains visible.
        const int32_t left = box.left + (box.Width() - width) / 2, top = box.top + (box.Height() - height) / 2;
        const uint8_t* bytes = GXGetGSPixMapBaseAddr(map);
        const int32_t rowBytes = GXGetGSPixMapRowBytes(map);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = bytes + static_cast<size_t>(height - 1 - y) * rowBytes + x * 4;
                // The colour is made fully opaque and the pixel's own alpha is passed separately,
                // so that the image is blended with what lies beneath it.
                canvas.Over(left + x, top + y, 0xFF000000u | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3], p[0],
                            shown);
            }
    }
}

void PaintSlider(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown)
{
    const bool across = box.Width() >= box.Height();
    // The way the thumb's leading edge can travel. Taking off the thumb's length keeps the thumb
    // inside the box at the maximum.
    const int32_t length = (across ? box.Width() : box.Height()) - kThumb;
    if (length <= 0) return;
    const double minimum = Finite(item.minimum) ? item.minimum : 0.0;
    const double range = Finite(item.maximum) ? item.maximum - minimum : 0.0;
    // Without a positive range the thumb rests at the start, which also avoids dividing by zero.
    // Values outside the range stop at the ends. In a box 108 wide with a range of 0 to 10, the
    // value 5 gives 0.5 and puts the thumb 50 pixels in.
    const double fraction = range > 0.0 ? std::clamp((item.value - minimum) / range, 0.0, 1.0) : 0.0;
    const int32_t at = static_cast<int32_t>(std::lround(fraction * length));
    // A horizontal slider keeps its track within the top 20 pixels, which leaves room for the
    // ticks beneath: in a box 40 high the track's middle is 10 pixels down.
    const int32_t middle = across ? box.top + std::min<int32_t>(box.Height(), 20) / 2 : box.left + box.Width() / 2;
    const Box track =
        across ? Box{box.left + kThumb / 2, middle - kTrack / 2, box.right - kThumb / 2, middle + kTrack / 2}
               : Box{middle - kTrack / 2, box.top + kThumb / 2, middle + kTrack / 2, box.bottom - kThumb / 2};
    canvas.Fill(Clip(track, shown), kTrackFill);
    canvas.Frame(track, kButtonFrame);
    const int32_t signs = std::clamp<int32_t>(item.data, 0, 200);
    // Fewer than two signs draw no ticks, since the spacing divides by one less than their number.
    for (int32_t sign = 0; signs > 1 && sign < signs; ++sign) {
        // Starting at half the thumb puts the ticks where the thumb's centre comes to rest. With a
        // length of 100 and 5 signs they are at 4, 29, 54, 79 and 104; a thumb at 50 has its
        // centre on the third.
        const int32_t offset = kThumb / 2 + sign * length / (signs - 1);
        const Box tick = across ? Box{box.left + offset, middle + 7, box.left + offset + 1, middle + 7 + kTick}
                                : Box{middle + 7, box.top + offset, middle + 7 + kTick, box.top + offset + 1};
        canvas.Fill(Clip(tick, shown), kFrame);
    }
    if (item.various) return;  // no value to point at
    const Box thumb = across ? Box{box.left + at, middle - 7, box.left + at + kThumb, middle + 7}
                             : Box{middle - 7, box.top + at, middle + 7, box.top + at + kThumb};
    canvas.Fill(Clip(thumb, shown), kSelection);
}

void PaintSpin(Canvas& canvas, const Box& box, const Box& shown)
{
    // With an odd height the lower half gets the extra pixel.
    const int32_t half = box.top + box.Height() / 2;
    const Box up{box.left, box.top, box.right, half}, down{box.left, half, box.right, box.bottom};
    // Each half is clipped by itself, because Raised fills the whole area it is given as shown.
    for (const Box& part : {up, down}) Raised(canvas, part, Clip(part, shown), false);
    const int32_t x = box.left + box.Width() / 2;
    UpArrow(canvas, x, box.top + (half - box.top) / 2 + 1, shown, kText);
    DownArrow(canvas, x, half + (box.bottom - half) / 2, shown, kText);
}

}  // namespace dg::detail
