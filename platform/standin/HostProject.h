// The stand-in host's project: elements with their 3D models, memos and library parts,
// the project's attributes, storeys and libraries, and the selection. Tests and the host
// program fill it (directly or from a project description); the model part of the
// function table answers from it. Like the host's own, it is used on the UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostRecords.h"
#include "platform/host/ModelCommands.h"
#include "platform/standin/LibraryPartFile.h"

struct HostModelFunctions;

namespace host {

struct HostBody {
    struct Edge {
        int32_t vert1 = 0, vert2 = 0;  // 1-based vertex numbers
        int32_t status = 0;
    };
    struct Polygon {
        int32_t status = 0;
        int32_t fpedg = 0, lpedg = 0;  // 1-based polygon-edge range
        int32_t iumat = 0;             // 0: the body's default material
        int32_t ivect = 0;             // signed 1-based vector index
        // The answer of the polygon decomposition: sub-polygons of 1-based vertex numbers.
        std::vector<std::vector<int32_t>> decomposition;
    };

    std::vector<API_Coord3D> vertices;
    std::vector<Edge> edges;
    std::vector<int32_t> pedges;  // signed 1-based edge indexes
    std::vector<API_Coord3D> vectors;
    std::vector<Polygon> polygons;
    int32_t iMaterial = 0;  // 1-based index into the project's 3D materials
    TRANMAT tranmat;
};

struct HostElement {
    API_Element record;    // the header's GUID identifies the element
    std::string typeName;  // the host's name of the element type; empty: none
    std::vector<HostBody> bodies;
    std::vector<API_AddParType> parameters;  // the memo's parameter list
};

// A project attribute: its record, and the texts that a record does not hold whole.
struct HostAttribute : API_AttributeRecord {
    HostAttribute() = default;
    // Lets callers add plain records, whose name is the record's own.
    HostAttribute(const API_AttributeRecord& record) : API_AttributeRecord(record) {}
    std::string fullName;     // UTF-8; when set, the name (the record keeps its first bytes)
    std::string description;  // pens, UTF-8
};

struct HostLibraryPart {
    int32_t typeID = APILib_ObjectID;
    std::string documentName, fileName;
    std::string path;  // the part's file, a program path
    double a = 1, b = 1;
    std::vector<API_AddParType> parameters;  // the defaults
};

class HostProject {
public:
    static HostProject& Get();
    // The model part of the function table, answered from Get().
    static const HostModelFunctions& Functions();
    // Whether the project answers that ACAPI_Interface code, and the answer.
    static bool AnswersInterfaceCode(uint32_t code);
    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

    void Clear();

    std::vector<HostElement> elements;
    std::vector<API_Guid> selection;
    std::vector<API_UMaterial> materials3D;     // 3D materials, index = position + 1
    std::vector<HostAttribute> attributes;      // pens, fills and materials, by type and index
    std::vector<HostLibraryPart> libraryParts;  // library-part index = position + 1
    std::vector<API_LibraryInfo> libraries;
    int32_t embeddedLibrary = -1;
    int16_t firstStory = 0;
    std::vector<API_StoryType> storeys;

    // What the add-on did to the project.
    std::vector<std::string> registeredFiles;  // paths of registered library files
    std::vector<LibraryPartSection> addedSections;

    // The object tool's default, as the add-on last set it.
    API_Element objectDefault;
    std::vector<API_AddParType> objectDefaultParameters;
    // The parameter list open for editing ('OPAR' to 'CPAR').
    bool parametersOpen = false;
    API_Guid parametersOwner;
    std::vector<API_AddParType> openParameters;

    // The toolbox's active tool, as the add-on last switched it ('STBX'); 0: none yet.
    int32_t activeToolType = 0;
    std::vector<API_ToolBoxItem> toolboxSwitches;
    // The titles of the undoable commands the add-on ran, oldest first.
    std::vector<std::string> undoableCommands;
    // The placed elements whose record or parameters the add-on changed, in change order;
    // the host evaluates each of them again.
    std::vector<API_Guid> changedElements;

    // Failure injection for tests.
    bool refuseMemo = false;
    bool refuseParameterChange = false;
    bool refuseObjectDefaults = false;
    bool refuseToolboxSwitch = false;
    bool refuseElementList = false;

    // Host records answered by the functions.
    const HostElement* FindElement(const API_Guid& guid) const;
    HostAttribute* FindAttribute(int16_t typeID, int16_t index);

    // The body the last body query selected; later component queries count within it.
    const HostBody* currentBody = nullptr;
};

// Appends a body holding the axis-aligned box min..max: 8 vertices, 12 edges, 6 outward
// quadrilaterals, with the 1-based 3D material.
void AddBoxBody(HostElement& element, const API_Coord3D& min, const API_Coord3D& max, int32_t material);

// Host element types by name ("wall", "object", ...) and back; 0 and "" when unknown.
int16_t ElementTypeFromName(const std::string& name);
std::string ElementTypeName(int16_t typeID);

}  // namespace host
