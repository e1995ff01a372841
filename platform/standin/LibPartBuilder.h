// The stand-in host's library-part builder: creates a part in a folder of part files,
// collects its sections in the order they arrive, builds the parameter section and the
// part's 2D drawing, and saves the part as a LibraryPartFile named after the record's
// document name. Tests switch failures on per section type, and for the create and the
// save, to see how the add-on handles a refusing host.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/host/LibPartInterface.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/PartDrawing2D.h"

namespace host {

class LibPartBuilder {
public:
    static LibPartBuilder& Get();
    static const HostLibPartFunctions& Functions();
    static bool AnswersInterfaceCode(uint32_t code);
    GSErrCode OnInterface(uint32_t code, void* par1, void* par2);

    void Reset();
    // Whether a part is being built; sections added through the model interface join it.
    bool Building() const { return building_; }
    void AddSection(const LibraryPartSection& section);

    // The file (a host path) a record names: its folder joined with the document name and
    // ".tlp"; empty for a name that is not one file name.
    static std::string PartPath(const API_LibPart& part);

    // What the add-on did.
    std::vector<int32_t> overwriteSwitches;  // every 'OWLP' value, in order
    std::vector<bool> overwriteAtCreate;     // the switch at each create call
    std::string lastSavedPath;
    LibraryPartFile current;  // the part being built or last saved
    API_LibPartDetails lastDetails;

    // Failure injection.
    std::set<uint32_t> refuseSectionTypes;  // begin, write and end of these fail
    bool refuseCreate = false;
    bool refuseSave = false;
    bool refuse2DDrawing = false;
    std::set<size_t> refuseElementCalls;  // element creations refused, counted from 0 per part

    // The line elements created into the drawing of the part being built.
    std::vector<DrawingLine> drawingLines;
    size_t elementCalls = 0;

    GSErrCode Search(const API_LibPart* part) const;
    GSErrCode Create(const API_LibPart* part);
    GSErrCode Begin(const API_LibPartSectionHeader* header);
    GSErrCode Write(int32_t size, const char* data);
    GSErrCode End();
    GSErrCode Add(const API_LibPartSectionHeader* header, GSConstHandle data);
    GSErrCode BuildParamSection(GSConstHandle records, double a, double b, GSHandle* section) const;
    GSErrCode SetUp2DDrawing();
    GSErrCode Get2DDrawing(GSHandle* drawing) const;
    static GSErrCode ElementDefaults(API_ElementRecord* element);
    GSErrCode CreateElement(const API_ElementRecord* element);
    // Points the record's location at the written file.
    GSErrCode Save(API_LibPart* part);

private:
    bool building_ = false;
    bool overwrite_ = false;
    bool drawingSetUp_ = false;
    bool sectionOpen_ = false;
    bool sectionRefused_ = false;
    LibraryPartSection open_;
};

}  // namespace host
