#pragma once
// The device settings ("setting.json" in the storage root). Only the patch switch is here so
// far; the record, its file and the other accessors grow with their own work.
class cSetting {
public:
    // True when the patch switch is 4096: the string lookups use only the packaged table and the
    // file entries of the patch list are ignored.
    bool IsPatchoff() const { return m_patchoff == 4096; }
    // The "patchoff" member as read from the settings file (it is never written back).
    void SetPatchSwitch(int value) { m_patchoff = value; }
    int GetPatchSwitch() const { return m_patchoff; }

private:
    int m_patchoff = 0;
};

extern cSetting g_Setting;
