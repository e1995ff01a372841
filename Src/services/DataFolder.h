// The add-on's data folder: the user's Documents folder joined with "Tessaline".
#pragma once

#include <string>

// Does not create the folder.
std::string GetDataFolder();
