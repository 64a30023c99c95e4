/*
 * Reads the card-pair patterns from JSON into lists by level and picks one for a round. load()
 * uses the document take() supplies when it succeeds and otherwise parses the bytes itself; both
 * paths end in loadFromDocument(), which checks an entry completely before copying it into the
 * lists its difficulties name. Get() hands out pointers into those lists, so loading must come
 * first, and a later load invalidates pointers given out earlier.
 */
#include "Classes/cardZunk/CPQueMaker.h"

#include "Classes/cGameDataFile.h"
#include "games/cGameDataAhead.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// Returns the first rule broken, as text. Groups must run from 1 without a gap and have even
// counts: cells with two 1s and two 3s fail at v = 3, where kinds is still 1 instead of 2.
std::string CPQueMaker::checkPattern(const std::vector<int>& cells) {
    if (cells.size() != static_cast<size_t>(kCells)) return "the board is not 16 cells";
    int count[kMaxKinds + 1] = {0, 0, 0, 0, 0};
    for (int v : cells) {
        // Must come before the count, because v is the index into the five counters.
        if (v < 0 || v > kMaxKinds) return "a cell value is outside 0..4";
        ++count[v];
    }
    int kinds = 0;
    for (int v = 1; v <= kMaxKinds; ++v) {
        if (count[v] == 0) continue;
        if (kinds != v - 1) return "the groups do not run 1..kinds without gaps";
        if (count[v] % 2 != 0) return "a group has an odd number of cards";
        ++kinds;
    }
    if (kinds == 0) return "the board has no cards";
    return std::string();
}

void CPQueMaker::load() {
    for (auto& list : m_lists) list.clear();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) {
        eng::log("CPQueMaker: %s is missing; no patterns", kFile);
        return;
    }
    Json::Value root;
    if (!cGameDataAhead::take(kFile, bytes.get(), size, root)) {
        loadFromText(reinterpret_cast<const char*>(bytes.get()), size);
        return;
    }
    loadFromDocument(root);
    // The patterns have been copied into the lists by now, so the document can be let go.
    cGameDataAhead::release(root);
}

void CPQueMaker::loadFromText(const char* data, size_t size) {
    for (auto& list : m_lists) list.clear();
    Json::Value root;
    if (!eng::parseJsonLogged(data, size, root, kFile)) return;
    loadFromDocument(root);
}

void CPQueMaker::loadFromDocument(const Json::Value& root) {
    for (auto& list : m_lists) list.clear();
    if (!root.isObject() || !jr::field(root, "card").isArray()) {
        eng::log("CPQueMaker: %s has no \"card\" list; no patterns", kFile);
        return;
    }
    const Json::Value& cards = jr::field(root, "card");
    for (Json::ArrayIndex n = 0; n < cards.size(); ++n) {
        const Json::Value& entry = jr::at(cards, n);
        const char* fault = nullptr;
        // Declared out here because fault may point into its text until the entry is logged.
        std::string why;
        CPQue que;
        std::vector<int> lists;
        if (!entry.isObject() || !jr::field(entry, "Difficulty").isArray() || !jr::field(entry, "pattern").isArray()) {
            fault = "not an object with \"Difficulty\" and \"pattern\" lists";
        } else {
            for (const Json::Value& d : jr::field(entry, "Difficulty")) {
                if (!d.isInt()) { fault = "a difficulty is not an integer"; break; }
                const int level = jr::intOf(d);
                // Levels from 30 up fold into the special list: 21 and 35 both end in list 21,
                // while 25 refuses the whole entry.
                if (level < 0 || (level > kSpecialList && level < 30)) { fault = "a difficulty names no list"; break; }
                lists.push_back(level < 30 ? level : kSpecialList);
            }
            for (const Json::Value& v : jr::field(entry, "pattern")) {
                if (fault) break;
                if (!v.isInt()) { fault = "a cell value is not an integer"; break; }
                que.cells.push_back(jr::intOf(v));
            }
            if (!fault) {
                why = checkPattern(que.cells);
                if (!why.empty()) fault = why.c_str();
            }
        }
        if (fault) {
            eng::log("CPQueMaker: %s entry %u skipped: %s", kFile, n, fault);
            continue;
        }
        for (int v = 1; v <= kMaxKinds; ++v)
            for (int c : que.cells)
                if (c == v) { ++que.kinds; break; }
        que.match = jr::field(entry, "match").isInt() ? jr::intOf(jr::field(entry, "match")) : 0;
        for (int list : lists) m_lists[list].push_back(que);
    }
}

// Clamps first, so level 25 starts at list 20. With patterns only in lists 3 and 8, level 5 finds
// 3 going down and level 2 finds 3 going up.
const std::vector<CPQue>* CPQueMaker::listForLevel(int level) const {
    if (level < 0) level = 0;
    if (level >= kLevels) level = kLevels - 1;
    for (int l = level; l >= 0; --l)
        if (!m_lists[l].empty()) return &m_lists[l];
    for (int l = level + 1; l < kLevels; ++l)
        if (!m_lists[l].empty()) return &m_lists[l];
    return nullptr;
}

// An empty special list gives nullptr; it does not fall back to the level lists.
const CPQue* CPQueMaker::Get(int level, int special, int pick) const {
    const std::vector<CPQue>* list = special ? &m_lists[kSpecialList] : listForLevel(level);
    if (!list || list->empty()) return nullptr;
    if (special && pick == 2 && list->size() > 2) return &(*list)[2];
    return &(*list)[static_cast<size_t>(eng::Random::rand()) % list->size()];
}
