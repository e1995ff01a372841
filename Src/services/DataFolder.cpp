// The add-on's data folder.
#include "Src/services/DataFolder.h"

#include "foundation/KnownFolders.h"
#include "foundation/Paths.h"

// Joins the path afresh on every call and caches nothing.
std::string GetDataFolder()
{
    return tutil::JoinPath(tutil::DocumentsFolder(), "Tessaline");
}
