/*
 * Loads a round's pattern table, checks it as a whole and then answers lookups in it. JsonLoad
 * fetches the bytes and gets a document either from cGameDataAhead or by parsing them in
 * loadFromBytes; both paths meet in loadFromDocument, which fills the lists and lets meetsLimits
 * judge them. A refusal empties the rows and the lists together, so isValid tells whether the last
 * load succeeded. A row from GetRandomPatternList holds at index k the number to pass to
 * GetPattern for list k.
 */
#include "Classes/divideZunk/DVPatternMaker.h"

#include "Classes/cGameDataFile.h"
#include "games/cGameDataAhead.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <memory>

namespace jr = eng::jsonread;

namespace {
// A number of the wrong type (a text, a real with a fraction...) reads as 0.
int intAt(const Json::Value& v) { return v.isInt() ? jr::intOf(v) : 0; }

// Three pairs pass: 1 with 2, 1 with 3 and 2 with 3. The ranges overlap only at 2, so the last
// test turns away just 2 with 2.
bool doubleFits(int left, int right) {
    return (left == 1 || left == 2) && (right == 2 || right == 3) && left != right;
}
} // namespace

void DVPatternMaker::clear() {
    for (auto& l : m_divideList) l.clear();
    m_useSelect.clear();
}

void DVPatternMaker::JsonLoad() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) bytes.reset(eng::FileUtils::getInstance()->getFileData(kAssetFile, "rb", &size));
    if (!bytes) {
        // Drops what an earlier load left, so a failed reload cannot pass for a valid table.
        clear();
        eng::log("[W] DVPatternMaker: neither %s nor %s is there; the pile cannot be fed", kFile, kAssetFile);
        return;
    }
    Json::Value root;
    // When no document is handed over, the bytes just read are parsed here instead.
    if (!cGameDataAhead::take(kFile, bytes.get(), size, root)) {
        loadFromBytes(bytes.get(), size);
        return;
    }
    loadFromDocument(root);
    // The lists hold copied numbers, so nothing in the maker refers to the document once it is
    // given back.
    cGameDataAhead::release(root);
}

bool DVPatternMaker::loadFromBytes(const unsigned char* bytes, size_t size) {
    clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(reinterpret_cast<const char*>(bytes), size, root, kFile)) return false;
    return loadFromDocument(root);
}

bool DVPatternMaker::loadFromDocument(const Json::Value& root) {
    clear();
    for (const Json::Value& entry : jr::field(root, "UseSelect")) {
        UseSelPattern sel;
        for (const Json::Value& v : jr::field(entry, "Select")) sel.m_select.push_back(intAt(v));
        m_useSelect.push_back(sel);
    }
    for (const Json::Value& entry : jr::field(root, "Divide")) {
        DVPattern p;
        p.m_use = intAt(jr::field(entry, "Use"));
        p.m_fever = intAt(jr::field(entry, "Fever"));
        const Json::Value& pattern = jr::field(entry, "Pattern");
        const Json::Value& doubles = jr::field(entry, "DoubleType");
        if (pattern.isArray()) {
            for (Json::ArrayIndex k = 0; k < pattern.size(); ++k) {
                // Both vectors grow in the same step, which keeps them equally long; meetsLimits
                // indexes m_doubleType by positions in m_pattern.
                p.m_pattern.push_back(intAt(jr::at(pattern, k)));
                p.m_doubleType.push_back(intAt(jr::at(doubles, k)));
            }
        }
        // m_fever is the index into m_divideList, so it must be in range before it is used; file
        // order is kept within a list.
        if (p.m_fever >= 0 && p.m_fever < kLists) m_divideList[p.m_fever].push_back(p);
    }
    if (!meetsLimits()) {
        clear();
        return false;
    }
    return true;
}

bool DVPatternMaker::meetsLimits() const {
    if (m_useSelect.empty()) {
        eng::log("[W] DVPatternMaker: %s has no selection row; refused", kFile);
        return false;
    }
    // Patterns are checked before the rows, including those that no row names: one bad entry
    // refuses the whole table.
    for (int k = 0; k < kLists; ++k) {
        for (const DVPattern& p : m_divideList[k]) {
            if (p.m_pattern.empty()) {
                eng::log("[W] DVPatternMaker: pattern %d of list %d is empty; refused", p.m_use, k);
                return false;
            }
            for (size_t i = 0; i < p.m_pattern.size(); ++i) {
                const int type = p.m_pattern[i];
                const int second = p.m_doubleType[i];
                // A bonus (4) passes only as a single and outside the last list: (4, 0) fits in
                // list 2 but not in list 4. Among the other types (1, 0) and (1, 3) fit, while (3,
                // 2) does not.
                const bool fits = type == kBonus ? second == 0 && k != kLists - 1
                                                 : type >= 1 && type <= 3 && (second == 0 || doubleFits(type, second));
                if (!fits) {
                    eng::log("[W] DVPatternMaker: pattern %d of list %d, entry %zu (%d, %d) cannot be played; refused",
                             p.m_use, k, i, type, second);
                    return false;
                }
            }
            if (k == 3) {
                for (size_t i = 0; i < p.m_pattern.size(); ++i) {
                    // Only the last position can fail: {1, 4} is refused, {4, 1} passes.
                    if (p.m_pattern[i] == kBonus && i + 1 >= p.m_pattern.size()) {
                        eng::log("[W] DVPatternMaker: pattern %d of list 3 ends on a bonus item; refused", p.m_use);
                        return false;
                    }
                }
            }
        }
    }
    for (size_t r = 0; r < m_useSelect.size(); ++r) {
        const std::vector<int>& row = m_useSelect[r].m_select;
        if (row.size() < static_cast<size_t>(kLists)) {
            eng::log("[W] DVPatternMaker: selection row %zu has %zu entries, not 5; refused", r, row.size());
            return false;
        }
        for (int k = 0; k < kLists; ++k) {
            const DVPattern* p = GetPattern(k, row[k]);
            // The length rule covers just the list 0 patterns that a row names: one with 7 entries
            // is refused, one with 8 passes.
            if (!p || (k == 0 && p->m_pattern.size() < static_cast<size_t>(kPile))) {
                eng::log("[W] DVPatternMaker: selection row %zu names pattern %d of list %d, %s; refused", r, row[k], k,
                         p ? "shorter than the pile" : "which is not there");
                return false;
            }
        }
    }
    return true;
}

const DVPattern* DVPatternMaker::GetPattern(int list, int use) const {
    if (list < 0 || list >= kLists) return nullptr;
    // With duplicate numbers the earliest in the file wins. The pointer goes into m_divideList, so
    // it is valid only until the next load or clear.
    for (const DVPattern& p : m_divideList[list])
        if (p.m_use == use) return &p;
    return nullptr;
}

const std::vector<int>& DVPatternMaker::GetRandomPatternList() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<int> kNone;
    if (m_useSelect.empty()) return kNone;
    eng::Random::seedFromClock();
    const long draw = eng::Random::lrand48();
    // lrand48 gives no negative values, so the remainder is a valid index: with 3 rows, a draw of
    // 10 picks row 1. The empty case has returned above, before a division by zero.
    return m_useSelect[static_cast<size_t>(draw) % m_useSelect.size()].m_select;
}
