/*
 * Turns one JSON entry into a word and answers questions about it. whyUnplayable looks only at the
 * entry and leaves the members alone, so it can run before set, which itself rejects nothing.
 */
#include "Classes/Typing/TPGameWordData.h"

#include "engine/platform/Random.h"

#include <json/json.h>

#include <algorithm>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

void TPGameWordData::set(const Json::Value& word) {
    m_chars.clear();
    const Json::Value& chars = word.isObject() ? jr::field(word, "word") : Json::Value::nullSingleton();
    if (chars.isArray()) {
        m_chars.reserve(chars.size());
        // An element that is not a string still takes its place as an empty text, so later
        // characters keep their index.
        for (const Json::Value& c : chars) m_chars.push_back(c.isString() ? jr::textOf(c) : std::string());
    }
    const Json::Value& idx = word.isObject() ? jr::field(word, "idx") : Json::Value::nullSingleton();
    m_fileIndex = idx.isInt() ? jr::intOf(idx) : 0;
}

std::string TPGameWordData::whyUnplayable(const Json::Value& word) const {
    const Json::Value& chars = word.isObject() ? jr::field(word, "word") : Json::Value::nullSingleton();
    if (!chars.isArray() || chars.empty()) return "no characters";
    if (chars.size() > kMaxLength) return "more than five characters";
    for (const Json::Value& c : chars)
        if (!c.isString() || jr::textOf(c).empty()) return "a character that is not a text";
    return std::string();
}

std::string TPGameWordData::getWord() const {
    std::string word;
    for (const std::string& c : m_chars) word += c;
    return word;
}

int TPGameWordData::getCharIdx(const std::string& text) const {
    auto it = std::find(m_chars.begin(), m_chars.end(), text);
    return it == m_chars.end() ? -1 : static_cast<int>(it - m_chars.begin());
}

void TPGameWordData::getKeys(std::vector<std::string>& out, bool ordered) const {
    out = m_chars;
    // Only the copy is shuffled; m_chars keeps the reading order that getCharIdx relies on.
    if (!ordered) eng::randomShuffle(out);
}

int TPGameWordData::Compare(const std::string& typed) const {
    const std::string word = getWord();
    if (typed == word) return 0;
    // For the word "abc", "ab" gives 1, while "ac" and "abcd" give 2. The comparison is by bytes,
    // so part of a UTF-8 character also counts as a prefix.
    return word.compare(0, typed.size(), typed) == 0 && typed.size() <= word.size() ? 1 : 2;
}

int TPGameWordData::Compare(const std::string& typed, const std::string& key) const {
    if (typed == getWord()) return 0;
    // Order plays no part: in "abc" the key "c" gives 1 even as the first tap.
    return getCharIdx(key) >= 0 ? 1 : 2;
}
