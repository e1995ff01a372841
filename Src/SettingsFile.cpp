// The settings file through a reflected record of its own. The record stays out of the
// class registry, so the numbering of the stored classes is untouched by it.
#include "Src/SettingsFile.h"

#include "Src/HostVersion.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "tclass/Class.h"
#include "tclass/MemberOffset.h"
#include "tclass/VarDress.h"

namespace plugin {

namespace {

// Wraps the plain Settings struct in a temporary reflected object, so that the text reader and
// writer of tclass::Class can handle it. Dress lists the stored names with their offsets, and Info
// ties that list to the class on first use. ReadSettings copies the values out of such a record,
// and WriteSettings copies them in before saving.
class SettingsRecord : public tclass::Class {
public:
    Settings values;

    const tclass::ClassInfo* GetClassInfo() const override { return &Info(); }

    static const tclass::ClassInfo& Info()
    {
        static tclass::ClassInfo record;
        // A local static runs this once, before the record is first returned. The Dress
        // constructor runs inside it and must not call Info, as re-entering a static's
        // initialisation is undefined.
        static const bool linked = [] {
            record.name = "TessalineSettings";
            tclass::ClassInfo::Register(record, {}, 0, new Dress, false);
            return true;
        }();
        (void)linked;
        return record;
    }

private:
    struct Dress : tclass::ClassDress {
        Dress();
    };
};

// Offsets count from the start of the record, not of Settings: with values at 8 and a member at 32
// inside it, the result is 40.
#define TSL_SETTING_OFFSET(member) (TCLASS_OFFSET(SettingsRecord, values) + offsetof(Settings, member))

SettingsRecord::Dress::Dress()
{
    name = "TessalineSettings";
    // A new setting needs a line here as well as its field, or it is neither loaded nor saved.
    AddStringVar("updateServerHost", TSL_SETTING_OFFSET(updateServerHost));
    AddStringVar("updateServerPath", TSL_SETTING_OFFSET(updateServerPath));
    AddStringVar("downloadPage", TSL_SETTING_OFFSET(downloadPage));
    AddStringVar("manualPage", TSL_SETTING_OFFSET(manualPage));
    AddStringVar("downloadServer", TSL_SETTING_OFFSET(downloadServer));
    AddStringVar("downloadPageName", TSL_SETTING_OFFSET(downloadPageName));
    AddStringVar("developmentFolder", TSL_SETTING_OFFSET(developmentFolder));
    AddStringVar("layoutSourceFolder", TSL_SETTING_OFFSET(layoutSourceFolder));
    AddStringVar("pixelTestFolder", TSL_SETTING_OFFSET(pixelTestFolder));
}

}  // namespace

std::string SettingsPath()
{
    return tutil::JoinPath(tutil::GetDataFolder(), std::string("Tessaline.") + ThisHostVersion().fileTag + ".SETTINGS");
}

Settings ReadSettings()
{
    SettingsRecord record;
    // The result is not tested: after a failed load the caller gets whatever the record then
    // holds.
    record.LoadText(SettingsPath());
    return record.values;
}

bool WriteSettings(const Settings& settings)
{
    if (!tutil::CreateFolderPath(tutil::GetDataFolder())) return false;
    SettingsRecord record;
    record.values = settings;
    return record.SaveText(SettingsPath());
}

}  // namespace plugin
