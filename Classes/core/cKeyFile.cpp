/*
 * Reads a packet key and a scramble word from a JSON resource, keeps them in one shared object and
 * passes the key to the cipher. Loading runs from file to text to JSON to checked values, and the
 * members change only once both values have parsed. The getters load on demand, so an explicit
 * load at start-up is optional for them.
 */
#include "Classes/core/cKeyFile.h"

#include "Classes/core/cCustomEncrypt.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <json/json.h>

#include <cstring>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// May leave out partly written when it fails on a bad digit, so callers pass a scratch buffer.
// Each pair of digits gives one byte, high half first: "a7" gives 10 << 4 | 7 = 167.
bool parseKey(const std::string& hex, unsigned char* out) {
    if (hex.size() != cKeyFile::PACKET_KEY_SIZE * 2) return false;
    for (size_t i = 0; i < cKeyFile::PACKET_KEY_SIZE; ++i) {
        int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

bool parseWord(const std::string& text, uint32_t& out) {
    // At most 8 digits may follow the prefix, so the shifts below never push a set bit out of 32
    // bits. "0x1F" gives 1, then 1 << 4 | 15 = 31.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    uint32_t v = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        int d = hexValue(text[i]);
        if (d < 0) return false;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

// Separate bits, so that one mask can remember which kinds were already logged.
enum { FAIL_MISSING = 1, FAIL_JSON = 2, FAIL_KEY = 4, FAIL_WORD = 8 };

} // namespace

cKeyFile* cKeyFile::sharedKeyFile() {
    static cKeyFile instance;
    return &instance;
}

void cKeyFile::diagnose(int kind, const char* what) {
    // Each kind is logged once until clear(), which keeps repeated load attempts from flooding the
    // log.
    if (m_reported & static_cast<unsigned>(kind)) return;
    m_reported |= static_cast<unsigned>(kind);
    eng::log("key file: %s", what);
}

bool cKeyFile::load(const std::string& name) {
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(name);
    std::string text = full.empty() ? std::string() : fu->getStringFromFile(full);
    if (text.empty()) {
        diagnose(FAIL_MISSING, "keys.json not found among the app's resources; no keys loaded");
        return false;
    }
    return loadFromText(text);
}

bool cKeyFile::loadFromText(const std::string& text) {
    Json::Value root;
    if (!eng::parseJsonLogged(text, root, "the key file") || !root.isObject()) {
        diagnose(FAIL_JSON, "the key file is not a JSON object");
        return false;
    }
    const Json::Value& key = jr::field(root, "packet_key");
    const Json::Value& word = jr::field(root, "scramble_word");
    // Parsed into locals first: a failure in either value leaves the keys of an earlier load
    // untouched.
    unsigned char parsedKey[PACKET_KEY_SIZE];
    uint32_t parsedWord = 0;
    if (!key.isString() || !parseKey(jr::textOf(key), parsedKey)) {
        diagnose(FAIL_KEY, "\"packet_key\" is not 1024 hex digits");
        return false;
    }
    if (!word.isString() || !parseWord(jr::textOf(word), parsedWord)) {
        diagnose(FAIL_WORD, "\"scramble_word\" is not a hex text \"0x\" with 1 to 8 digits");
        return false;
    }
    std::memcpy(m_packetKey, parsedKey, PACKET_KEY_SIZE);
    m_scrambleWord = parsedWord;
    m_loaded = true;
    // The cipher holds its own copy of the table; hand it over so one load at start-up
    // configures every request and reply.
    cCustomEncrypt::setKeyTable(m_packetKey, PACKET_KEY_SIZE);
    return true;
}

void cKeyFile::ensureLoaded() {
    // A failed load leaves m_loaded unset, so the next getter call tries again.
    if (!m_loaded) load();
}

// Points into the shared object, so a later load or clear() changes the bytes the caller sees.
const unsigned char* cKeyFile::getPacketKey() {
    ensureLoaded();
    return m_packetKey;
}

uint32_t cKeyFile::getScrambleWord() {
    ensureLoaded();
    return m_scrambleWord;
}

void cKeyFile::clear() {
    std::memset(m_packetKey, 0, PACKET_KEY_SIZE);
    m_scrambleWord = 0;
    m_loaded = false;
    // Lets failures after a clear be logged afresh.
    m_reported = 0;
}
