#!/usr/bin/env python3
"""Writes archiCad_ui_DialogEditor_LAYOUT.h, the layout editor page's built-in layout, in the
form a layout save writes (only the properties that differ from a control's defaults).

Run from this folder: python3 make_dialog_editor_layout.py
"""

ROW_H = 20
LABEL_W = 110
RIGHT_X = 234
RIGHT_W = 408


def control(cls, **props):
    return {"class": cls, "props": props, "children": []}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def label(text, x, w):
    return control("UILabel", isComponentChild=1, rectangle=(x, 0, x + w, ROW_H), margins="0,3,0,0",
                   text=quoted(text))


def place(ctrl, x, w):
    """Puts the control at x in its row: the first one at the row's left, each other after the one before."""
    ctrl["props"]["rectangle"] = (x, 0, x + w, ROW_H)
    ctrl["props"]["anchors"] = "parent,fix,none,none" if x == 0 else "next,fix,none,none"
    return ctrl


def row(name, parts, tip=None):
    """A row group, bound to `name` when given, holding its parts left to right."""
    group = control("UIGroup", rectangle=(0, 0, RIGHT_W - 8, ROW_H), anchors="parent,next,parent,none",
                    margins="0,2,0,0", isFrame=0)
    if name:
        group["props"] = {"idName": quoted(name), **group["props"]}
    if tip:
        group["props"]["toolTip"] = quoted(tip)
    x = 0
    for ctrl, w in parts:
        place(ctrl, x, w)
        group["children"].append(ctrl)
        x += w + 2
    return group


def comp(cls, **props):
    return control(cls, isComponentChild=1, **props)


def bound(cls, name, **props):
    return control(cls, idName=quoted(name), **props)


# Number edits say their kind: while nothing is selected their rows are bound to no object, and
# the kind an edit takes from its member needs one.
def edit_row(name, caption, number=False, read_only=False, tip=None, edit_type=1):
    parts = [(label(caption, 0, LABEL_W), LABEL_W)]
    if number:
        edit = comp("UIEdit", isReadOnly=1, uiEdit_type=edit_type) if read_only else comp("UIEdit", uiEdit_type=edit_type)
        parts += [(edit, 80), (comp("UISpin"), 12)]
    else:
        parts += [(comp("UIEdit", isReadOnly=1) if read_only else comp("UIEdit"), RIGHT_W - LABEL_W - 12)]
    return row(name, parts, tip)


def check_row(name, caption, tip=None):
    return row(name, [(comp("UICheck", text=quoted("")), 20), (label(caption, 0, LABEL_W + 60), LABEL_W + 60)], tip)


def popup_row(name, caption):
    return row(name, [(label(caption, 0, LABEL_W), LABEL_W), (comp("UIPopUp"), 160)])


def button(name, text, tip=None, w=70):
    ctrl = bound("UIButton", name, text=quoted(text))
    if tip:
        ctrl["props"]["toolTip"] = quoted(tip)
    return (ctrl, w)


def edits_row(caption, names, w=52, read_only=()):
    """A label and one bound number edit per name (array elements side by side)."""
    parts = [(label(caption, 0, LABEL_W), LABEL_W)]
    for i, name in enumerate(names):
        ctrl = bound("UIEdit", name, uiEdit_type=1)
        if i in read_only:
            ctrl["props"]["isReadOnly"] = 1
        parts.append((ctrl, w))
    return row(None, parts)


def color_row(name, caption):
    group = bound("UIGroup", name, isFrame=0)
    x = 0
    for i in range(3):
        group["children"].append(place(bound("UIEdit", f"{name}[{i}]", hasLimitValue="1,1", limitValue="0,1",
                                             uiEdit_type=2, decimalPrec=2), x, 25))
        x += 27
    group["children"].append(place(bound("UIColor", name, margins="4,0,0,0"), x, 20))
    return row(None, [(label(caption, 0, LABEL_W), LABEL_W), (group, x + 24)])


def roll_group(name, header, rows, bold=False, expanded=True):
    group = control("UIRollGroup", rectangle=(0, 0, RIGHT_W - 4, 40), anchors="parent,next,parent,none",
                    margins="2,2,2,2", autoSize="0,1", isFrame=0)
    if name:
        group["props"] = {"idName": quoted(name), **group["props"]}
    roll = control("UIRoll", isComponentChild=1, rectangle=(0, 0, RIGHT_W - 4, 16),
                   anchors="parent,parent,parent,none", margins="0,0,0,2", text=quoted(header), textStyle="bold",
                   initState="expanded" if expanded else "collapsed")
    body = control("UIGroup", rectangle=(0, 18, RIGHT_W - 4, 40), anchors="near,next,near,none", autoSize="0,1",
                   isFrame=0)
    body["children"] = rows
    group["children"] = [roll, body]
    return group


def options_group():
    group = control("UIGroup", rectangle=(0, 0, RIGHT_W - 4, 40), anchors="parent,next,parent,none",
                    margins="2,2,2,2", paddings="4,18,4,4", autoSize="0,1", text=quoted("O P T I O N S"),
                    textStyle="bold", isFrame=1)
    direct = bound("UICheckButton", "isDirectSelection", text=quoted("Direct Select"),
                   toolTip=quoted("ON - Selection by mouse click will try to find the sub-control (label, text, "
                                  "etc.)\nOFF - Selection by mouse click will try to find the main control (for "
                                  "example the group)"))
    stored = bound("UICheckButton", "showRectangles", text=quoted("Show Rect.Orig."))
    group["children"] = [
        row(None, [(direct, 110), (stored, 110), button("selectMenu", "Select", "Select by control type")]),
        row("overlayAlpha", [(label("Overlay Alpha", 0, LABEL_W), LABEL_W),
                             (comp("UIEdit", hasLimitValue="1,1", limitValue="0,1", uiEdit_type=2, decimalPrec=1), 60),
                             (comp("UISpin"), 12)]),
    ]
    return group


def control_rows():
    size_rows = [popup_row(f"anchors[{i}]", caption)
                 for i, caption in enumerate(["Anchor Left", "Anchor Top", "Anchor Right", "Anchor Bottom"])]
    tips = ["Checked Final X position", "Checked Final Y position", "Checked Final WIDTH", "Checked Final HEIGHT"]
    rect_rows = []
    for i, caption in enumerate(["X", "Y", "W", "H"]):
        rect_edit = bound("UIEdit", f"rectXYWH[{i}]", uiEdit_type=1)
        curr = bound("UIEdit", f"realCurrXYWH[{i}]", isReadOnly=1, uiEdit_type=1)
        real = bound("UIEdit", f"realXYWH[{i}]", isReadOnly=1, uiEdit_type=1, toolTip=quoted(tips[i]))
        rect_rows.append(row(None, [(label(caption, 0, LABEL_W), LABEL_W), (rect_edit, 60), (curr, 60),
                                    (real, 60)]))
    size = roll_group(None, "SIZE", [row(None, [(label("Curr/DG Real", 0, LABEL_W), LABEL_W)])] + size_rows +
                      [roll_group(None, "SIZE RECTANGLE", rect_rows)])
    basic = roll_group(None, "Basic", [
        edit_row("text", "Text"), edit_row("toolTip", "Tool Tip"), popup_row("textStyle", "Font"),
        popup_row("updateMode", "Upd. Mode"), popup_row("textAlign", "Align"), check_row("isReadOnly", "Read Only"),
        check_row("isWrapON", "Wrap Text"), check_row("isMultiLine", "MultiLine"),
        check_row("isCustomMode", "Is Custom Mode"), edit_row("decimalPrec", "Decimal prec.", number=True),
        row(None, [(bound("UICheck", "hasLimitValue[0]", text=quoted("")), 20), (label("Value Min", 0, LABEL_W - 22), LABEL_W - 22),
                   (bound("UIEdit", "limitValue[0]", uiEdit_type=2), 80)]),
        row(None, [(bound("UICheck", "hasLimitValue[1]", text=quoted("")), 20), (label("Value Max", 0, LABEL_W - 22), LABEL_W - 22),
                   (bound("UIEdit", "limitValue[1]", uiEdit_type=2), 80)]),
    ])
    advanced = roll_group(None, "Advanced", [
        check_row("isSizeEditable", "Editable Width"), check_row("isSizeEditable[1]", "Editable Height"),
        edit_row("numberOfSigns", "Slider divisions", number=True), edit_row("textForGeneral", "Material General"),
        edits_row("Rectangle", ["rectangle[1]", "rectangle", "rectangle[2]", "rectangle[3]"]),
        row(None, [button("conformize", "Conformize", "Modify the rectangle values to match Rectangle Current",
                          w=90)]),
        edits_row("Rectangle Current", ["rectangleCurrent[1]", "rectangleCurrent", "rectangleCurrent[2]",
                                        "rectangleCurrent[3]"], read_only=(0, 1, 2, 3)),
    ], expanded=False)
    icon_row = row("icon", [(label("Icon", 0, LABEL_W), LABEL_W), (comp("UIEdit"), 200),
                            button("iconSelector", "...", "Select Icon from List", w=24)])
    return [
        row(None, [(label("ID Name", 0, LABEL_W), LABEL_W), (bound("UIEdit", "idName"), 180),
                   button("controlToParent", "Select Parent", w=90)]),
        edit_row("styleGroups", "Style Groups"),
        row(None, [(comp("UICheck", text=quoted("")), 20), (label("Backgrd. Color", 0, LABEL_W + 60), LABEL_W + 60)]),
        check_row("isVisible", "Visible"), check_row("isEnabled", "Enabled"),
        check_row("isComponentChild", "Comp.Child"), check_row("isLocked", "Locked"),
        check_row("isFrame", "Frame / Header"), popup_row("initState", "Roll InitState"), icon_row,
        color_row("colorForeground", "Color Frgd."), check_row("autoSize", "Auto Width"),
        check_row("autoSize[1]", "Auto Height"),
        row(None, [(label("Size Min/Max", 0, LABEL_W), LABEL_W), (bound("UIEdit", "UIControl::sizeMin", uiEdit_type=1), 52),
                   (bound("UIEdit", "UIControl::sizeMax", uiEdit_type=1), 52), (label("W", 0, 14), 14),
                   (bound("UIEdit", "UIControl::sizeMin[1]", uiEdit_type=1), 52), (bound("UIEdit", "UIControl::sizeMax[1]", uiEdit_type=1), 52),
                   (label("H", 0, 14), 14)]),
        size,
        edits_row("Paddings", ["UIControl::paddings[1]", "UIControl::paddings", "UIControl::paddings[3]",
                               "UIControl::paddings[2]"]),
        edits_row("Margins", ["UIControl::margins[1]", "UIControl::margins", "UIControl::margins[3]",
                              "UIControl::margins[2]"]),
        basic, advanced,
    ]


def page_rows():
    return [
        row(None, [(label("ID Name", 0, 60), 60), (bound("UIEdit", "UIPage::idName"), 120),
                   button("savePage", "Save", w=60), button("loadPage", "Load", w=60),
                   button("reLinkPage", "Re-Link", w=60)]),
        edit_row("UIPage::title", "Title"), edit_row("UIPage::layoutUserPath", "User Path", read_only=True),
        edit_row("UIPage::layoutEmbeddedPath", "Emb Path", read_only=True),
        check_row("UIPage::drawBackground", "Draw Background"), check_row("UIPage::allowScroll", "Scroll H"),
        check_row("UIPage::allowScroll[1]", "Scroll V"),
        edits_row("Scroll Size", ["UIPage::scrollSize[0]", "UIPage::scrollSize[1]"]),
        color_row("UIPage::colorBackground", "Background"),
    ]


def view_rows():
    return [
        row(None, [button("viewSplitH", "Split H", w=60), button("viewSplitV", "Split V", w=60),
                   button("viewParent", "-> Parent", "Select Parent View", w=64), button("viewRemove", "Remove", w=60),
                   button("viewForward", "<- F", w=44), button("viewBackward", "B ->", "Backward", w=44)]),
        check_row("UIView::isVisible", "Visible"), check_row("UIView::isEditable", "Editable"),
        check_row("UIView::isTitle", "Show Title"), edit_row("title", "Title"), edit_row("UIView::idName", "idName"),
        edits_row("Paddings", ["UIView::paddings[1]", "UIView::paddings", "UIView::paddings[3]",
                               "UIView::paddings[2]"]),
        edits_row("Margins", ["UIView::margins[1]", "UIView::margins", "UIView::margins[3]", "UIView::margins[2]"]),
        check_row("UIView::isCollapsable", "Collapsable"), check_row("UIView::isCollapsed", "Collapsed"),
        edits_row("Size Max", ["UIView::sizeMax", "UIView::sizeMax[1]"]),
        edits_row("Size Min", ["UIView::sizeMin", "UIView::sizeMin[1]"]),
        edit_row("UIView::titleSize", "Title Size", number=True), popup_row("UIView::titleStyle", "Title Style"),
        row(None, [(bound("UICheck", "UIView::isSizeFixed", text=quoted("")), 20), (label("Fixed Size", 0, LABEL_W - 22), LABEL_W - 22),
                   (bound("UIEdit", "UIView::fixedSize", uiEdit_type=1), 80)]),
        edit_row("UIView::splitPercent", "Split Percent", number=True, edit_type=2),
        edit_row("UIView::hideTitleSize", "Hide Title at Size", number=True),
    ]


def dialog_rows():
    return [
        row(None, [button("saveDialog", "Save", w=60), button("loadDialog", "Load", w=60),
                   button("resetDialogUserLayout", "Reset", w=60)]),
        edit_row("UIDialog::layoutUserPath", "User Path", read_only=True),
        edit_row("UIDialog::layoutEmbeddedPath", "Emb Path", read_only=True),
        check_row("UIDialog::drawBackground", "Draw Background"),
        color_row("UIDialog::colorBackground", "Background"),
        check_row("UIDialog::drawEmptyPage", "Draw empty page"),
        edit_row("UIDialog::splitSize", "Split Size", number=True),
        edit_row("UIDialog::borderSize", "Border Size", number=True),
        check_row("UIDialog::hiddenSplitters", "Hidden Splitters"),
    ]


def page():
    root = control("UIControl", rectangle=(0, 0, 642, 792), anchors="fix,fix,none,none")
    tree = bound("UITreeView", "tree", rectangle=(0, 0, 230, 781), anchors="parent,parent,none,parent",
                 toolTip=quoted("Blue=component child\nRed=locked\nGray=not visible\n\nIn case of Broken link, "
                                "check these:\n- linked UIGroup needs at least 1 visible componentChild\n- linked "
                                "UIGroup can not be componentChild"))
    right = control("UIGroup", rectangle=(RIGHT_X, 0, RIGHT_X + RIGHT_W, 792), anchors="next,parent,parent,none",
                    margins="4,0,0,0", autoSize="0,1", isFrame=0)
    right["children"] = [
        options_group(),
        roll_group("rollGroupControl", "CONTROL", control_rows()),
        roll_group("rollGroupPage", "PAGE", page_rows()),
        roll_group("rollGroupView", "VIEW", view_rows()),
        roll_group("rollGroupDialog", "DIALOG", dialog_rows()),
    ]
    root["children"] = [tree, right]
    return root


def emit(ctrl, depth, lines):
    tabs = "\\t" * depth
    lines.append(f'"{tabs}UIControl={ctrl["class"]}",')
    lines.append(f'"{tabs}{{",')
    inner = "\\t" * (depth + 1)
    for key, value in ctrl["props"].items():
        if isinstance(value, tuple):
            value = ",".join(str(v) for v in value)
        text = str(value).replace("\\", "\\\\").replace('"', '\\"')
        lines.append(f'"{inner}{key}={text}",')
    for child in ctrl["children"]:
        emit(child, depth + 1, lines)
    lines.append(f'"{tabs}}}",')


def main():
    lines = []
    emit(page(), 0, lines)
    lines[-1] = lines[-1].rstrip(",")
    with open("archiCad_ui_DialogEditor_LAYOUT.h", "w", encoding="utf-8", newline="\n") as out:
        out.write("const char *archiCad_ui_DialogEditor_LAYOUT[]={\n")
        out.write("\n".join(lines))
        out.write("\n};\n")


if __name__ == "__main__":
    main()
