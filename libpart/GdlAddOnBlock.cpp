// The add-on call blocks.
#include "libpart/GdlAddOnBlock.h"

#include "libpart/GdlText.h"

namespace GdlScript {

namespace {

// Writes the GDL text that opens an add-on, sends it the script's context and closes the channel.
// Opening leaves its IF statement open, so each block function has to finish it with ENDIF, after
// an ELSE branch where there is one. The 2D and 3D blocks send the same values; the parameter
// block sends GLOB_MODPAR_NAME and no GLOB_CONTEXT.
const char* const kOutput3D =
    " OUTPUT channel,0,0,\"GLOB_CONTEXT\",0,\"GLOB_INTGUID\",\"\",\"GLOB_SCRIPT_TYPE\",GLOB_SCRIPT_TYPE,"
    "\"gsmFileName\",gsmFileName";
const char* const kOutputParameters =
    " OUTPUT channel,0,0,\"GLOB_INTGUID\",\"\",\"GLOB_SCRIPT_TYPE\",GLOB_SCRIPT_TYPE,\"gsmFileName\",gsmFileName,"
    "\"GLOB_MODPAR_NAME\",GLOB_MODPAR_NAME";

void Opening(std::string& text, const std::string& addOnName, const char* output, const std::string& pairList)
{
    Line(text, "channel = OPEN (\"" + addOnName + "\",\"nofile\", \"MODE = RO\")");
    Line(text, "IF channel>=0 THEN");
    Line(text, " REQUEST(\"Name_of_macro\", \"\", gsmFileName)");
    std::string statement = output;
    // The pair list is joined directly behind "Y", so it must begin with its own comma. An empty
    // list drops the GLOB_PARAMLIST marker as well.
    if (!pairList.empty()) statement += ",\"GLOB_PARAMLIST\",\"Y\"" + pairList;
    Line(text, statement);
    Line(text, " CLOSE channel");
}

}  // namespace

void AddOnBlock3D(std::string& text, const std::string& addOnName, const std::string& productName,
                  const std::string& warningText, const std::string& pairList, const std::string& fallback)
{
    Opening(text, addOnName, kOutput3D, pairList);
    Line(text, "ELSE");
    // Without a fallback the part shows the product name, with the warning 0.5 below it.
    if (!fallback.empty()) {
        text += fallback;
    } else {
        Line(text, " DEFINE STYLE \"aa\" \"New York\", 200, 1, 0");
        Line(text, " SET STYLE \"aa\"");
        Line(text, " TEXT 0.005, 0, \"" + productName + "\"");
        Line(text, " ADD 0,-0.5,0");
        Line(text, " TEXT 0.005, 0, \"" + warningText + "\"");
    }
    Line(text, "ENDIF");
}

void AddOnBlock2D(std::string& text, const std::string& addOnName, const std::string& pairList,
                  const std::string& fallback)
{
    Opening(text, addOnName, kOutput3D, pairList);
    Line(text, "ELSE");
    text += fallback;
    Line(text, "ENDIF");
}

void AddOnBlockParameters(std::string& text, const std::string& addOnName, const std::string& pairList,
                          const std::string& fallback)
{
    Opening(text, addOnName, kOutputParameters, pairList);
    // An empty fallback leaves out the ELSE branch, which the 2D block writes in either case.
    if (!fallback.empty()) {
        Line(text, "ELSE");
        text += fallback;
    }
    Line(text, "ENDIF");
}

}  // namespace GdlScript
