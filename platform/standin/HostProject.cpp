// The stand-in project's answers to the model part of the function table.
#include "platform/standin/HostProject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host/ModelInterface.h"
#include "platform/standin/LibPartBuilder.h"
#include "platform/standin/ObjectToolAnswers.h"

namespace host {

namespace {

// Answers the host's model calls from plain lists held by one HostProject. The free functions look
// a record up through P(), copy it out and report a miss as an error code; Functions() gathers
// them into a table, and OnInterface serves the calls that come with a code. Numbers given to
// callers count from 1. Get3DComponent has state: a body must be picked before its vertices, edges
// or polygons are read, and DecomposePgon and TextureCoord work on that same picked body.
// AddBoxBody builds bodies in the numbering these getters expect.
std::u16string Units(const char16_t* field, size_t capacity)
{
    // Also ends at the capacity, so a field filled to its last unit without a terminator is not
    // read past.
    size_t length = 0;
    while (length < capacity && field[length]) ++length;
    return std::u16string(field, length);
}

// Cuts the text to leave room for the terminator: a field of 256 units takes at most 255. The
// capacity must be at least 1, since the subtraction is unsigned.
void CopyUnits(char16_t* field, size_t capacity, const std::u16string& text)
{
    const size_t length = std::min(text.size(), capacity - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), field);
    field[length] = 0;
}

template <typename Record>
GSHandle HandleOf(const std::vector<Record>& records)
{
    // The records are copied as raw bytes, so Record has to be trivially copyable. The handle
    // carries no count; RecordsOf gets it back by dividing the size by the record size.
    const size_t bytes = records.size() * sizeof(Record);
    GSHandle handle = BMAllocateHandle(static_cast<int32_t>(bytes), ALLOCATE_CLEAR, 0);
    if (handle && bytes) std::memcpy(*handle, records.data(), bytes);
    return handle;
}

HostProject& P() { return HostProject::Get(); }

GSErrCode SelectionGet(API_SelectionInfo* info, std::vector<API_Guid>* selection, bool, bool, int32_t)
{
    if (!info) return APIERR_BADPARS;
    *info = {};
    if (selection) selection->clear();
    // Both outputs are already cleared here, so an empty selection comes back as zeroed info and
    // an empty list along with the error.
    if (P().selection.empty()) return APIERR_NOSEL;
    info->typeID = 1;
    info->sel_nElem = static_cast<int32_t>(P().selection.size());
    if (selection) *selection = P().selection;
    return NoError;
}

GSErrCode ElementGet(API_Element* element)
{
    if (!element) return APIERR_BADPARS;
    const HostElement* found = P().FindElement(element->header.guid);
    if (!found) return APIERR_BADINDEX;
    *element = found->record;
    // Worked out from the parameters, whatever the stored record says, so it agrees with what
    // ElementGetMemo can deliver.
    element->header.hasMemo = !found->parameters.empty();
    return NoError;
}

GSErrCode ElementGetMemo(const API_Guid* guid, API_ElementMemo* memo, uint64_t mask)
{
    if (!guid || !memo) return APIERR_BADPARS;
    *memo = {};
    // The memo has been reset by now, without releasing a handle it held, so a filled memo must be
    // disposed of before it is used again.
    const HostElement* found = P().FindElement(*guid);
    if (!found) return APIERR_BADINDEX;
    if (P().refuseMemo) return APIERR_GENERAL;
    // Without this bit in the mask the call still succeeds, with the params left empty.
    if (mask & APIMemoMask_AddPars) memo->params = HandleOf(found->parameters);
    return NoError;
}

GSErrCode DisposeMemo(API_ElementMemo* memo)
{
    if (!memo) return APIERR_BADPARS;
    // The params handle is the one member ElementGetMemo fills, so it is the one to release.
    BMKillHandle(&memo->params);
    return NoError;
}

GSErrCode ElementTypeNameOf(const API_Element* element, GS::UniString* name)
{
    if (!element || !name) return APIERR_BADPARS;
    const HostElement* found = P().FindElement(element->header.guid);
    if (!found || found->typeName.empty()) return APIERR_BADINDEX;
    *name = GS::UniString::FromUtf8(found->typeName);
    return NoError;
}

// The first project-wide body number of each element, in element order.
int32_t FirstBody(const HostElement& element)
{
    // With elements of 2, 0 and 3 bodies, the third element starts at 3.
    int32_t number = 1;
    for (const HostElement& other : P().elements) {
        // Compares addresses, so the argument must be the element inside the project's list; a
        // copy would run through to the end and get the number after the last body.
        if (&other == &element) return number;
        number += static_cast<int32_t>(other.bodies.size());
    }
    return number;
}

GSErrCode Get3DInfo(const API_Elem_Head* head, API_ElemInfo3D* info)
{
    if (!head || !info) return APIERR_BADPARS;
    const HostElement* found = P().FindElement(head->guid);
    if (!found) return APIERR_BADINDEX;
    // Refused because the range below would otherwise end before it starts.
    if (found->bodies.empty()) return APIERR_GENERAL;
    info->fbody = FirstBody(*found);
    // The range includes both ends: a first body of 3 and three bodies give 3 to 5.
    info->lbody = info->fbody + static_cast<int32_t>(found->bodies.size()) - 1;
    return NoError;
}

template <typename T>
const T* At(const std::vector<T>& list, int32_t index)
{
    // Rejects 0 and negative numbers before the cast to an unsigned type. The returned pointer is
    // good only until the list changes.
    if (index < 1 || static_cast<size_t>(index) > list.size()) return nullptr;
    return &list[static_cast<size_t>(index) - 1];
}

GSErrCode Get3DComponent(API_Component3D* c)
{
    if (!c) return APIERR_BADPARS;
    HostProject& project = P();
    if (c->typeID == API_BodyID) {
        int32_t number = c->index;
        // Dropped first, so after a failed pick the part queries below fail too instead of reading
        // the former body.
        project.currentBody = nullptr;
        for (const HostElement& element : project.elements) {
            // The number is reduced by the bodies of the elements passed. With 2, 0 and 3 bodies,
            // number 4 becomes 2 and picks the second body of the third element.
            if (number >= 1 && static_cast<size_t>(number) <= element.bodies.size()) {
                project.currentBody = &element.bodies[static_cast<size_t>(number) - 1];
                break;
            }
            number -= static_cast<int32_t>(element.bodies.size());
        }
        if (!project.currentBody) return APIERR_BADINDEX;
        c->body.nPgon = static_cast<int32_t>(project.currentBody->polygons.size());
        c->body.nVert = static_cast<int32_t>(project.currentBody->vertices.size());
        c->body.iMaterial = project.currentBody->iMaterial;
        c->body.tranmat = project.currentBody->tranmat;
        return NoError;
    }
    // Materials belong to the project, so they are answered before the check for a picked body.
    if (c->typeID == API_UmatID) {
        const API_UMaterial* material = At(project.materials3D, c->index);
        if (!material) return APIERR_BADINDEX;
        c->umat = *material;
        return NoError;
    }
    const HostBody* body = project.currentBody;
    if (!body) return APIERR_BADINDEX;
    switch (c->typeID) {
    case API_VertID:
    case API_VectID: {
        const API_Coord3D* p = At(c->typeID == API_VertID ? body->vertices : body->vectors, c->index);
        if (!p) return APIERR_BADINDEX;
        // A reference into the caller's component, so the assignment below fills vert or vect in
        // place.
        auto& out = c->typeID == API_VertID ? c->vert : c->vect;
        out = {p->x, p->y, p->z};
        return NoError;
    }
    case API_PgonID: {
        const HostBody::Polygon* pgon = At(body->polygons, c->index);
        if (!pgon) return APIERR_BADINDEX;
        // fpedg and lpedg are the first and last positions in the body's pedges list, both
        // included.
        c->pgon = {pgon->status, pgon->fpedg, pgon->lpedg, pgon->iumat, pgon->ivect};
        return NoError;
    }
    case API_PedgID: {
        const int32_t* pedg = At(body->pedges, c->index);
        if (!pedg) return APIERR_BADINDEX;
        // The sign is passed on as it is: a negative number means the edge runs from its second
        // vertex to its first.
        c->pedg.pedg = *pedg;
        return NoError;
    }
    case API_EdgeID: {
        const HostBody::Edge* edge = At(body->edges, c->index);
        if (!edge) return APIERR_BADINDEX;
        c->edge = {edge->vert1, edge->vert2, edge->status};
        return NoError;
    }
    default: return APIERR_BADPARS;
    }
}

GSErrCode DecomposePgon(int32_t ipgon, GSHandle* cpoly)
{
    if (!cpoly) return APIERR_BADPARS;
    *cpoly = nullptr;
    const HostBody* body = P().currentBody;
    const HostBody::Polygon* pgon = body ? At(body->polygons, ipgon) : nullptr;
    if (!pgon || pgon->decomposition.empty()) return APIERR_BADINDEX;
    // The list opens with the negated number of sub-polygons, then gives for each one its negated
    // length and its entries. A single part {1, 2, 3, 4} becomes -1, -4, 1, 2, 3, 4.
    std::vector<int32_t> numbers{-static_cast<int32_t>(pgon->decomposition.size())};
    for (const std::vector<int32_t>& sub : pgon->decomposition) {
        numbers.push_back(-static_cast<int32_t>(sub.size()));
        numbers.insert(numbers.end(), sub.begin(), sub.end());
    }
    *cpoly = HandleOf(numbers);
    return *cpoly ? NoError : APIERR_GENERAL;
}

// A box mapping: the point projected along the polygon's main normal axis.
GSErrCode TextureCoord(const API_TexCoordPars* pars, API_UVCoord* uv)
{
    if (!pars || !uv) return APIERR_BADPARS;
    const HostBody* body = P().currentBody;
    const HostBody::Polygon* pgon = body ? At(body->polygons, pars->ipgon) : nullptr;
    if (!pgon) return APIERR_BADINDEX;
    // The sign of ivect is dropped, since only the size of the normal's components matters here.
    const API_Coord3D* n = At(body->vectors, std::abs(pgon->ivect));
    const API_Coord3D& p = pars->surfacePoint;
    // Without a normal the polygon is taken as horizontal, which gives x and y. On a tie z goes
    // before x, and x before y: the normal (-0.8, 0.6, 0) is led by x and gives y and z.
    const double ax = n ? std::fabs(n->x) : 0, ay = n ? std::fabs(n->y) : 0, az = n ? std::fabs(n->z) : 1;
    if (az >= ax && az >= ay)
        *uv = {p.x, p.y};
    else if (ax >= ay)
        *uv = {p.y, p.z};
    else
        *uv = {p.x, p.z};
    return NoError;
}

GSErrCode AttributeGet(API_AttributeRecord* attribute)
{
    if (!attribute) return APIERR_BADPARS;
    const HostAttribute* found = P().FindAttribute(attribute->header.typeID, attribute->header.index);
    if (!found) return APIERR_BADINDEX;
    // These pointers are the caller's places for the texts. They are saved because copying the
    // stored record overwrites them with its own.
    GS::UniString* name = attribute->header.uniStringNamePtr;
    GS::UniString* description = attribute->penDescriptionPtr;
    *attribute = *found;
    attribute->header.uniStringNamePtr = name;
    attribute->penDescriptionPtr = description;
    // The full name is preferred; failing that, the header's name is read up to 256 characters, so
    // it needs no terminator.
    if (name)
        *name = GS::UniString::FromUtf8(!found->fullName.empty()
                                            ? found->fullName
                                            : std::string(found->header.name, strnlen(found->header.name, 256)));
    if (description) *description = GS::UniString::FromUtf8(found->description);
    return NoError;
}

GSErrCode AttributeGetNum(int16_t typeID, int32_t* count)
{
    if (!count) return APIERR_BADPARS;
    *count = 0;
    // Gives the highest index, not the number of records: indices 1 and 5 give 5. A caller
    // counting up to it reaches both and must expect APIERR_BADINDEX in the gap.
    for (const HostAttribute& attribute : P().attributes)
        if (attribute.header.typeID == typeID) *count = std::max<int32_t>(*count, attribute.header.index);
    return NoError;
}

// Exact, case-sensitive comparison within one type. The pointer leads into the project's list, so
// AttributeModify writes through it, and adding an attribute can invalidate it.
API_AttributeRecord* FindByName(int16_t typeID, const char* name)
{
    for (HostAttribute& attribute : P().attributes)
        if (attribute.header.typeID == typeID && std::strncmp(attribute.header.name, name, 256) == 0) return &attribute;
    return nullptr;
}

GSErrCode AttributeSearch(API_Attr_Head* head)
{
    if (!head) return APIERR_BADPARS;
    for (const HostAttribute& attribute : P().attributes) {
        // A GUID that is set decides alone; otherwise type and name must both match.
        const bool byGuid = head->guid != API_Guid{};
        if (byGuid ? attribute.header.guid == head->guid
                   : attribute.header.typeID == head->typeID &&
                         std::strncmp(attribute.header.name, head->name, 256) == 0) {
            // Written back too, because a search by GUID does not look at the type the caller
            // gave.
            head->typeID = attribute.header.typeID;
            head->index = attribute.header.index;
            return NoError;
        }
    }
    return APIERR_BADNAME;
}

GSErrCode AttributeCreate(API_AttributeRecord* attribute)
{
    if (!attribute || attribute->header.name[0] == 0) return APIERR_BADPARS;
    // Keeps names unique within a type, on which finding an attribute by name depends.
    if (FindByName(attribute->header.typeID, attribute->header.name)) return APIERR_NAMEALREADYUSED;
    int32_t count = 0;
    AttributeGetNum(attribute->header.typeID, &count);
    // The index is an int16_t, so creation stops once the highest index is 32767.
    if (count >= INT16_MAX) return APIERR_GENERAL;
    // One past the highest index, so gaps are not filled: after 1 and 5 comes 6. The caller's
    // record gets the number as well.
    attribute->header.index = static_cast<int16_t>(count + 1);
    HostAttribute stored = *attribute;
    // The pointers belong to the caller and may not outlive the call, so the stored copy must not
    // keep them.
    stored.header.uniStringNamePtr = nullptr;
    stored.penDescriptionPtr = nullptr;
    P().attributes.push_back(stored);
    return NoError;
}

GSErrCode AttributeModify(API_AttributeRecord* attribute)
{
    if (!attribute) return APIERR_BADPARS;
    API_AttributeRecord* found = FindByName(attribute->header.typeID, attribute->header.name);
    if (!found) return APIERR_BADNAME;
    // Saved because the whole record is overwritten next. References to the attribute by index or
    // GUID therefore stay valid after a change.
    const int16_t index = found->header.index;
    const API_Guid guid = found->header.guid;
    *found = *attribute;
    found->header.index = index;
    found->header.guid = guid;
    found->header.uniStringNamePtr = nullptr;
    found->penDescriptionPtr = nullptr;
    attribute->header.index = index;
    return NoError;
}

void FillLibPart(API_LibPart* part, const HostLibraryPart& found, int32_t index)
{
    part->typeID = found.typeID;
    part->index = index;
    CopyUnits(part->docu_UName, 256, GS::UniString::FromUtf8(found.documentName).ToUStr());
    CopyUnits(part->file_UName, 256, GS::UniString::FromUtf8(found.fileName).ToUStr());
    // Newly allocated, with no pointer kept here, so it passes to the receiver of the part; a part
    // without a path gets null.
    part->location = found.path.empty() ? nullptr : new IO::Location(GS::UniString::FromUtf8(found.path));
}

GSErrCode LibPartGet(API_LibPart* part)
{
    if (!part) return APIERR_BADPARS;
    // Cleared before the lookup, so a failed call does not leave a location that looks like an
    // answer.
    part->location = nullptr;
    const HostLibraryPart* found = At(P().libraryParts, part->index);
    if (!found) return APIERR_BADINDEX;
    FillLibPart(part, *found, part->index);
    return NoError;
}

GSErrCode LibPartSearch(API_LibPart* part)
{
    if (!part) return APIERR_BADPARS;
    part->location = nullptr;
    // Both names are read before FillLibPart writes over these fields. The document name counts
    // only when the file name is empty.
    const std::u16string fileName = Units(part->file_UName, 256), documentName = Units(part->docu_UName, 256);
    const auto& parts = P().libraryParts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool match = !fileName.empty() ? GS::UniString::FromUtf8(parts[i].fileName).ToUStr() == fileName
                                             : GS::UniString::FromUtf8(parts[i].documentName).ToUStr() == documentName;
        // Two empty names would otherwise match a part whose document name is empty.
        if (match && (!fileName.empty() || !documentName.empty())) {
            FillLibPart(part, parts[i], static_cast<int32_t>(i) + 1);
            return NoError;
        }
    }
    return APIERR_NOTFOUND;
}

GSErrCode LibPartRegister(API_LibPart* part)
{
    if (!part || !part->location || part->location->IsEmpty()) return APIERR_BADPARS;
    HostLibraryPart registered;
    registered.typeID = part->typeID;
    registered.path = part->location->ToPath().ToUtf8();
    // Either kind of slash separates, and the last one counts: "lib/door.gsm" gives "door.gsm".
    // Without a slash the whole path is the file name.
    const size_t slash = registered.path.find_last_of("\\/");
    registered.fileName = slash == std::string::npos ? registered.path : registered.path.substr(slash + 1);
    registered.documentName = registered.fileName;
    P().libraryParts.push_back(registered);
    P().registeredFiles.push_back(registered.path);
    // The size after the push is the number LibPartGet expects. Registering a path again adds a
    // second part, while LibPartSearch goes on finding the first.
    part->index = static_cast<int32_t>(P().libraryParts.size());
    return NoError;
}

GSErrCode LibPartAddSection(const API_LibPartSection* section, GSConstHandle data)
{
    if (!section || !data) return APIERR_BADPARS;
    LibraryPartSection added;
    added.type = section->sectType;
    added.subIdent = section->subIdent;
    const int32_t size = BMGetHandleSize(data);
    // Copies the bytes, so the section does not depend on the caller's handle afterwards.
    added.data.assign(*data, *data + size);
    // A part being built gets the section too.
    LibPartBuilder::Get().AddSection(added);
    // Moved from last, because the builder above still needs the section with its data.
    P().addedSections.push_back(std::move(added));
    return NoError;
}

GSErrCode LibPartGetParams(int32_t libInd, double* a, double* b, int32_t* count, GSHandle* params)
{
    if (!count || !params) return APIERR_BADPARS;
    *params = nullptr;
    *count = 0;
    const HostLibraryPart* found = At(P().libraryParts, libInd);
    if (!found) return APIERR_BADINDEX;
    if (a) *a = found->a;
    if (b) *b = found->b;
    *params = HandleOf(found->parameters);
    // The count is set only after this check, so a failure leaves it at 0.
    if (!*params) return APIERR_GENERAL;
    *count = static_cast<int32_t>(found->parameters.size());
    return NoError;
}

template <typename Record>
std::vector<Record> RecordsOf(GSConstHandle handle)
{
    // The reverse of HandleOf; bytes that do not make up a whole record at the end are left out.
    const size_t count = static_cast<size_t>(BMGetHandleSize(handle)) / sizeof(Record);
    const auto* records = handle ? reinterpret_cast<const Record*>(*handle) : nullptr;
    return records ? std::vector<Record>(records, records + count) : std::vector<Record>{};
}

GSErrCode ElementChange(API_Element* element, const API_Element*, const API_ElementMemo* memo, uint64_t memoMask, bool)
{
    if (!element) return APIERR_BADPARS;
    // The const comes from FindElement alone; the project itself is not const, so writing to the
    // element is allowed.
    HostElement* found = const_cast<HostElement*>(P().FindElement(element->header.guid));
    if (!found) return APIERR_BADINDEX;
    // Replaces the whole parameter list rather than merging it. The other fields of the passed
    // element are not taken over; its GUID only finds the target.
    if ((memoMask & APIMemoMask_AddParsOnly) && memo && memo->params)
        found->parameters = RecordsOf<API_AddParType>(memo->params);
    // Noted even when no parameters came along, once per call, so an element can be listed
    // repeatedly.
    P().changedElements.push_back(found->record.header.guid);
    return NoError;
}

GSErrCode ElementChangeDefaults(API_Element* element, API_ElementMemo* memo, const API_Element* mask)
{
    if (!element || !mask) return APIERR_BADPARS;
    API_Element& stored = P().objectDefault;
    // A non-zero field in the mask means that the element's value is taken, even if that value is
    // 0. A mask with only xRatio set leaves the other three defaults alone.
    if (mask->libInd) stored.libInd = element->libInd;
    if (mask->xRatio != 0) stored.xRatio = element->xRatio;
    if (mask->yRatio != 0) stored.yRatio = element->yRatio;
    if (mask->objectValue) stored.objectValue = element->objectValue;
    // The mask has no say here: passing parameters is enough to replace the default ones.
    if (memo && memo->params) P().objectDefaultParameters = RecordsOf<API_AddParType>(memo->params);
    return NoError;
}

}  // namespace

HostProject& HostProject::Get()
{
    static HostProject project;
    return project;
}

const HostModelFunctions& HostProject::Functions()
{
    // Filled once, on the first call. The entries are plain function pointers that reach the
    // project through P(), so the table stays valid after Clear().
    static const HostModelFunctions functions = [] {
        HostModelFunctions f;
        f.selectionGet = &SelectionGet;
        f.elementGet = &ElementGet;
        f.elementGetMemo = &ElementGetMemo;
        f.elementTypeName = &ElementTypeNameOf;
        f.elementGet3DInfo = &Get3DInfo;
        f.get3DComponent = &Get3DComponent;
        f.decomposePgon = &DecomposePgon;
        f.textureCoord = &TextureCoord;
        f.attributeGet = &AttributeGet;
        f.attributeGetNum = &AttributeGetNum;
        f.attributeSearch = &AttributeSearch;
        f.attributeCreate = &AttributeCreate;
        f.attributeModify = &AttributeModify;
        f.libPartGet = &LibPartGet;
        f.libPartSearch = &LibPartSearch;
        f.libPartRegister = &LibPartRegister;
        f.libPartAddSection = &LibPartAddSection;
        f.libPartGetParams = &LibPartGetParams;
        f.disposeMemo = &DisposeMemo;
        f.elementChange = &ElementChange;
        f.elementChangeDefaults = &ElementChangeDefaults;
        f.elementGetDefaults = &ObjectToolDefaults;
        f.elementGetList = &PlacedElementList;
        f.callUndoableCommand = &RunUndoableCommand;
        return f;
    }();
    return functions;
}

bool HostProject::AnswersInterfaceCode(uint32_t code)
{
    // Names the same codes as the branches of OnInterface; the two have to be kept in step.
    return code == APIEnv_GetStorySettingsID || code == APIEnv_GetLibrariesID || code == APIEnv_SetLibrariesID ||
           code == APIAny_OpenParametersID || code == APIAny_GetActParametersID || code == APIAny_ChangeAParameterID ||
           code == APIAny_CloseParametersID || code == APIEnv_SetToolBoxModeID;
}

GSErrCode HostProject::OnInterface(uint32_t code, void* par1, void* par2)
{
    // Handled before the check of par1, because closing needs no argument.
    if (code == APIAny_CloseParametersID) {
        if (!parametersOpen) return APIERR_GENERAL;
        parametersOpen = false;
        // The working copy is thrown away without being written to the element; parameters reach
        // an element through ElementChange.
        openParameters.clear();
        return NoError;
    }
    if (!par1) return APIERR_BADPARS;
    // The code alone tells what par1 points to, here and in the branches below, so each cast must
    // fit its code.
    if (code == APIEnv_SetToolBoxModeID) return SwitchToolbox(*static_cast<const API_ToolBoxItem*>(par1));
    if (code == APIAny_OpenParametersID) {
        const auto* owner = static_cast<const API_ParamOwnerType*>(par1);
        const HostElement* element = FindElement(owner->guid);
        // One set of parameters can be open at a time; a second open fails until the first is
        // closed.
        if (parametersOpen || !element) return APIERR_GENERAL;
        parametersOpen = true;
        parametersOwner = owner->guid;
        // A copy, so the changes made while it is open do not show in the element.
        openParameters = element->parameters;
        return NoError;
    }
    if (code == APIAny_GetActParametersID) {
        if (!parametersOpen) return APIERR_GENERAL;
        auto* request = static_cast<API_GetParamsType*>(par1);
        request->params = HandleOf(openParameters);
        request->count = static_cast<int32_t>(openParameters.size());
        return request->params ? NoError : APIERR_GENERAL;
    }
    if (code == APIAny_ChangeAParameterID) {
        if (!parametersOpen || refuseParameterChange) return APIERR_GENERAL;
        const auto* change = static_cast<const API_ChangeParamType*>(par1);
        for (API_AddParType& parameter : openParameters) {
            // Compares at most the whole name field, which therefore need not be terminated. The
            // first parameter of that name is changed.
            if (std::strncmp(parameter.name, change->name, sizeof parameter.name) != 0) continue;
            // A text pointer, even to an empty text, selects the string value; without one the
            // real value is set.
            if (change->uStrValue)
                CopyUnits(parameter.value_uStr, std::size(parameter.value_uStr), change->uStrValue);
            else
                parameter.value_real = change->realValue;
            return NoError;
        }
        return APIERR_BADNAME;
    }
    if (code == APIEnv_GetStorySettingsID) {
        auto* info = static_cast<API_StoryInfo*>(par1);
        if (storeys.empty()) return APIERR_GENERAL;
        info->firstStory = firstStory;
        // The last storey is included: a first storey of -1 and four storeys give 2.
        info->lastStory = static_cast<int16_t>(firstStory + static_cast<int16_t>(storeys.size()) - 1);
        info->data = HandleOf(storeys);
        return info->data ? NoError : APIERR_GENERAL;
    }
    if (code == APIEnv_GetLibrariesID) {
        *static_cast<std::vector<API_LibraryInfo>*>(par1) = libraries;
        // The second argument is optional; without it only the library list is returned.
        if (par2) *static_cast<int32_t*>(par2) = embeddedLibrary;
        return NoError;
    }
    if (code == APIEnv_SetLibrariesID) {
        libraries = *static_cast<const std::vector<API_LibraryInfo>*>(par1);
        return NoError;
    }
    return APIERR_MISSINGFUNC;
}

// Assigns over the one instance in place, so references from Get() stay valid while the lists, the
// open parameters and the picked body return to their defaults.
void HostProject::Clear() { *this = HostProject{}; }

const HostElement* HostProject::FindElement(const API_Guid& guid) const
{
    for (const HostElement& element : elements)
        if (element.record.header.guid == guid) return &element;
    return nullptr;
}

HostAttribute* HostProject::FindAttribute(int16_t typeID, int16_t index)
{
    for (HostAttribute& attribute : attributes)
        if (attribute.header.typeID == typeID && attribute.header.index == index) return &attribute;
    return nullptr;
}

void AddBoxBody(HostElement& element, const API_Coord3D& min, const API_Coord3D& max, int32_t material)
{
    HostBody body;
    body.iMaterial = material;
    // The bits of i choose between min and max: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5,
    // binary 101, is (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        body.vertices.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    // Faces as corner lists seen from outside (counter-clockwise), with their normals.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // In the order of the faces above, since one loop index serves both tables.
    const API_Coord3D normals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        HostBody::Polygon pgon;
        // Taken before the four edges are added and lpedg after them: the first face covers 1 to
        // 4, the second 5 to 8.
        pgon.fpedg = static_cast<int32_t>(body.pedges.size()) + 1;
        for (int k = 0; k < 4; ++k) {
            // Corner numbers are raised by 1 to count from 1, and the remainder joins the last
            // corner to the first: face 0 ends with the edge from 2 to 1.
            const int32_t from = faces[f][k] + 1, to = faces[f][(k + 1) % 4] + 1;
            int32_t signedEdge = 0;
            // Neighbouring faces share one stored edge and run along it in opposite directions.
            // Face 0 stores 1 to 3 as edge 1; face 4 needs 3 to 1 and so refers to it as -1.
            for (size_t e = 0; e < body.edges.size() && !signedEdge; ++e) {
                if (body.edges[e].vert1 == from && body.edges[e].vert2 == to) signedEdge = static_cast<int32_t>(e) + 1;
                if (body.edges[e].vert1 == to && body.edges[e].vert2 == from) signedEdge = -static_cast<int32_t>(e) - 1;
            }
            if (!signedEdge) {
                body.edges.push_back({from, to, 0});
                signedEdge = static_cast<int32_t>(body.edges.size());
            }
            body.pedges.push_back(signedEdge);
        }
        pgon.lpedg = static_cast<int32_t>(body.pedges.size());
        body.vectors.push_back(normals[f]);
        pgon.ivect = static_cast<int32_t>(body.vectors.size());
        body.polygons.push_back(pgon);
    }
    // Growing the list can move the element's earlier bodies, so a body picked before this must be
    // picked again.
    element.bodies.push_back(std::move(body));
}

namespace {
// Serves both lookups below, so names and types must each occur once for them to undo one another.
const struct {
    int32_t type;
    const char* name;
} kElementTypes[] = {{API_WallID, "wall"}, {API_ColumnID, "column"}, {API_BeamID, "beam"}, {API_ObjectID, "object"},
                     {API_LampID, "lamp"}, {API_SlabID, "slab"},     {API_RoofID, "roof"}, {API_MeshID, "mesh"}};
}  // namespace

// The match is exact and case-sensitive; 0 stands for an unknown name.
int16_t ElementTypeFromName(const std::string& name)
{
    for (const auto& entry : kElementTypes)
        if (name == entry.name) return static_cast<int16_t>(entry.type);
    return 0;
}

// Gives an empty string for a type outside the table.
std::string ElementTypeName(int16_t typeID)
{
    for (const auto& entry : kElementTypes)
        if (typeID == entry.type) return entry.name;
    return {};
}

}  // namespace host
