/*
 * Reads the word file into m_list and hands words out in rotation. load fetches the bytes and
 * loadFromData parses, filters and shuffles them; both leave a filled list alone. The manager owns
 * the words, so callers hold plain pointers that stay valid until destroy.
 */
#include "Classes/Typing/TPGameWordDataManager.h"

#include "Classes/Typing/TPGameWordData.h"
#include "Classes/cGameDataFile.h"
#include "Classes/data/cConfig.h"

#include "engine/base/Json.h"
#include "engine/platform/Random.h"
#include "engine/platform/Log.h"

#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

void TPGameWordDataManager::load() {
    if (!m_list.empty()) return;
    std::string path;
    cConfig::getFilenameFromGamedata(getPatternName(), path);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(path.c_str(), "rb", &size));
    if (!data) {
        eng::log("typing: %s is missing; no words this round", path.c_str());
        return;
    }
    loadFromData(reinterpret_cast<const char*>(data.get()), size);
}

size_t TPGameWordDataManager::loadFromData(const char* data, size_t size) {
    if (!m_list.empty()) return 0;
    Json::Value root;
    if (!eng::parseJsonLogged(data, size, root, getPatternName()) || !root.isObject()) {
        eng::log("typing: %s does not parse as an object; no words this round", getPatternName());
        return 0;
    }
    const Json::Value& pattern = jr::field(root, "pattern");
    if (pattern.isArray()) {
        m_list.reserve(pattern.size());
        for (Json::ArrayIndex i = 0; i < pattern.size(); ++i) {
            // whyUnplayable is a member, so the word is created before the check and deleted again
            // when refused.
            auto* word = new TPGameWordData();
            const std::string why = word->whyUnplayable(jr::at(pattern, i));
            if (!why.empty()) {
                eng::log("typing: word %u of %s left out: %s", i, getPatternName(), why.c_str());
                delete word;
                continue;
            }
            word->set(jr::at(pattern, i));
            m_list.push_back(word);
        }
    }
    if (m_list.empty()) eng::log("typing: %s holds no playable word", getPatternName());
    eng::Random::seedFromClock();
    eng::randomShuffle(m_list);
    return m_list.size();
}

TPGameWordData* TPGameWordDataManager::getRandomData(unsigned length) {
    if (m_list.empty()) return nullptr;
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        if ((*it)->getLength() != length) continue;
        TPGameWordData* word = *it;
        // The pointer was copied out first, because erase invalidates the iterator. With lengths
        // 3, 4, 3 in the list, a request for 3 takes the first and leaves 4, 3, 3, so the next
        // request gets the other one.
        m_list.erase(it);
        m_list.push_back(word);
        return word;
    }
    // The front word does not move here, so repeated requests for an absent length return the same
    // word until another request changes the front.
    return m_list.front();
}

// Pointers from getRandomData dangle after this, so no round may still hold one.
void TPGameWordDataManager::destroy() {
    for (TPGameWordData* w : m_list) delete w;
    m_list.clear();
}

// Filled by the first round that finds the archive and kept after; it relies on no other
// process-wide instance, so it needs no row in the ordered list of the core's globals.
TPGameWordDataManager gameWordDataMgr_;
