/*
 * Keeps a pool of arithmetic questions parsed from JSON and hands them out by combo count. load()
 * parses only while the pool is empty; get() then turns the count into a level through the level
 * table, picks a matching question and moves it to the back. Beside the pool stands a memory of
 * where the answer last stood, which MTQuestion::getKeys reads and updates while it lays out the
 * keys.
 */
#include "Classes/Math/MTQuesionGenerator.h"

#include "Classes/Math/MTQuestion.h"
#include "Classes/cGameDataFile.h"
#include "Classes/data/cSetting.h"

#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
constexpr int kGameType = 16;

struct functor_delete_object {
    template <class T>
    void operator()(T* p) const { delete p; }
};
} // namespace

void MTQuesionGenerator::load() {
    // The per-round memory is reset before the early return, so a round that finds the pool filled
    // still starts afresh.
    m_drawCount = 0;
    clearKeySeqIdx();
    if (!m_pool.empty()) return;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        cGameDataFile::sharedGameDataFile()->getFileData(getPatternFile(), "rb", &size));
    if (!data) {
        eng::log("math: %s is missing; no questions this round", getPatternFile());
        return;
    }
    loadFromData(reinterpret_cast<const char*>(data.get()), size);
}

size_t MTQuesionGenerator::loadFromData(const char* data, size_t size) {
    if (!m_pool.empty()) return 0;
    Json::Value root;
    if (!eng::parseJsonLogged(data, size, root, getPatternFile()) || !root.isObject()) {
        eng::log("math: %s does not parse as an object; no questions this round", getPatternFile());
        return 0;
    }
    const Json::Value& questions = jr::field(root, "question");
    if (questions.isArray()) {
        m_pool.reserve(questions.size());
        for (Json::ArrayIndex i = 0; i < questions.size(); ++i) {
            auto* q = new MTQuestion();
            std::string why;
            if (q->set(jr::at(questions, i), &why)) {
                m_pool.push_back(q);
            } else {
                eng::log("math: question %u of %s left out: %s", i, getPatternFile(), why.c_str());
                delete q;
            }
        }
    }
    if (m_pool.empty()) eng::log("math: %s holds no usable question", getPatternFile());
    // The pool stays empty when every question was refused, so a later round parses again; without
    // the clear the thresholds would then be appended a second time.
    m_levelTable.clear();
    const Json::Value& table = jr::field(root, "levelTable");
    if (table.isArray()) {
        m_levelTable.reserve(table.size());
        for (const Json::Value& v : table)
            if (v.isInt()) m_levelTable.push_back(jr::intOf(v));
    }
    if (jr::field(root, "keypluslevel").isInt()) {
        m_keyPlusLevel = jr::intOf(jr::field(root, "keypluslevel"));
    } else {
        m_keyPlusLevel = kDefaultKeyPlusLevel;
        eng::log("math: %s names no keypluslevel; %d is used", getPatternFile(), kDefaultKeyPlusLevel);
    }
    eng::Random::seedFromClock();
    randomShuffle(m_pool);
    return m_pool.size();
}

// Each entry is the count at which its level ends: with {5, 10, 20}, a count of 4 gives level 0, 7
// gives 1 and 12 gives 2. A count of 25 runs past the table and is brought back to 2; an empty
// table gives 0.
int MTQuesionGenerator::getLevel(int count) const {
    const int size = static_cast<int>(m_levelTable.size());
    int k = 0;
    while (k < size && count >= m_levelTable[k]) ++k;
    if (k > size - 1) k = size - 1;
    if (k < 0) k = 0;
    if (k != 0) g_Setting.setHideTutorialWhenNextPlay(kGameType);
    return k;
}

MTQuestion* MTQuesionGenerator::get(int count) {
    ++m_drawCount;
    if (m_pool.empty()) return nullptr;
    const bool bonus = m_drawCount % 5 == 0;
    const int level = getLevel(count);
    bool division = false;
    if (!m_levelTable.empty() && level == static_cast<int>(m_levelTable.size()) - 1) {
        // In 64 bits: the table's thresholds are downloaded values.
        const int64_t d = static_cast<int64_t>(count) - m_levelTable[level];
        // On the last level a distance of 4, 8 and so on from the last entry asks for a division:
        // with 20 there, 24 and 28 do, while 20 itself does not.
        division = d != 0 && d % 4 == 0;
    }
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
        MTQuestion* q = *it;
        if (q->getLevel() != level || (q->getSign() == MTQuestion::kDiv) != division) continue;
        // The erase invalidates the iterator, so q was copied out first and the loop is left at
        // once.
        m_pool.erase(it);
        m_pool.push_back(q);
        q->setBonus(bonus);
        return q;
    }
    // No question has the wanted level and kind; a non-empty pool still yields one.
    return m_pool.front();
}

void MTQuesionGenerator::setKeySeqIdx(int position) {
    if (position == m_lastAnswerPosition) {
        ++m_repeatCount;
    } else {
        m_lastAnswerPosition = position;
        m_repeatCount = 0;
    }
}

void MTQuesionGenerator::clearKeySeqIdx() {
    m_lastAnswerPosition = -1;
    m_repeatCount = 0;
}

// The first answer on a position counts 0, so 3 means four in a row: positions 1, 1, 1, 1 count 0,
// 1, 2, 3.
int MTQuesionGenerator::getUnableKeyIdx() const { return m_repeatCount >= 3 ? m_lastAnswerPosition : -1; }

// Pointers that get() handed out dangle after this.
void MTQuesionGenerator::destroy() {
    std::for_each(m_pool.begin(), m_pool.end(), functor_delete_object());
    m_pool.clear();
    m_levelTable.clear();
    m_keyPlusLevel = kDefaultKeyPlusLevel;
}

// Filled by the first round that finds the archive and kept after; it relies on no other
// process-wide instance, so it needs no row in the ordered list of the core's globals.
MTQuesionGenerator questionGenerator_;
