// The statement table and its handlers.
#include "platform/host/gdl/Statements.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/host/gdl/Machine.h"
#include "platform/host/gdl/Syntax.h"

namespace gdl {

namespace {

using M = Machine;
using S = Statement;

// Carries out GDL statements: a handler evaluates its arguments on the Machine it is given, then
// changes the machine's state or passes something to the output or the callbacks. The reader gets
// a row of kStatements from FindStatement and checks the arguments against it, so handlers index
// them directly unless the number hangs on a value. State builds up between statements: the
// transformation stack, pen and other attributes, the tables of defined names, and a body that
// grows until BODY hands it over. A body must be closed before a new BASE, a GROUP or an ENDGROUP.
double N(M& m, const S& s, size_t i) { return m.Number(s.arguments[i]); }
int32_t I(M& m, const S& s, size_t i) { return m.Integer(s.arguments[i]); }
std::string T(M& m, const S& s, size_t i) { return m.Text(s.arguments[i]); }

// A count argument that fixes the length of the rest: `fixed` arguments and `each` per item.
int32_t CountedItems(M& m, const S& s, size_t fixed, size_t each, int32_t least, const char* item)
{
    const int32_t n = I(m, s, 0);
    // Checked before the conversion to size_t below, where a negative count would turn huge.
    if (n < least) M::Fail(s.arguments[0].at, s.name + " needs at least " + std::to_string(least) + " " + item + "s");
    // PGON with 4 edges takes 3 + 1 * 4 = 7 arguments, PGON{2} with 4 edges 4 + 3 * 4 = 16. The
    // callers' loops rely on this to stay inside the arguments.
    const size_t expected = fixed + each * static_cast<size_t>(n);
    if (s.arguments.size() != expected)
        M::Fail(s.at, s.name + " with " + std::to_string(n) + " " + item + "s takes " + std::to_string(expected) +
                          " arguments, found " + std::to_string(s.arguments.size()));
    return n;
}

void NoOpenBody(const M& m, const S& s)
{
    // bodyAt doubles as the mark of an open body: BASE or the first VERT, EDGE or PGON sets it and
    // BODY clears it.
    if (m.bodyAt) M::Fail(s.at, s.name + " inside a body not closed by BODY");
}

// Transformations.
void Add(M& m, const S& s) { m.Push(Matrix::Translation(N(m, s, 0), N(m, s, 1), N(m, s, 2))); }
void Add2(M& m, const S& s) { m.Push(Matrix::Translation(N(m, s, 0), N(m, s, 1), 0)); }
void AddX(M& m, const S& s) { m.Push(Matrix::Translation(N(m, s, 0), 0, 0)); }
void AddY(M& m, const S& s) { m.Push(Matrix::Translation(0, N(m, s, 0), 0)); }
void AddZ(M& m, const S& s) { m.Push(Matrix::Translation(0, 0, N(m, s, 0))); }
void Mul(M& m, const S& s) { m.Push(Matrix::Scaling(N(m, s, 0), N(m, s, 1), N(m, s, 2))); }
// The factors not given are 1, not 0, which would flatten the body along that axis.
void Mul2(M& m, const S& s) { m.Push(Matrix::Scaling(N(m, s, 0), N(m, s, 1), 1)); }
void MulX(M& m, const S& s) { m.Push(Matrix::Scaling(N(m, s, 0), 1, 1)); }
void MulY(M& m, const S& s) { m.Push(Matrix::Scaling(1, N(m, s, 0), 1)); }
void MulZ(M& m, const S& s) { m.Push(Matrix::Scaling(1, 1, N(m, s, 0))); }
// The first number picks the axis: 0 for x, 1 for y, 2 for z. ROT2 shares RotZ through the table.
void RotX(M& m, const S& s) { m.Push(Matrix::Rotation(0, N(m, s, 0))); }
void RotY(M& m, const S& s) { m.Push(Matrix::Rotation(1, N(m, s, 0))); }
void RotZ(M& m, const S& s) { m.Push(Matrix::Rotation(2, N(m, s, 0))); }

void Xform(M& m, const S& s)
{
    Matrix t;
    // The table's count of 12 for XFORM keeps this index in range.
    for (size_t i = 0; i < 12; ++i) t.m[i] = N(m, s, i);
    m.Push(t);
}

void Del(M& m, const S& s)
{
    const int32_t n = I(m, s, 0);
    // DEL 0 changes nothing. Inside a group the stack holds only what was pushed since GROUP, so
    // DEL cannot reach the transformations outside.
    if (n < 0 || static_cast<size_t>(n) > m.stack.size())
        M::Fail(s.at,
                "DEL " + std::to_string(n) + " with " + std::to_string(m.stack.size()) + " transformations in effect");
    m.stack.resize(m.stack.size() - static_cast<size_t>(n));
}

// Bodies.
void Begin(M& m, const S& s)
{
    // Only the first statement of a body sets this, so the position stays where the body began.
    if (!m.bodyAt) m.bodyAt = s.at;
}

void Base(M& m, const S& s)
{
    // Unlike Begin, BASE refuses a body that is already open, even one opened by a VERT without
    // BASE.
    NoOpenBody(m, s);
    m.bodyAt = s.at;
}

void Vert(M& m, const S& s)
{
    Begin(m, s);
    // The transformation in effect is applied at once, so a later ADD or DEL does not move
    // vertices already given.
    m.body.vertices.push_back(m.Current().Apply({N(m, s, 0), N(m, s, 1), N(m, s, 2)}));
}

int32_t VertexNumber(M& m, const S& s, size_t i)
{
    const int32_t v = I(m, s, i);
    // Vertices must come before the edges that name them. Scripts count from 1 and the stored edge
    // from 0, so vertex 3 is kept as 2.
    if (v < 1 || static_cast<size_t>(v) > m.body.vertices.size())
        M::Fail(s.arguments[i].at,
                "EDGE names vertex " + std::to_string(v) + " of " + std::to_string(m.body.vertices.size()));
    return v - 1;
}

int32_t PolygonNumber(M& m, const S& s, size_t i)
{
    const int32_t p = I(m, s, i);
    // -1 stands for no polygon and stays -1; polygon 2 is kept as 1. There is no upper limit here
    // because the PGON statements may follow the edges, so BodyEnd checks it once all are known.
    if (p == 0 || p < -1)
        M::Fail(s.arguments[i].at, "EDGE takes -1 or a polygon number from 1, found " + std::to_string(p));
    return p < 0 ? -1 : p - 1;
}

void Edge(M& m, const S& s)
{
    Begin(m, s);
    Body::Edge e;
    e.vertex1 = VertexNumber(m, s, 0);
    e.vertex2 = VertexNumber(m, s, 1);
    e.polygon1 = PolygonNumber(m, s, 2);
    e.polygon2 = PolygonNumber(m, s, 3);
    e.status = I(m, s, 4);
    // The pen is copied, so a later PEN affects only the edges after it.
    e.pen = m.pen;
    m.body.edges.push_back(e);
}

int32_t Corner(M& m, const S& s, size_t i)
{
    const int32_t e = I(m, s, i);
    // Edge numbers keep their sign and count from 1, unlike vertex numbers; counted from 0, the
    // first edge could not carry a minus. Widening to 64 bits before abs matters for the lowest
    // int32_t, whose absolute value does not fit in 32 bits.
    if (e == 0 || static_cast<size_t>(std::abs(static_cast<int64_t>(e))) > m.body.edges.size())
        M::Fail(s.arguments[i].at,
                s.name + " names edge " + std::to_string(e) + " of " + std::to_string(m.body.edges.size()));
    return e;
}

// Serves PGON and PGON{2}, whose second and third arguments are the same. Both run CountedItems
// first, so a wrong number of arguments is reported before these values are looked at.
Body::Polygon PolygonHead(M& m, const S& s)
{
    if (I(m, s, 1) != 0)
        M::Fail(s.arguments[1].at, s.name + ": a normal vector reference needs VECT, which is not supported");
    Body::Polygon p;
    p.pen = m.pen;
    p.material = m.material;
    p.status = I(m, s, 2);
    return p;
}

void Pgon(M& m, const S& s)
{
    Begin(m, s);
    const int32_t n = CountedItems(m, s, 3, 1, 3, "edge");
    Body::Polygon p = PolygonHead(m, s);
    for (int32_t j = 0; j < n; ++j) p.corners.push_back(Corner(m, s, 3 + static_cast<size_t>(j)));
    m.body.polygons.push_back(std::move(p));
}

void Pgon2(M& m, const S& s)
{
    Begin(m, s);
    const int32_t n = CountedItems(m, s, 4, 3, 3, "edge");
    Body::Polygon p = PolygonHead(m, s);
    p.mode = I(m, s, 3);
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        // Each edge takes three arguments from index 4 on: the second one (j = 1) has its number
        // at 7 and its u and v at 8 and 9. uv therefore holds two numbers per corner, in the order
        // of the corners.
        p.corners.push_back(Corner(m, s, 4 + 3 * j));
        p.uv.push_back(N(m, s, 5 + 3 * j));
        p.uv.push_back(N(m, s, 6 + 3 * j));
    }
    m.body.polygons.push_back(std::move(p));
}

void BodyEnd(M& m, const S& s)
{
    // BASE alone does not make a body: at least one vertex is needed, while edges and polygons may
    // be absent.
    if (!m.bodyAt || m.body.vertices.empty()) M::Fail(s.at, "BODY without vertices");
    for (const Body::Edge& e : m.body.edges)
        if (std::max(e.polygon1, e.polygon2) >= static_cast<int32_t>(m.body.polygons.size()))
            M::Fail(s.at, "an EDGE names polygon " + std::to_string(std::max(e.polygon1, e.polygon2) + 1) + " of " +
                              std::to_string(m.body.polygons.size()));
    m.body.status = I(m, s, 0);
    m.output.AddBody(m.body);
    // The fresh body restarts the numbering, so the next one counts its vertices, edges and
    // polygons from 1 again. Clearing bodyAt lets the next BASE or GROUP through.
    m.body = Body();
    m.bodyAt.reset();
}

// Definitions and attributes.
int32_t Defined(const std::map<std::string, int32_t>& table, const std::string& name, const S& s, const char* what)
{
    // find is used rather than [], which would enter the unknown name with index 0.
    const auto found = table.find(name);
    if (found == table.end()) M::Fail(s.arguments[0].at, std::string(what) + " \"" + name + "\" is not defined");
    return found->second;
}

// A name, or a number for an index the host already knows.
int32_t Reference(M& m, const S& s, const std::map<std::string, int32_t>& table, const char* what)
{
    const Value v = m.Evaluate(s.arguments[0]);
    if (std::holds_alternative<double>(v)) return I(m, s, 0);
    return Defined(table, std::get<std::string>(v), s, what);
}

void Material(M& m, const S& s) { m.material = Reference(m, s, m.materials, "the material"); }
void Fill(M& m, const S& s) { m.fill = Reference(m, s, m.fills, "the fill"); }

// The numbers after the type: type 0 the full form (surface, coefficients, shininess,
// transparency attenuation, specular and emission colours, emission attenuation), type 1
// its first nine, type 20 the full form with fill, fill colour and texture index.
size_t MaterialValues(int32_t type)
{
    // A result of 0 marks a type that is not supported; DefineMaterial refuses it before anything
    // reaches the output.
    switch (type) {
    case 0: return 16;
    case 1: return 9;
    case 20: return 19;
    default: return 0;
    }
}

void DefineMaterial(M& m, const S& s)
{
    MaterialDefinition d;
    d.name = T(m, s, 0);
    if (s.arguments.size() < 2) M::Fail(s.at, "DEFINE MATERIAL takes a type after the name");
    d.type = I(m, s, 1);
    const size_t count = MaterialValues(d.type);
    if (count == 0)
        M::Fail(s.arguments[1].at, "DEFINE MATERIAL of type " + std::to_string(d.type) + " is not supported");
    // The 2 are the name and the type, so type 0 needs 18 arguments in all and type 20 needs 21.
    if (s.arguments.size() != 2 + count)
        M::Fail(s.at, "DEFINE MATERIAL of type " + std::to_string(d.type) + " takes " + std::to_string(count) +
                          " values after the type, found " + std::to_string(s.arguments.size() - 2));
    for (size_t i = 0; i < count; ++i) d.values.push_back(N(m, s, 2 + i));
    if (d.type == 20) {
        // The texture index is the last of the 19 values and so the final argument, at 2 + 18 =
        // 20. The loop above has already put it in values too.
        const int32_t index = I(m, s, 2 + 18);
        // The table leads from name to index, so the way back is a walk through it. The texture
        // must have been entered before the material that uses it.
        const auto named = std::find_if(m.textures.begin(), m.textures.end(),
                                        [&](const auto& texture) { return texture.second == index; });
        if (named == m.textures.end())
            M::Fail(s.arguments[2 + 18].at, "no texture of index " + std::to_string(index) + " is defined");
        d.texture = named->first;
    }
    // Defining a name again replaces its index in the table, but the current material keeps the
    // old one until the next MATERIAL.
    m.materials[d.name] = m.output.DefineMaterial(d);
}

void DefineTexture(M& m, const S& s)
{
    TextureDefinition d;
    d.name = T(m, s, 0);
    d.file = T(m, s, 1);
    d.width = N(m, s, 2);
    d.height = N(m, s, 3);
    d.mask = I(m, s, 4);
    d.angle = N(m, s, 5);
    m.textures[d.name] = m.output.DefineTexture(d);
}

void DefineEmptyFill(M& m, const S& s)
{
    const std::string name = T(m, s, 0);
    m.fills[name] = m.output.DefineEmptyFill(name);
}

void DefineStyle(M& m, const S& s)
{
    StyleDefinition d;
    d.name = T(m, s, 0);
    d.font = T(m, s, 1);
    d.size = N(m, s, 2);
    d.anchor = I(m, s, 3);
    d.face = I(m, s, 4);
    // Only the name is kept, for the check in SET STYLE; the details go to the output.
    m.styles.insert(d.name);
    m.output.DefineStyle(d);
}

void SetStyle(M& m, const S& s)
{
    const std::string name = T(m, s, 0);
    if (m.styles.count(name) == 0) M::Fail(s.arguments[0].at, "the style \"" + name + "\" is not defined");
    m.style = name;
}

void Pen(M& m, const S& s) { m.pen = I(m, s, 0); }
void DrawIndex(M& m, const S& s) { m.drawIndex = I(m, s, 0); }

// Groups: their content is in their own coordinates, untouched by the stack outside.
void Group(M& m, const S& s)
{
    const std::string name = T(m, s, 0);
    // Definitions do not nest: outsideGroup has room for one saved stack, and its being set marks
    // that a definition is open.
    if (m.outsideGroup) M::Fail(s.at, "GROUP inside the definition of group \"" + m.group + "\"");
    if (m.groups.count(name) != 0) M::Fail(s.arguments[0].at, "the group \"" + name + "\" is defined twice");
    NoOpenBody(m, s);
    m.outsideGroup = std::move(m.stack);
    // A moved-from container is not guaranteed to be empty, so this makes the group start without
    // transformations. Pen, material and the other attributes are not reset and carry on into the
    // group.
    m.stack.clear();
    m.group = name;
    m.groupAt = s.at;
    m.output.BeginGroup(name);
}

void EndGroup(M& m, const S& s)
{
    if (!m.outsideGroup) M::Fail(s.at, "ENDGROUP without GROUP");
    NoOpenBody(m, s);
    // Transformations the group left in effect are dropped here, so it needs no DEL before
    // ENDGROUP. Attributes set inside it remain in force.
    m.stack = std::move(*m.outsideGroup);
    m.outsideGroup.reset();
    // The name is entered only now, so a group cannot place itself while it is being defined.
    m.groups.insert(m.group);
    m.output.EndGroup();
}

void PlaceGroup(M& m, const S& s)
{
    const std::string name = T(m, s, 0);
    if (m.groups.count(name) == 0) M::Fail(s.arguments[0].at, "the group \"" + name + "\" is not defined");
    m.output.PlaceGroup(name, m.Current());
}

// Hotspots, 2D drawing and texts.
void Hotspot(M& m, const S& s) { m.output.Hotspot3D(m.Current().Apply({N(m, s, 0), N(m, s, 1), N(m, s, 2)})); }

void Hotspot2(M& m, const S& s)
{
    // 2D points go through the same transformation as 3D ones with z = 0, and the resulting z is
    // dropped.
    const Point p = m.Current().Apply({N(m, s, 0), N(m, s, 1), 0});
    m.output.Hotspot2D(p.x, p.y);
}

void Poly2B(M& m, const S& s)
{
    const int32_t n = CountedItems(m, s, 4, 3, 3, "point");
    Polygon2D p;
    p.frameFill = I(m, s, 1);
    p.fillPen = I(m, s, 2);
    p.backgroundPen = I(m, s, 3);
    p.pen = m.pen;
    p.fill = m.fill;
    p.drawIndex = m.drawIndex;
    const Matrix t = m.Current();
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
        // Three arguments per point from index 4 on: the third point (j = 2) has x at 10, y at 11
        // and its status at 12.
        const Point q = t.Apply({N(m, s, 4 + 3 * j), N(m, s, 5 + 3 * j), 0});
        p.x.push_back(q.x);
        p.y.push_back(q.y);
        p.statuses.push_back(I(m, s, 6 + 3 * j));
    }
    m.output.AddPolygon2D(p);
}

void Picture2(M& m, const S& s)
{
    Picture2D p;
    // Kept as a Value, so the picture may be given by a text or a number.
    p.picture = m.Evaluate(s.arguments[0]);
    p.width = N(m, s, 1);
    p.height = N(m, s, 2);
    p.mask = I(m, s, 3);
    p.drawIndex = m.drawIndex;
    p.placement = m.Current();
    m.output.AddPicture2D(p);
}

void Fragment2(M& m, const S& s)
{
    Fragment2D f;
    // The reader puts ALL in names and a fragment number in arguments, so a name here can only be
    // ALL.
    f.all = !s.names.empty();
    if (!f.all) f.fragment = I(m, s, 0);
    // Taken from the end because its place differs: it is argument 0 after ALL and argument 1
    // after a fragment number.
    f.useCurrentAttributes = I(m, s, s.arguments.size() - 1);
    f.drawIndex = m.drawIndex;
    f.placement = m.Current();
    m.output.AddFragment2D(f);
}

void TextStatement(M& m, const S& s)
{
    if (N(m, s, 1) != 0) M::Fail(s.arguments[1].at, "TEXT takes 0 as its second argument");
    Text t;
    t.thickness = N(m, s, 0);
    t.text = ValueText(m.Evaluate(s.arguments[2]));
    t.style = m.style;
    t.placement = m.Current();
    m.output.AddText(t);
}

// PRINT: the values separated by blanks.
void Print(M& m, const S& s)
{
    std::string line;
    // The blank is left out while the line is still empty, so empty texts at the start add none.
    for (const Expression& e : s.arguments) line += (line.empty() ? "" : " ") + ValueText(m.Evaluate(e));
    m.output.Print(line);
}

// The extension's channel and the host's answers.
void LibraryGlobal(M& m, const S& s)
{
    const std::optional<Value> value = m.callbacks.LibraryGlobal(T(m, s, 0), T(m, s, 1));
    // Without an answer the variable keeps its former value, so a script can set a default
    // beforehand.
    if (value) m.variables[s.names[0]] = *value;
}

void Request(M& m, const S& s)
{
    const std::vector<Value> answer = m.callbacks.Request(T(m, s, 0), m.Evaluate(s.arguments[1]), s.names.size());
    // A short answer leaves the remaining variables as they were, and surplus values are dropped.
    for (size_t i = 0; i < std::min(answer.size(), s.names.size()); ++i) m.variables[s.names[i]] = answer[i];
}

void OutputStatement(M& m, const S& s)
{
    const int32_t channel = I(m, s, 0);
    std::vector<Value> values;
    // The table's minimum of 3 covers the channel and the two arguments after it; with no more
    // than those, the list is empty.
    for (size_t i = 3; i < s.arguments.size(); ++i) values.push_back(m.Evaluate(s.arguments[i]));
    if (!m.callbacks.Output(channel, m.Evaluate(s.arguments[1]), m.Evaluate(s.arguments[2]), values))
        M::Fail(s.at, "OUTPUT to channel " + std::to_string(channel) + " was refused");
}

void Close(M& m, const S& s) { m.callbacks.Close(I(m, s, 0)); }

// PARAMETERS: the part's parameter changes, and so does the script's value of it.
void Parameters(M& m, const S& s)
{
    for (size_t i = 0; i < s.names.size(); ++i) {
        const Value v = m.Evaluate(s.arguments[i]);
        // Set before the next value is evaluated, so in PARAMETERS a = 1, b = a the second already
        // gets the new a.
        m.variables[s.names[i]] = v;
        m.output.SetParameter(s.names[i], v);
    }
}

using Sh = Shape;

// The columns are name, shape, count, minimum and handler. A count of -1 leaves the number open,
// and the minimum applies instead. Names must be in capitals with one blank between two words, as
// the reader brings them into that form before the lookup: POLY2_b finds POLY2_B. For nameThenList
// the count leaves out the name itself, which is why MATERIAL has 0.
constexpr StatementRule kStatements[] = {
    // transformations
    {"ADD", Sh::list, 3, 0, Add},
    {"ADD2", Sh::list, 2, 0, Add2},
    {"ADDX", Sh::list, 1, 0, AddX},
    {"ADDY", Sh::list, 1, 0, AddY},
    {"ADDZ", Sh::list, 1, 0, AddZ},
    {"MUL", Sh::list, 3, 0, Mul},
    {"MUL2", Sh::list, 2, 0, Mul2},
    {"MULX", Sh::list, 1, 0, MulX},
    {"MULY", Sh::list, 1, 0, MulY},
    {"MULZ", Sh::list, 1, 0, MulZ},
    {"ROTX", Sh::list, 1, 0, RotX},
    {"ROTY", Sh::list, 1, 0, RotY},
    {"ROTZ", Sh::list, 1, 0, RotZ},
    {"ROT2", Sh::list, 1, 0, RotZ},
    {"XFORM", Sh::list, 12, 0, Xform},
    {"DEL", Sh::list, 1, 0, Del},
    // bodies: BASE; VERT x,y,z; EDGE v1,v2,p1,p2,status; PGON n,0,status,edges...;
    // PGON{2} n,0,status,mode,(edge,u,v)...; BODY status
    {"BASE", Sh::list, 0, 0, Base},
    {"VERT", Sh::list, 3, 0, Vert},
    {"EDGE", Sh::list, 5, 0, Edge},
    {"PGON", Sh::list, -1, 3, Pgon},
    {"PGON{2}", Sh::list, -1, 4, Pgon2},
    {"BODY", Sh::list, 1, 0, BodyEnd},
    // definitions and attributes: DEFINE MATERIAL name type, values...; DEFINE TEXTURE
    // name file, width, height, mask, angle; DEFINE STYLE name font, size, anchor, face
    {"MATERIAL", Sh::nameThenList, 0, 0, Material},
    {"DEFINE MATERIAL", Sh::nameThenList, -1, 1, DefineMaterial},
    {"DEFINE TEXTURE", Sh::nameThenList, 5, 0, DefineTexture},
    {"DEFINE EMPTY_FILL", Sh::nameThenList, 0, 0, DefineEmptyFill},
    {"DEFINE STYLE", Sh::nameThenList, 4, 0, DefineStyle},
    {"SET STYLE", Sh::nameThenList, 0, 0, SetStyle},
    {"PEN", Sh::list, 1, 0, Pen},
    {"FILL", Sh::nameThenList, 0, 0, Fill},
    {"DRAWINDEX", Sh::list, 1, 0, DrawIndex},
    // groups
    {"GROUP", Sh::nameThenList, 0, 0, Group},
    {"ENDGROUP", Sh::list, 0, 0, EndGroup},
    {"PLACEGROUP", Sh::nameThenList, 0, 0, PlaceGroup},
    // hotspots, 2D and texts: POLY2_b n, frame fill, fill pen, background pen, (x,y,status)...;
    // PICTURE2{2} picture, width, height, mask; FRAGMENT2 ALL or fragment, use attributes
    {"HOTSPOT", Sh::list, 3, 0, Hotspot},
    {"HOTSPOT2", Sh::list, 2, 0, Hotspot2},
    {"POLY2_B", Sh::list, -1, 4, Poly2B},
    {"PICTURE2{2}", Sh::list, 4, 0, Picture2},
    {"FRAGMENT2", Sh::fragment, 2, 0, Fragment2},
    {"TEXT", Sh::list, 3, 0, TextStatement},
    {"PRINT", Sh::list, -1, 1, Print},
    // extension and host calls: for `outputs`, count is the inputs and minimum the variables
    {"LIBRARYGLOBAL", Sh::outputs, 2, 1, LibraryGlobal},
    {"REQUEST", Sh::outputs, 2, 1, Request},
    {"OUTPUT", Sh::list, -1, 3, OutputStatement},
    {"CLOSE", Sh::list, 1, 0, Close},
    // the parameter script
    {"PARAMETERS", Sh::assignments, -1, 1, Parameters},
};

}  // namespace

// The result points into a constant table, so a Statement may keep it for as long as the program
// runs. The comparison is exact, and nullptr means there is no such statement.
const StatementRule* FindStatement(std::string_view name)
{
    for (const StatementRule& rule : kStatements)
        if (name == rule.name) return &rule;
    return nullptr;
}

}  // namespace gdl
