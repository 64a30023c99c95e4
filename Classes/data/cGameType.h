#pragma once
// The game list: which mini-games the lobby offers and in which order, the five lobby
// categories, the new games, the "hit" order, the per-game super-item weights and the particle
// texts after game names, as the game server sends them in "client-game-script" of the
// "notification" reply, plus the fixed title-picture table.
//
// A game's type is its 1-based position in the script's "index"; names containing "hide" keep
// their position but are not listed. The name-to-type map is never emptied, so a name keeps the
// type it got first across reloads. The script is outside input: every member is type-checked
// and one of the wrong type counts as absent. The super-item pick draws from eng::Random and
// never reseeds it, so a pinned seed replays a round. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class cGameType {
public:
    struct sGame {
        int type = 0;
        int hitOrder = 0;
        std::vector<int> superItemWeights;   // time, combo, shield; empty when none were sent
    };

    struct sGameData {
        int type = 0;
        int position = 0;     // 1, 2, ... over the non-recommended entries; 0 when recommended
        bool recommend = false;
    };

    struct sGameIndex {
        std::string name;
        int type = 0;
    };

    static const int kCategoryCount = 5;
    // The JSON keys of categories 0 to 4, spelled as the server spells them.
    static const char* const kCategoryKeys[kCategoryCount];

    cGameType();

    // --- loading ---
    // Rebuilds the list from the game-list JSON; the first load of g_GameType also makes it the
    // settings' source of listed game types.
    void loadGamelist(const Json::Value& json);
    void setGameCategory(const Json::Value& json);
    // Rebuilds one category (0 to 4; others are ignored) from an array of names.
    void setGameCategoryType(int category, const Json::Value& array);

    // --- the list ---
    int size() const { return static_cast<int>(m_games.size()); }
    // The type at a position of the list; 0 outside it.
    int getType(int position) const;
    // The position of a type in the list, or -1.
    int getIdx(int type) const;
    std::vector<int> getTypes() const;
    const std::vector<sGame>& getGames() const { return m_games; }
    // The type the name-to-type map holds for a name; 0 when none.
    int getTypeFromName(const std::string& name) const;
    void refreshDataWithSort(int sortType);
    static int getInitSortType() { return 0; }
    static bool isValidGameType(int type) { return type >= 1 && type <= 40; }
    static int sizeFromMissionAllgamePlay() { return 12; }
    static bool isNoMissGame(int type);
    static std::string getTitleImage(int type);
    bool isGameListScrollBounce() const { return m_scrollBounce; }

    // --- categories (positions below the category's size; others give 0 / false) ---
    int getGameCategorySize(int category) const;
    int getGameCategoryType(int category, int position) const;
    bool getGameIsRecomm(int category, int position) const;
    int getGameHitOrder(int category, int position) const;
    // The type is the first entry of the "hit" category (false while it is empty).
    bool getGameisRecomm(int type) const;

    // --- new games ---
    int getNew(int slot) const;
    bool isExistNewGame() const { return m_newGame1 != 0 || m_newGame2 != 0; }
    int getNewGameCount() const;
    bool isNewGame(int type) const;
    int getFirstNewGameSubGame() const;
    int getSecondNewGameSubGame() const;
    static bool isNewGamePlayed() { return true; }
    bool isGameLock(int type) const;

    // --- super items ---
    // The super-item kind (0 time, 1 combo, 2 shield) for a round of the game: weighted by the
    // game's weights and never the excluded kind when it has weights; evenly among the kinds
    // left when their weights sum to 0; any of the three when the game has none.
    int getSuperItem(int type, int excludedKind) const;

    // --- particles after game names ---
    const std::string& getJosa_sms(int type) const;
    const std::string& getJosa_fmf(int type) const;

private:
    const sGameData* categoryEntry(int category, int position) const;
    sGame* findGame(int type);
    const sGame* findGame(int type) const;

    int m_newGame1 = 0;
    int m_newGame2 = 0;
    bool m_scrollBounce = true;
    std::vector<sGameData> m_categories[kCategoryCount];
    std::vector<sGameIndex> m_index;
    std::vector<sGame> m_games;
    std::map<std::string, int> m_nameToType;
    std::vector<int> m_newSub;
    std::string m_josaTxt[4];
    std::vector<int> m_josaGames;
};

extern cGameType g_GameType;
