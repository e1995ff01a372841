// The unit scale and up axis that the built-in loader reports for a model file: what the
// file states (as the model-import library hands it over), else what its format defines,
// else the presets of the loader table.
#pragma once

#include <cstdint>
#include <string>

struct aiMetadata;

// Writes the scale (metres per file unit) and the orientation (the orient value of
// t3d::CoordConversion: 0 Z up, 1 Y up, 2 X up, 3 to 5 their negative axes) through the two
// pointers; each is left alone where neither the file nor its format fixes it. extension
// is upper case; metadata is the imported scene's, or null.
void ReportModelFileUnits(const std::string& extension, const aiMetadata* metadata, double* scale,
                          int16_t* orientation);
