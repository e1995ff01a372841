// Seeds of svg_icon: the icons the add-on ships, and small documents of every element,
// property form, class rule and path command the reader knows, with a few it refuses.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/seeds/SeedFiles.h"

namespace {

// Copies the entries of the icon folder byte for byte, then adds hand-written documents under
// fixed names. Svg wraps a body in a root element with the SVG namespace; documents that need a
// bare root, a style block first or a DOCTYPE are spelled out whole instead.
std::string Svg(const std::string& body) { return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>"; }

}  // namespace

int main(int argc, char** argv)
{
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    for (const auto& entry : std::filesystem::directory_iterator(TSL_ICON_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        tslfuzz::WriteSeed(folder, entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    tslfuzz::WriteSeed(folder, "shapes.svg",
                       Svg("<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"5\" stroke-dasharray=\"2,1\"/>"
                           "<circle cx=\"5\" cy=\"5\" r=\"4\" stroke=\"#ff0000\" stroke-width=\"0.5\"/>"
                           "<ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\" opacity=\"0.5\" fill-opacity=\"1\"/>"
                           "<rect x=\"1\" y=\"1\" width=\"3\" height=\"2\" fill=\"none\" stroke=\"#00FF00\"/>"
                           "<polyline points=\"0,0 4,0 4,4\" stroke-linejoin=\"round\" stroke-linecap=\"square\"/>"
                           "<polygon points=\"0,0 4,0 2,3\" stroke-linejoin=\"bevel\" stroke-miterlimit=\"4\"/>"));
    // The second path has no commas: a minus sign or a command letter ends a number. From 10,-20
    // it runs to 15,-25, 18,-25, 18,-27, 1,-27 and 1,7. S and T take their first control point by
    // reflection: after the curve ending 10,10,10,0, S starts with 10,-10. The last two paths hold
    // a lone move and no data.
    tslfuzz::WriteSeed(folder, "paths.svg",
                       Svg("<path d=\"M0,0L10,0L10,10Z\"/>"
                           "<path d=\"M10-20l5-5h3v-2H1V7\"/>"
                           "<path d=\"M0,0C0,10,10,10,10,0S20,-10,20,0c1,1,2,2,3,3s1,1,2,2\"/>"
                           "<path d=\"M0,0Q5,5,10,0q1,1,2,0T4,4t1,1A1,1,0,0,1,5,5z\"/>"
                           "<path d=\"M5,5\"/><path d=\"\"/>"));
    // The rule .open is never closed, the class missing has no rule, and the second style block
    // stands inside a group after the shapes.
    tslfuzz::WriteSeed(folder, "classes.svg",
                       "<svg><style>\n.a{fill:none;stroke:#123456;stroke-width:2}\n.b{fill:#abcdef}\n.open{\n</style>"
                       "<g fill=\"#ff0000\" stroke=\"#000000\"><circle class=\"a\" r=\"3\"/><rect class=\"b\" "
                       "width=\"2\" height=\"2\"/><g class=\"missing\"><line x2=\"5\"/></g></g>"
                       "<g><style>.c{fill:#000000}</style><text>x</text></g></svg>");
    tslfuzz::WriteSeed(folder, "nested.svg", Svg("<g><g><g><g><rect width=\"1\" height=\"1\"/></g></g></g></g>"));
    // The group is still open when the root's end tag comes.
    tslfuzz::WriteSeed(folder, "unclosed.svg", "<svg><g><rect/></svg>");
    // 1e30 fits a float, while 1e39 exceeds its largest finite value.
    tslfuzz::WriteSeed(folder, "huge.svg", Svg("<circle r=\"1e30\"/><rect x=\"-1e39\" width=\"1e39\" height=\"9\"/>"));
    tslfuzz::WriteSeed(folder, "entities.svg",
                       "<!DOCTYPE svg [<!ENTITY a \"aa\">]><svg><title>&a;&lt;&#65;</title><![CDATA[x]]></svg>");
    return 0;
}
