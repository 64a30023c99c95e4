/*
 * Turns a JSON object into a checked question and produces its expression, its answer and the
 * texts of its keys. The blank chosen by setBonus() decides which number is hidden, so it has to
 * be set before the expression, answer and keys are read, or they will not belong together.
 * getKeys() also works on the shared question generator: it asks which key the answer should avoid
 * and reports where the answer landed.
 */
#include "Classes/Math/MTQuestion.h"

#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/core/VUMPString.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

bool readInt(const Json::Value& v, const char* key, int& out) {
    const Json::Value& f = jr::field(v, key);
    if (!f.isInt()) return false;
    out = jr::intOf(f);
    return true;
}

} // namespace

// Members are written as the checks go along, so a refused record may be half filled; the
// generator deletes it.
bool MTQuestion::set(const Json::Value& q, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!q.isObject()) return fail("not an object");
    int level = 0;
    if (!readInt(q, "agr1", m_first) || !readInt(q, "agr2", m_second) || !readInt(q, "level", level) ||
        !readInt(q, "sign", m_sign))
        return fail("agr1, agr2, level or sign missing or not an integer");
    if (level < 1) return fail("level below 1");
    // The file counts levels from 1, the level table's indices from 0.
    m_level = level - 1;
    int64_t result = 0;
    // Widened before the arithmetic: 100000 * 100000 gives 10000000000 here and is refused by the
    // range test instead of overflowing an int.
    const int64_t a = m_first, b = m_second;
    switch (m_sign) {
    case kAdd: result = a + b; break;
    case kSub: result = a - b; break;
    case kMul: result = a * b; break;
    case kDiv:
        if (b == 0) return fail("division by zero");
        result = a / b;   // truncated toward zero; INT_MIN / -1 lands outside the range below
        break;
    default: return fail("sign outside 0 to 3");
    }
    if (result < INT_MIN || result > INT_MAX) return fail("result outside the integer range");
    m_result = static_cast<int>(result);
    m_traps.clear();
    const Json::Value& traps = jr::field(q, "trap");
    if (traps.isArray()) {
        m_traps.reserve(traps.size());
        for (const Json::Value& t : traps)
            if (t.isInt()) m_traps.push_back(jr::intOf(t));
    }
    return true;
}

std::string MTQuestion::getSignString() const {
    if (m_sign < kAdd || m_sign > kDiv) return std::string();
    return VUMPString::Get(259 + m_sign);
}

std::string MTQuestion::getExpress() const {
    const std::string sign = getSignString();
    char text[96];
    switch (m_blank) {
    case 1: std::snprintf(text, sizeof text, "?%s%d=%d", sign.c_str(), m_second, m_result); break;
    case 2: std::snprintf(text, sizeof text, "%d%s?=%d", m_first, sign.c_str(), m_result); break;
    default: std::snprintf(text, sizeof text, "%d%s%d=?", m_first, sign.c_str(), m_second); break;
    }
    return text;
}

// Has to agree with getExpress(): for 7 and 3 adding up to 10, blank 1 gives 7, blank 2 gives 3
// and 0 gives 10.
int MTQuestion::getAnswer() const {
    switch (m_blank) {
    case 1: return m_first;
    case 2: return m_second;
    default: return m_result;
    }
}

void MTQuestion::setBonus(bool bonus) {
    // The record is served again later, so a plain serving must reset the blank an earlier bonus
    // left.
    m_blank = bonus ? ((eng::Random::rand() % 2) != 0 ? 1 : 2) : 0;
}

void MTQuestion::getKeys(std::vector<std::string>& out, unsigned n) const {
    const int answer = getAnswer();
    // The set orders the keys by value and drops duplicates, including a trap equal to the answer,
    // so the answer's position is its rank.
    std::set<int> keys{answer};
    const int unable = questionGenerator_.getUnableKeyIdx();
    std::vector<int> shuffled = m_traps;
    MTQuesionGenerator::randomShuffle(shuffled);
    // With answer 10 and traps 8 and 12, an unable key of 1 leaves only 12, which puts 10 on key
    // 0; an unable key of 0 leaves only 8, which puts 10 on key 1.
    if (unable != -1 && n == 2) {
        // The answer has stood on one key four times running: keep only traps of the side
        // that puts it on the other key.
        if (unable != 0)
            shuffled.erase(std::remove_if(shuffled.begin(), shuffled.end(), [answer](int t) { return t < answer; }),
                           shuffled.end());
        else
            shuffled.erase(std::remove_if(shuffled.begin(), shuffled.end(), [answer](int t) { return t > answer; }),
                           shuffled.end());
    }
    for (int t : shuffled) {
        if (keys.size() >= n) break;
        keys.insert(t);
    }
    // The filter may have left too few traps; filling the keys then matters more than moving the
    // answer.
    for (int t : m_traps) {
        if (keys.size() >= n) break;
        keys.insert(t);
    }
    out.clear();
    int position = 0;
    for (int k : keys) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", k);
        out.push_back(text);
        // Each call counts as one serving in the memory, so calling twice for one question
        // lengthens the run.
        if (k == answer) questionGenerator_.setKeySeqIdx(position);
        ++position;
    }
}
