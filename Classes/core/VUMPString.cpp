#include "Classes/core/VUMPString.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>
#include <vector>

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

// The bytes of the file at a full path; false when it cannot be read.
bool readBytesAt(const std::string& fullPath, std::vector<unsigned char>& bytes) {
    unsigned long size = 0;
    unsigned char* data = eng::FileUtils::getInstance()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data) return false;
    bytes.assign(data, data + size);
    delete[] data;
    return true;
}

// The entries of the file at a full path appended to table; false when it cannot be read.
bool readTableAt(const std::string& fullPath, VUMPString::Table& table) {
    std::vector<unsigned char> bytes;
    if (!readBytesAt(fullPath, bytes)) return false;
    VUMPString::Parse(bytes.data(), bytes.size(), table);
    return true;
}

// The table parser; cut, when given, gets one flag a row: whether a zero byte ended its text early.
void parseRows(const unsigned char* data, size_t size, VUMPString::Table& table, std::vector<bool>* cut) {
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
            if (cut) cut->push_back(zero != nullptr);
        } else {
            table.emplace_back();
            if (cut) cut->push_back(false);
        }
        start = p + 3;
        ++p;   // past the LF; the loop steps past the next byte
    }
}

// Nothing a player could read: only spaces, tabs, no-break or ideographic spaces.
bool isBlank(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') ++i;
        else if (text.compare(i, 2, "\xC2\xA0") == 0) i += 2;
        else if (text.compare(i, 3, "\xE3\x80\x80") == 0) i += 3;
        else return false;
    }
    return true;
}

// Whether a row reads as two cells of a spreadsheet's export: a quote, a comma and a quote
// (blanks around the comma allowed) inside what the parser takes as one text.
bool hasSecondColumn(const std::string& text) {
    for (size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
        size_t i = q + 1;
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size() || text[i] != ',') continue;
        ++i;
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == '"') return true;
    }
    return false;
}

} // namespace

void VUMPString::Parse(const unsigned char* data, size_t size, Table& table) { parseRows(data, size, table, nullptr); }

VUMPString::Shortfall VUMPString::CheckStored(const unsigned char* data, size_t size, const Table& packaged,
                                              Table& stored) {
    std::vector<bool> cut;
    parseRows(data, size, stored, &cut);
    Shortfall s;
    s.rows = stored.size();
    for (size_t i = 0; i < packaged.size(); ++i) {
        if (packaged[i].empty()) continue;
        if (i >= stored.size() || stored[i].empty()) ++s.lacking;
        else if (cut[i]) ++s.cut;
        else if (isBlank(stored[i]) && !isBlank(packaged[i])) ++s.blank;
        else if (hasSecondColumn(stored[i]) && !hasSecondColumn(packaged[i])) ++s.columns;
    }
    s.whole = s.rows == packaged.size() && s.lacking + s.cut + s.blank + s.columns == 0;
    return s;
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
    std::vector<unsigned char> bytes;
    if (!readBytesAt(full, bytes)) return;
    Table found;
    Table packaged;
    const std::string packagedPath = fu->isInWritableRoot(full) ? fu->packagedPathFor(path) : std::string();
    if (!packagedPath.empty() && readTableAt(packagedPath, packaged) && !packaged.empty()) {
        // Every text is asked for by its row: a stored table with rows missing, added, emptied,
        // blanked, cut short or run into a second column would show other texts, part of one or
        // none ("Co" for a whole question) on every launch while it stays.
        const Shortfall s = CheckStored(bytes.data(), bytes.size(), packaged, found);
        if (!s.whole) {
            // Said once: the packaged rows it gives are kept for the process.
            eng::log("[text] %s: the stored table has %zu rows and lacks %zu texts of the packaged one's %zu rows,"
                     " cuts %zu at a zero byte, leaves %zu blank and runs %zu into a second column;"
                     " the packaged one is used",
                     path, s.rows, s.lacking, packaged.size(), s.cut, s.blank, s.columns);
            found.swap(packaged);
        }
    } else {
        Parse(bytes.data(), bytes.size(), found);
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
