// The painter of the stand-in dialog manager: flat rectangles, frames and the UI font's
// text, enough to recognise every item and its state; the page controls' own looks are
// DGPictureControls.cpp's.
#include "platform/dg/DGPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "platform/dg/DGCanvas.h"
#include "platform/dg/DGManager.h"
#include "platform/dg/DGPictureControls.h"
#include "platform/dg/DGPictureViewItems.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGWindowedEdit.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/dg/DGWindowedLabelEdit.h"
#include "platform/dg/UC257.h"
#include "platform/dg/UC257Picture.h"
#include "platform/dg/UCPopup.h"
#include "platform/dg/UCRollDown.h"
#include "platform/gx/GxPixelMap.h"
#include "platform/io/FileTypeManager.h"
#include "platform/win/WinGdi.h"

namespace dg {

namespace {

using namespace detail;

// Frames handed over by SetItemFrame, keyed by dialog id and item id. PaintUserItem reads them
// when no frame source has given a usable picture.
std::map<std::pair<int16_t, int16_t>, Picture>& Frames()
{
    static std::map<std::pair<int16_t, int16_t>, Picture> frames;
    return frames;
}

// A picture whose pixels do not fill its size is taken as none.
bool PixelsFit(const Picture& picture)
{
    // Negative sizes count as 0 before the cast, which would otherwise turn them into huge
    // unsigned numbers. The default picture, 0 by 0 without pixels, therefore fits, and callers
    // still have to test for empty pixels.
    return picture.pixels.size() ==
           static_cast<size_t>(std::max(picture.width, 0)) * static_cast<size_t>(std::max(picture.height, 0));
}

// Callbacks that are asked at painting time, in contrast to the finished pictures in Frames. The
// function stored here may read things it does not own, so it has to be taken out before those go.
std::map<std::pair<int16_t, int16_t>, FrameSource>& FrameSources()
{
    static std::map<std::pair<int16_t, int16_t>, FrameSource> sources;
    return sources;
}

// Declared ahead because the painting is recursive: PaintItems calls PaintItem, which calls
// PaintTabControl, which calls PaintItems for the page it shows.
void PaintItems(Canvas& canvas, int16_t dialogId, int32_t dx, int32_t dy, const Box& clip);

void PaintList(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    canvas.Fill(shown, kWhite);
    // A list box has its frame by the variant's bit 64; tree and list views always.
    if (item.type != DG_ITM_LISTBOX || (item.variant & 64)) canvas.Frame(box, kFrame);
    const int32_t line = DG::Utils::LineHeight(item.fontFlags) + 2;
    for (size_t row = 0; row < item.entries.size(); ++row) {
        // Rows start one pixel below the frame. With a line of 16, the row of index 2 begins at
        // box.top + 33.
        const int32_t top = box.top + 1 + static_cast<int32_t>(row) * line;
        // Rows follow each other downwards, so the first one past the bottom ends the loop.
        if (top >= box.bottom) break;
        const Box rowBox{box.left + 1, top, box.right - 1, std::min(top + line, box.bottom - 1)};
        // The item's value counts rows from 1, so 0 matches no row and nothing is highlighted.
        const bool selected = static_cast<size_t>(item.value) == row + 1;
        if (selected) canvas.Fill(rowBox, kSelection);
        canvas.Text(item.entries[row], item.fontFlags, box.left + kInset, top + 1, rowBox,
                    selected ? kWhite : textColour);
    }
}

void PaintTabControl(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown,
                     int32_t dy, uint32_t textColour)
{
    canvas.Frame(box, kFrame);
    // Adding dy moves the client area's top into the picture's coordinates. The strip between the
    // box's top and this line holds the tabs; when there is no such strip, no tabs are drawn but
    // the page still is.
    const int32_t pageTop = DGTabControlGetClientRect(dialogId, item.id).top + dy;
    if (pageTop > box.top) {
        int32_t x = box.left;
        for (size_t tab = 0; tab < item.entries.size(); ++tab) {
            // Twelve pixels of padding, half of them before the text, which is why the text starts
            // at x + 6. A text 40 wide makes a tab 52 wide, and the next tab starts right there.
            const int32_t width = TextWidth(item.entries[tab], item.fontFlags) + 12;
            const Box tabBox{x, box.top, x + width, pageTop};
            canvas.Fill(tabBox, static_cast<size_t>(item.value) == tab + 1 ? kWhite : kButton);
            canvas.Frame(tabBox, kFrame);
            canvas.Text(item.entries[tab], item.fontFlags, x + 6, box.top + 4, tabBox, textColour);
            x += width;
        }
    }
    // The selected tab's page: its items, measured from the control's client area, inside the control.
    if (const int16_t page = ShownTabPage(dialogId, item))
        PaintItems(canvas, page, box.left, pageTop,
                   {std::max(shown.left, box.left + 1), std::max(shown.top, pageTop),
                    std::min(shown.right, box.right - 1), std::min(shown.bottom, box.bottom - 1)});
}

// While a dialog is painted for its window, whose user items' child windows show their
// views themselves.
bool& PaintingForWindow()
{
    // One flag for the whole program, handed out by reference. PaintDialogForWindow sets it around
    // its call of PaintDialog, and the painters further down read it instead of getting another
    // parameter.
    static bool forWindow = false;
    return forWindow;
}

void PaintUserItem(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown)
{
    // A user item shows its 3D view's frame, else its background colour, else a plain frame.
    Picture read;
    // The source is asked only when the picture is not for the window, because reading a view back
    // is work the window does not need: the child window there shows the view itself.
    if (auto source = FrameSources().find({dialogId, item.id}); source != FrameSources().end() && !PaintingForWindow())
        read = source->second();
    // An answer of the wrong size is emptied here, so the tests below treat it like no answer and
    // go on to the stored frame.
    if (!PixelsFit(read)) read = {};
    auto frame = Frames().find({dialogId, item.id});
    if (!read.pixels.empty()) {
        canvas.Scaled(read, box);
    } else if (frame != Frames().end() && !frame->second.pixels.empty()) {
        canvas.Scaled(frame->second, box);
    } else if (!item.hasBackground) {
        // This branch needs an item without a background colour. With one, PaintItem has already
        // filled the area and nothing more is drawn.
        canvas.Fill(shown, kWhite);
        canvas.Frame(box, kFrame);
    }
    // Comes last so that the text lies on top of whichever frame or background was painted.
    if (item.various) CentredText(canvas, item, item.variousText, box.left + kInset, shown, kText);
}

// Works with two rectangles: box is the whole item moved by dx and dy, and positions are laid out
// from it; shown is the part of box inside clip, and limits what is filled. Laying out from shown
// instead would shift the texts and marks of an item that is partly cut off.
void PaintItem(Canvas& canvas, int16_t dialogId, const ItemState& item, int32_t dx, int32_t dy, const Box& clip)
{
    const Box box{item.rect.left + dx, item.rect.top + dy, item.rect.right + dx, item.rect.bottom + dy};
    const Box shown{std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                    std::min(box.bottom, clip.bottom)};
    // Without overlap the differences become zero or negative, and the item is left out entirely.
    if (shown.Width() <= 0 || shown.Height() <= 0) return;
    // Being disabled goes before the item's own text colour, so a disabled item with a red text is
    // still painted grey.
    const uint32_t textColour = !item.enabled ? kGreyText : item.hasTextColor ? Argb(item.textColor) : kText;
    // Has to come before the switch, since the painters below draw over this fill.
    if (item.hasBackground) canvas.Fill(shown, Argb(item.background));
    switch (item.type) {
    case DG_ITM_BUTTON: PaintButton(canvas, item, box, shown, textColour); break;
    case DG_ITM_CHECKBOX:
    case DG_ITM_RADIOBUTTON: PaintCheckOrRadio(canvas, item, box, shown, textColour); break;
    case DG_ITM_EDITTEXT:
        // The focused edit gets its special look only in the dialog's window. Snapshots show the
        // same item as a plain edit.
        if (PaintingForWindow() && IsFocusedEdit(dialogId, item.id))
            PaintFocusedEdit(canvas, dialogId, item, box, shown, textColour);
        else
            PaintEdit(canvas, item, box, shown, textColour);
        break;
    case DG_ITM_POPUPCONTROL: PaintPopUp(canvas, item, box, shown, textColour); break;
    case DG_ITM_TREEVIEW:
        PaintTree(canvas, item, box, shown, textColour);
        // Painted after the tree so that the label being edited covers the row beneath it.
        if (PaintingForWindow()) PaintLabelEdit(canvas, dialogId, item, box, shown);
        break;
    case DG_ITM_LISTBOX:
        // A list box with its own list data is painted from that. Without it, control falls into
        // the list view case, which looks for list view data, and an item with neither ends in
        // PaintList, which needs only the plain entries.
        if (item.list) {
            PaintListBox(canvas, item, box, shown, textColour);
            break;
        }
        [[fallthrough]];
    case DG_ITM_LISTVIEW:
        if (item.listView) {
            PaintListView(canvas, item, box, shown, textColour);
            break;
        }
        PaintList(canvas, item, box, shown, textColour);
        break;
    case DG_ITM_TABCONTROL: PaintTabControl(canvas, dialogId, item, box, shown, dy, textColour); break;
    case DG_ITM_SPLITTER: PaintSplitter(canvas, item, shown); break;
    case DG_ITM_SCROLLBAR: PaintScrollBar(canvas, item, box, shown); break;
    case DG_ITM_SEPARATOR: PaintSeparator(canvas, box, shown); break;
    case DG_ITM_STATICTEXT: PaintStaticText(canvas, item, box, shown, textColour); break;
    case DG_ITM_GROUPBOX: PaintGroupBox(canvas, item, box, shown, textColour); break;
    case DG_ITM_PICTURE: PaintPictureItem(canvas, item, box, shown); break;
    case DG_ITM_SLIDER: PaintSlider(canvas, item, box, shown); break;
    case DG_ITM_SPIN: PaintSpin(canvas, box, shown); break;
    case DG_ITM_USERITEM: PaintUserItem(canvas, dialogId, item, box, shown); break;
    case DG_ITM_USERCONTROL:
        // The kinds of user control are told apart by these tests in turn. A control that matches
        // none of them falls through to the default, a frame with the item's text.
        if (IsRollDown(item)) {
            PaintRollDown(canvas, item, box, shown, textColour);
            break;
        }
        if (IsAttributePopUp(item)) {
            PaintAttributePopUp(canvas, dialogId, item, box, shown, textColour);
            break;
        }
        if (IsUserPopup(item)) {
            PaintPopUp(canvas, item, box, shown, textColour);
            break;
        }
        [[fallthrough]];
    default:
        canvas.Frame(box, kFrame);
        if (!item.text.empty()) CentredText(canvas, item, item.text, box.left + kInset, shown, textColour);
        break;
    }
}

// Items are painted in the order in which the dialog stores them, so a later one covers an earlier
// one where they overlap. An unknown dialog id paints nothing, which also covers a tab page that
// no longer exists.
void PaintItems(Canvas& canvas, int16_t dialogId, int32_t dx, int32_t dy, const Box& clip)
{
    const DialogState* dialog = FindDialog(dialogId);
    if (!dialog) return;
    for (const ItemState& item : dialog->items)
        if (item.visible) PaintItem(canvas, dialogId, item, dx, dy, clip);
}

std::string FileTitle(const std::string& title)
{
    std::string name;
    // The cast is required because isalnum is undefined for negative char values, which bytes of
    // UTF-8 text can be. Replacement works byte by byte: "Wall: A/B" becomes "Wall__A_B", and in
    // the C locale a two-byte letter becomes two underscores.
    for (char c : title) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return name.substr(0, 60);
}

}  // namespace

void SetItemFrame(int16_t dialogId, int16_t item, Picture frame)
{
    // A frame of the wrong size is emptied first and so takes the same path as an empty one: it
    // removes the stored frame instead of leaving the old one in place.
    if (!PixelsFit(frame)) frame = {};
    if (frame.pixels.empty())
        Frames().erase({dialogId, item});
    else
        Frames()[{dialogId, item}] = std::move(frame);
}

void SetItemFrameSource(int16_t dialogId, int16_t item, FrameSource source)
{
    // An empty std::function tests as false, and is never stored; PaintUserItem can thus call
    // whatever it finds without a check.
    if (source)
        FrameSources()[{dialogId, item}] = std::move(source);
    else
        FrameSources().erase({dialogId, item});
}

Picture PaintDialog(int16_t dialogId)
{
    Picture picture;
    const DialogState* dialog = FindDialog(dialogId);
    // The empty picture is the sign for "nothing to paint". WriteSnapshots tests for it and skips
    // the dialog.
    if (!dialog || dialog->clientWidth <= 0 || dialog->clientHeight <= 0) return picture;
    picture.width = dialog->clientWidth;
    picture.height = dialog->clientHeight;
    // The whole area gets the face colour first, so pixels that neither the dialog's callback nor
    // an item touches are still defined.
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), kFace);
    // The dialog paints its background first, as on the host, into a context over the picture.
    if (const win::HDC context = win::CreatePixelDC(picture.pixels.data(), picture.width, picture.height)) {
        DGPaintMsgData paint{1, dialog->clientWidth, dialog->clientHeight, context};
        // The context writes into picture.pixels directly, so the vector must not be resized
        // before DeleteDC. Sending this after PaintItems would let the dialog's background cover
        // its items.
        SendMessage(dialogId, DG_MSG_BACKGROUNDPAINT, 0, reinterpret_cast<DGMessageData>(&paint));
        win::DeleteDC(context);
    }
    Canvas canvas(picture);
    PaintItems(canvas, dialogId, 0, 0, {0, 0, picture.width, picture.height});
    return picture;
}

Picture detail::PaintDialogForWindow(int16_t dialogId)
{
    // The flag must be on for the whole of PaintDialog, nested tab pages included, and off again
    // afterwards, or later snapshots would leave out frame sources and show the focused edit.
    PaintingForWindow() = true;
    Picture picture = PaintDialog(dialogId);
    PaintingForWindow() = false;
    // Added after the items so that the mark lies over them. PaintDialog alone does not draw it,
    // hence snapshots do not contain it.
    detail::PaintDropMark(dialogId, picture);
    return picture;
}

bool WriteSnapshots(const std::string& folder, int32_t step, std::vector<std::string>& written, std::string& error)
{
    for (int16_t dialogId : OpenDialogs()) {
        const Picture picture = PaintDialog(dialogId);
        if (picture.pixels.empty()) continue;
        GSPixMapHandle map = GXCreateGSPixMap(picture.width, picture.height, GXPixelType_ARGB32, 72, 0);
        if (!map) continue;
        uint8_t* bytes = GXGetGSPixMapBaseAddr(map);
        const int32_t rowBytes = GXGetGSPixMapRowBytes(map);
        for (int32_t y = 0; y < picture.height; ++y)
            for (int32_t x = 0; x < picture.width; ++x) {
                const uint32_t argb = picture.At(x, y);
                // Picture rows run from top to bottom, the map's from bottom to top. With a height
                // of 3, picture row 0 goes to map row 2. The row stride comes from the map, since
                // it need not be width times 4.
                uint8_t* to = bytes + static_cast<size_t>(picture.height - 1 - y) * rowBytes + x * 4;
                // The map holds alpha first, then red, green and blue: 0xFF102030 is stored as the
                // bytes FF, 10, 20, 30.
                to[0] = static_cast<uint8_t>(argb >> 24);
                to[1] = static_cast<uint8_t>(argb >> 16);
                to[2] = static_cast<uint8_t>(argb >> 8);
                to[3] = static_cast<uint8_t>(argb);
            }
        char prefix[32];
        // Step 7 of dialog 1000 gives "007-1000-". The dialog id keeps the names of two dialogs
        // with the same title apart. Even the longest 32-bit step and 16-bit id fit the buffer.
        std::snprintf(prefix, sizeof prefix, "%03d-%d-", static_cast<int>(step), static_cast<int>(dialogId));
        const std::string path = folder + "/" + prefix + FileTitle(FindDialog(dialogId)->title) + ".png";
        const GSErrCode result =
            GX::ImageBase::WriteFile(IO::Location(GS::UniString::FromUtf8(path)), FTM::PngType, map, nullptr);
        // Released before the result is looked at, so that the failing path gives the map back
        // too.
        GXDeleteGSPixMap(map);
        if (result != NoError) {
            // The first failure ends the run. Files written before it stay on disk and in the
            // caller's list.
            error = "could not write the snapshot \"" + path + "\"";
            return false;
        }
        written.push_back(path);
    }
    return true;
}

}  // namespace dg
