/*
 * Turns the game list JSON into the list of visible games, the name and category lookups, the
 * new-game slots and the super item weights. loadGamelist drives it: the index array gives the
 * type numbers, and the categories, new games and weights are then resolved from names to those
 * types. refreshDataWithSort later reorders m_games in place, so positions passed to getType hold
 * only until the next sort or load, while types stay usable as keys.
 */
#include "Classes/data/cGameType.h"

#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdio>

using namespace acctjson;

// --- section index: construction, loading, categories, the list, new games, super items ---

const char* const cGameType::kCategoryKeys[kCategoryCount] = {"hit", "Puzzle game", "Brain game", "Acction game",
                                                              "Timing game"};

namespace {
// The marker may stand anywhere in the name, not just at its start.
bool isHidden(const std::string& name) { return name.find("hide") != std::string::npos; }

// An element of a name array as text; an element of another type is an empty name.
std::string nameAt(const Json::Value& v) {
    std::string s;
    toS(v, s);
    return s;
}
} // namespace

// --- construction ---------------------------------------------------------------------

cGameType::cGameType() {}

// --- loading --------------------------------------------------------------------------

void cGameType::loadGamelist(const Json::Value& json) {
    // From the first list on, the settings keep per-game records for the listed games only;
    // until then their stand-in (every game type) answers.
    if (this == &g_GameType) cSetting::setGameListQuery([] { return g_GameType.getTypes(); });
    m_games.clear();
    m_newSub.clear();

    if (const Json::Value* index = array(json, "index")) {
        // Hit order: the j-th of h hit names gets 3h - j; a name listed twice keeps its first.
        std::map<std::string, int> hitOrder;
        if (const Json::Value* hit = array(json, "hit")) {
            // Three hit names get 9, 8 and 7, so an earlier name carries the larger value and
            // sorts first.
            const int h = static_cast<int>(hit->size());
            for (int j = 0; j < h; ++j) hitOrder.emplace(nameAt((*hit)[static_cast<Json::ArrayIndex>(j)]), 3 * h - j);
        }
        const int n = static_cast<int>(index->size());
        for (int k = 0; k < n; ++k) {
            const std::string s = nameAt((*index)[static_cast<Json::ArrayIndex>(k)]);
            if (!isHidden(s)) {
                sGame game;
                // The type is the place in the index counted from 1, and hidden names use up a
                // number too: "a", "hide_b", "c" list types 1 and 3. Hiding a game in place
                // therefore leaves the types after it unchanged.
                game.type = k + 1;
                auto it = hitOrder.find(s);
                // Games without a hit entry share n - 1 and are then ordered by type. The lowest
                // hit value is 2h + 1, so hits outrank the others only while that exceeds n - 1:
                // with 40 games and 20 hits, 41 against 39.
                game.hitOrder = it != hitOrder.end() ? it->second : n - 1;
                m_games.push_back(game);
            }
            // Outside the hidden check, so a hidden name still resolves to its type for the
            // new-game members and getTypeFromName.
            m_nameToType.emplace(s, k + 1);
        }

        // Has to come before the super item step, which finds its games through the m_index
        // rebuilt here.
        setGameCategory(json);

        std::string name;
        if (getS(json, "new", name)) {
            auto it = m_nameToType.find(name);
            // A name that is not in the map leaves the slot as it was.
            if (it != m_nameToType.end()) m_newGame1 = it->second;
        }
        if (getS(json, "new2", name)) {
            auto it = m_nameToType.find(name);
            if (it != m_nameToType.end()) m_newGame2 = it->second;
        }
        if (const Json::Value* sub = array(json, "newSub")) {
            for (const Json::Value& v : *sub) {
                auto it = m_nameToType.find(nameAt(v));
                // Unknown names are skipped, so the entries behind them move up and can become the
                // first or second sub game.
                if (it != m_nameToType.end()) m_newSub.push_back(it->second);
            }
        }
        m_scrollBounce = B(json, "scrollbounce", true);
        if (const Json::Value* josa = object(json, "josa")) {
            m_josaGames.clear();
            if (const Json::Value* games = array(*josa, "game_josa_sms")) {
                for (const Json::Value& v : *games) {
                    int type;
                    if (toI(v, type)) m_josaGames.push_back(type);
                }
            }
            static const char* const kTxt[4] = {"game_josa_sms_txt1", "game_josa_sms_txt2", "game_josa_sms_txt3",
                                                "game_josa_sms_txt4"};
            for (int i = 0; i < 4; ++i) m_josaTxt[i] = S(*josa, kTxt[i]);
        }
    }

    // The query registered at the top answers from m_games, so the list has to be filled before
    // this call. It runs even when the JSON has no index, and the list is then empty.
    g_Setting.LoadGamePlayData();

    if (const Json::Value* super = array(json, "superItem")) {
        for (const Json::Value& e : *super) {
            // A name that is not a listed game has no game to carry its weights: skipped.
            const std::string name = S(e, "name");
            sGame* game = nullptr;
            for (const sGameIndex& idx : m_index) {
                if (idx.name == name) {
                    game = findGame(idx.type);
                    break;
                }
            }
            if (!game) continue;
            game->superItemWeights.clear();
            // The order time, combo, shield fixes the kind numbers 0, 1, 2 that getSuperItem
            // returns.
            game->superItemWeights.push_back(I(e, "time", 0));
            game->superItemWeights.push_back(I(e, "combo", 0));
            game->superItemWeights.push_back(I(e, "shield", 0));
        }
    }

    if (has(json, "timeplus_ratio")) g_Config.setTimePlusRatio(static_cast<float>(D(json, "timeplus_ratio", 1.0)));
}

// --- categories -----------------------------------------------------------------------

void cGameType::setGameCategory(const Json::Value& json) {
    // m_index must be rebuilt before the loop below, because setGameCategoryType takes its types
    // from it.
    m_index.clear();
    if (const Json::Value* index = array(json, "index")) {
        for (Json::ArrayIndex k = 0; k < index->size(); ++k) {
            const std::string s = nameAt((*index)[k]);
            if (!isHidden(s)) m_index.push_back({s, static_cast<int>(k) + 1});
        }
    }
    static const Json::Value kNull;
    for (int c = 0; c < kCategoryCount; ++c) {
        const Json::Value* v = find(json, kCategoryKeys[c]);
        // A missing key is passed on as null, which empties that category instead of keeping the
        // entries of an earlier load.
        setGameCategoryType(c, v ? *v : kNull);
    }
}

void cGameType::setGameCategoryType(int category, const Json::Value& list) {
    if (category < 0 || category >= kCategoryCount) return;
    std::vector<sGameData>& cat = m_categories[category];
    cat.clear();
    if (!list.isArray()) return;
    // Numbers the ordinary entries from 1; recommended ones take 0 and leave the counter alone.
    // "A", "recomB", "C" get positions 1, 0, 2.
    int counter = 1;
    for (const Json::Value& v : list) {
        const std::string s = nameAt(v);
        sGameData entry;
        std::string name;
        if (s.find("recom") != std::string::npos) {
            entry.recommend = true;
            entry.position = 0;
            // Cuts the first five characters, the length of the marker, so the marker has to lead
            // the name for the rest to match the index.
            name = s.substr(5);
        } else {
            entry.position = counter++;
            name = s;
        }
        // Names that are hidden or not in the index find no match and are left out, yet an
        // ordinary one has already used its number, which leaves a gap in the positions.
        for (const sGameIndex& idx : m_index) {
            if (idx.name == name) {
                entry.type = idx.type;
                cat.push_back(entry);
                break;
            }
        }
    }
}

// The shared range check of the category getters. The pointer aims into the category's vector, so
// it must not be kept across a reload.
const cGameType::sGameData* cGameType::categoryEntry(int category, int position) const {
    if (category < 0 || category >= kCategoryCount) return nullptr;
    const std::vector<sGameData>& cat = m_categories[category];
    if (position < 0 || static_cast<size_t>(position) >= cat.size()) return nullptr;
    return &cat[static_cast<size_t>(position)];
}

int cGameType::getGameCategorySize(int category) const {
    if (category < 0 || category >= kCategoryCount) return 0;
    return static_cast<int>(m_categories[category].size());
}

int cGameType::getGameCategoryType(int category, int position) const {
    const sGameData* e = categoryEntry(category, position);
    return e ? e->type : 0;
}

bool cGameType::getGameIsRecomm(int category, int position) const {
    const sGameData* e = categoryEntry(category, position);
    return e && e->recommend;
}

int cGameType::getGameHitOrder(int category, int position) const {
    const sGameData* e = categoryEntry(category, position);
    // Gives the position within the category, not the hitOrder that sorts the list; 0 means either
    // a recommended entry or none at all.
    return e ? e->position : 0;
}

bool cGameType::getGameisRecomm(int type) const {
    // Looks only at the first entry of the "hit" category and does not consult its recommend flag.
    return !m_categories[0].empty() && m_categories[0].front().type == type;
}

// --- the list -------------------------------------------------------------------------

int cGameType::getType(int position) const {
    if (position < 0 || position >= size()) return 0;
    return m_games[static_cast<size_t>(position)].type;
}

int cGameType::getIdx(int type) const {
    for (size_t i = 0; i < m_games.size(); ++i)
        if (m_games[i].type == type) return static_cast<int>(i);
    // The miss value is -1 because 0 is a valid position; getType can use 0 since types start at
    // 1.
    return -1;
}

std::vector<int> cGameType::getTypes() const {
    std::vector<int> types;
    types.reserve(m_games.size());
    for (const sGame& g : m_games) types.push_back(g.type);
    return types;
}

int cGameType::getTypeFromName(const std::string& name) const {
    auto it = m_nameToType.find(name);
    return it == m_nameToType.end() ? 0 : it->second;
}

// The pointer refers to a slot of m_games: a load invalidates it, and a sort can put another game
// in that slot.
cGameType::sGame* cGameType::findGame(int type) {
    for (sGame& g : m_games)
        if (g.type == type) return &g;
    return nullptr;
}

const cGameType::sGame* cGameType::findGame(int type) const {
    for (const sGame& g : m_games)
        if (g.type == type) return &g;
    return nullptr;
}

void cGameType::refreshDataWithSort(int sortType) {
    (void)sortType;   // one sort order exists
    const int champion = g_Account.getChampionGameType();
    auto before = [this, champion](const sGame& a, const sGame& b) {
        // The champion game comes first, then new games and their sub games, then the larger
        // hitOrder, then the larger type. With champion 7 and new game 12, the list opens 7, 12. A
        // champion of -1 means there is none and skips this test.
        if (champion != -1 && (a.type == champion) != (b.type == champion)) return a.type == champion;
        const bool newA = isNewGame(a.type);
        const bool newB = isNewGame(b.type);
        if (newA != newB) return newA;
        if (a.hitOrder != b.hitOrder) return a.hitOrder > b.hitOrder;
        return a.type > b.type;
    };
    std::stable_sort(m_games.begin(), m_games.end(), before);
}

bool cGameType::isNoMissGame(int type) { return type == 30 || type == 33 || type == 35 || type == 40; }

std::string cGameType::getTitleImage(int type) {
    // Types 1 to 10 have images numbered in another order: type 1 gives "lb_title03.png", while
    // type 11 gives "lb_title11.png". Types outside 1 to 40 give an empty name.
    static const int kFirstTen[10] = {3, 5, 1, 4, 2, 9, 6, 10, 7, 8};
    int n;
    if (type >= 1 && type <= 10)
        n = kFirstTen[type - 1];
    else if (type >= 11 && type <= 40)
        n = type;
    else
        return std::string();
    char name[32];
    std::snprintf(name, sizeof(name), "lb_title%02d.png", n);
    return name;
}

// --- new games ------------------------------------------------------------------------

int cGameType::getNew(int slot) const {
    if (slot == 0) return m_newGame1;
    if (slot == 1) return m_newGame2;
    return 0;
}

int cGameType::getNewGameCount() const {
    int n = 0;
    if (m_newGame1 != 0) ++n;
    if (m_newGame2 != 0) ++n;
    // The champion game counts as one more, so the result runs from 0 to 3; sub games are not
    // included.
    if (g_Account.getChampionGameType() != -1) ++n;
    return n;
}

bool cGameType::isNewGame(int type) const {
    // An empty slot holds 0, which matches no listed game because types start at 1.
    if (type == m_newGame1 || type == m_newGame2) return true;
    return std::find(m_newSub.begin(), m_newSub.end(), type) != m_newSub.end();
}

int cGameType::getFirstNewGameSubGame() const { return m_newSub.size() > 0 ? m_newSub[0] : 0; }

int cGameType::getSecondNewGameSubGame() const { return m_newSub.size() > 1 ? m_newSub[1] : 0; }

bool cGameType::isGameLock(int type) const {
    // Without a first new game nothing is locked. Otherwise the other games stay locked until that
    // game has a play count, and it is never locked itself, or the lock could not be lifted.
    if (m_newGame1 == 0 || type == m_newGame1) return false;
    return g_Setting.getGamePlayCount(m_newGame1) == 0;
}

// --- super items ----------------------------------------------------------------------

int cGameType::getSuperItem(int type, int excludedKind) const {
    const sGame* game = findGame(type);
    if (!game || game->superItemWeights.empty()) return static_cast<int>(eng::Random::lrand48() % 3);

    // A weight below 0 (outside input) counts as 0, so the sum never goes below what was sent.
    int64_t weights[3] = {0, 0, 0};
    int64_t sum = 0;
    int left[3];
    int leftCount = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const int w = static_cast<size_t>(kind) < game->superItemWeights.size() ? game->superItemWeights[kind] : 0;
        weights[kind] = w > 0 ? w : 0;
        // An excluded kind outside 0 to 2 removes nothing, so two or three kinds remain and
        // leftCount is never 0 as a divisor below.
        if (kind == excludedKind) continue;
        sum += weights[kind];
        left[leftCount++] = kind;
    }
    const long r = eng::Random::lrand48();
    // Nothing to weigh by: every kind left is as likely as the others.
    if (sum == 0) return left[r % leftCount];
    // Weights 50, 30, 20 without kind 1 sum to 70. A pick of 55 passes over kind 0, whose running
    // total is 50, and stops at kind 2 with 70. Picks 0 to 49 choose kind 0.
    const int64_t pick = static_cast<int64_t>(r) % sum;
    int64_t running = 0;
    for (int i = 0; i < leftCount; ++i) {
        running += weights[left[i]];
        // The strict comparison keeps a kind of weight 0 from being chosen, as it adds nothing to
        // the running total.
        if (running > pick) return left[i];
    }
    return 0;
}

// --- particles ------------------------------------------------------------------------

const std::string& cGameType::getJosa_sms(int type) const {
    const bool listed = std::find(m_josaGames.begin(), m_josaGames.end(), type) != m_josaGames.end();
    // Listed games get "game_josa_sms_txt4" and others txt3, where getJosa_fmf chooses between
    // txt2 and txt1. The reference is to a member, so its text changes with a later load.
    return listed ? m_josaTxt[3] : m_josaTxt[2];
}

const std::string& cGameType::getJosa_fmf(int type) const {
    const bool listed = std::find(m_josaGames.begin(), m_josaGames.end(), type) != m_josaGames.end();
    return listed ? m_josaTxt[1] : m_josaTxt[0];
}
