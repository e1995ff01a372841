// The preferences file "Tessaline.<host tag>.PREFS" in the data folder: the global
// state object in the text object format.
#pragma once

#include <string>

namespace plugin {

class Globals;

std::string PreferencesPath();
// False, leaving every value as it was, when the file is missing or unreadable.
bool ReadPreferences(Globals& globals);
// Logs, naming the file, each sub-folder rule that holds a ".." folder; the rule stays.
void ReportParentSteps(const Globals& globals);
// Writes a new file beside the old one and only then puts it in the old one's place, so
// a failed write leaves the old file as it was. False when the file was not replaced.
bool WritePreferences(Globals& globals);

}  // namespace plugin
