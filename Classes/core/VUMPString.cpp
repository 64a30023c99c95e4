#include "Classes/core/VUMPString.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>

VUMPString::Table VUMPString::m_v_strData;
int VUMPString::m_Size = 0;
VUMPString::Table VUMPString::m_v_strFixed;
int VUMPString::m_FixedSize = 0;
VUMPString::Table VUMPString::m_v_strUpdate;
VUMPString::Table VUMPString::m_v_strDailyMission;
VUMPString::Table VUMPString::m_v_strTutorial;
VUMPString::Table VUMPString::m_v_strPet;
VUMPString::Table VUMPString::m_v_strMission;

namespace {

void loadSide(const char* file, VUMPString::Table& table) {
    if (!table.empty()) return;
    std::string name;
    g_Config.getFilenameFromGamedata(file, name);
    VUMPString::LoadByPatchData(name.c_str(), table);
}

// The entries of the file at a full path appended to table; false when it cannot be read.
bool readTableAt(const std::string& fullPath, VUMPString::Table& table) {
    unsigned long size = 0;
    unsigned char* data = eng::FileUtils::getInstance()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data) return false;
    VUMPString::Parse(data, size, table);
    delete[] data;
    return true;
}

// Rows of the packaged table that hold a text where the stored one holds none.
size_t textsLacking(const VUMPString::Table& stored, const VUMPString::Table& packaged) {
    size_t lacking = 0;
    for (size_t i = 0; i < packaged.size(); ++i)
        if (!packaged[i].empty() && (i >= stored.size() || stored[i].empty())) ++lacking;
    return lacking;
}

} // namespace

void VUMPString::Parse(const unsigned char* data, size_t size, Table& table) {
    if (!data || size == 0) return;
    const unsigned char* q = static_cast<const unsigned char*>(std::memchr(data, '"', size));
    if (!q) return;
    size_t start = static_cast<size_t>(q - data) + 1;
    for (size_t p = start; p + 1 < size; ++p) {
        if (data[p] != '\r' || data[p + 1] != '\n') continue;
        if (p > 0 && data[p - 1] == '"' && p - 1 >= start) {
            // The text runs from start to the byte before the closing quote, cut at a zero byte.
            size_t len = p - 1 - start;
            const void* zero = std::memchr(data + start, 0, len);
            if (zero) len = static_cast<size_t>(static_cast<const unsigned char*>(zero) - (data + start));
            table.emplace_back(reinterpret_cast<const char*>(data + start), len);
        } else {
            table.emplace_back();
        }
        start = p + 3;
        ++p;   // past the LF; the loop steps past the next byte
    }
}

void VUMPString::Load(const char* path, Table& table) {
    if (!path) return;
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) return;
    unsigned long size = 0;
    unsigned char* data = fu->getFileData(full.c_str(), "rb", &size);
    if (!data) return;
    Parse(data, size, table);
    delete[] data;
}

void VUMPString::LoadFixed(const char* path, Table& table) {
    if (!path) return;
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    const std::string full = fu->fullPathForFilename(path);
    if (full.empty()) return;
    Table found;
    if (!readTableAt(full, found)) return;
    if (fu->isInWritableRoot(full)) {
        // Every text is asked for by its row: a stored table with rows missing, added or emptied
        // would show other texts, or none, on every launch while it stays.
        Table packaged;
        const std::string packagedPath = fu->packagedPathFor(path);
        const bool known = !packagedPath.empty() && readTableAt(packagedPath, packaged) && !packaged.empty();
        const size_t lacking = known ? textsLacking(found, packaged) : 0;
        if (known && (found.size() != packaged.size() || lacking > 0)) {
            // Said once: the packaged rows it gives are kept for the process.
            eng::log("[text] %s: the stored table has %zu rows and lacks %zu texts of the packaged one's %zu rows;"
                     " the packaged one is used",
                     path, found.size(), lacking, packaged.size());
            found.swap(packaged);
        }
    }
    for (std::string& text : found) table.push_back(std::move(text));
}

void VUMPString::LoadByPatchData(const char* name, Table& table) {
    if (!name) return;
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(name, "rb", &size);
    if (!data) return;
    Parse(data, size, table);
    delete[] data;
}

const char* VUMPString::entry(const Table& t, int n, const char* table) {
    const char* text = n < 0 || static_cast<size_t>(n) >= t.size() ? "" : t[static_cast<size_t>(n)].c_str();
    if (!*text && table) cTextFormat::report("empty", nameOf(table, n));
    return text;
}

const char* VUMPString::Get(int n) {
    if (!g_Setting.IsPatchoff()) {
        if (m_v_strData.empty()) {
            std::string name;
            g_Config.getFilenameFromGamedata("string.csv", name);
            LoadByPatchData(name.c_str(), m_v_strData);
            m_Size = static_cast<int>(m_v_strData.size());
        }
        if (n >= 0 && n < m_Size && !m_v_strData[static_cast<size_t>(n)].empty())
            return m_v_strData[static_cast<size_t>(n)].c_str();
    }
    const char* text = GetFixedString(n);
    if (!*text) cTextFormat::report("empty", nameOf("UI", n));
    return text;
}

const char* VUMPString::GetFixedString(int n) {
    if (m_v_strFixed.empty()) {
        std::string path = g_Config.getLocalizeString() + "string.csv";
        LoadFixed(path.c_str(), m_v_strFixed);
        m_FixedSize = static_cast<int>(m_v_strFixed.size());
    }
    if (n < 0 || n >= m_FixedSize) return "";
    return m_v_strFixed[static_cast<size_t>(n)].c_str();
}

const char* VUMPString::GetUpdateString(int n) {
    loadSide("s_gameupdate.txt", m_v_strUpdate);
    return entry(m_v_strUpdate, n, nullptr);
}

const char* VUMPString::GetDailyMissionString(int n) {
    loadSide("s_dailymission.txt", m_v_strDailyMission);
    return entry(m_v_strDailyMission, n, "daily mission");
}

int VUMPString::GetDailyMissionSize() {
    loadSide("s_dailymission.txt", m_v_strDailyMission);
    return static_cast<int>(m_v_strDailyMission.size());
}

const char* VUMPString::GetTutorialString(int n) {
    loadSide("s_tutorial.txt", m_v_strTutorial);
    return entry(m_v_strTutorial, n, "tutorial");
}

const char* VUMPString::GetPetString(int n) {
    loadSide("s_petstring.txt", m_v_strPet);
    return entry(m_v_strPet, n, "pet");
}

const char* VUMPString::GetMissionString(int n) {
    loadSide("s_mission.txt", m_v_strMission);
    return entry(m_v_strMission, n, "mission");
}

void VUMPString::ResetForTest() {
    m_v_strData.clear();
    m_Size = 0;
    m_v_strFixed.clear();
    m_FixedSize = 0;
    m_v_strUpdate.clear();
    m_v_strDailyMission.clear();
    m_v_strTutorial.clear();
    m_v_strPet.clear();
    m_v_strMission.clear();
}
