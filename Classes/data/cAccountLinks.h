#pragma once
// The account's calls into subsystems that are built apart from it: the game list, the item
// catalogue, the free-service data, the main menu, the hint toast, the Java alarms, the request
// layer's session id, the social facade's local user and friends, and the change notifications.
//
// They meet here, in one table of functions, for two reasons: the account's tests must be able
// to stand in for each of them (a game list of their own, a recorded alarm), and a subsystem
// that lands later is wired in by changing one default below instead of every call site.
// Each hook has a default; an empty function means "use the default". Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace accountlinks {

struct AppFriend {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string imageFile;
};

struct LocalUser {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string imageFile;
    uint32_t score = 0;   // this week's score
};

struct EventEntry {
    std::vector<int> characters;   // up to two codes, 0 = none
    std::string file;
};

struct Hooks {
    // --- game list ---
    // Game types in list order (default: g_GameType).
    std::function<std::vector<int>()> gameList;
    // The list's k-th new game (k 0 or 1); default: g_GameType.getNew.
    std::function<int(int k)> newGame;
    // Sorts the list again by its initial sort type; default: g_GameType.
    std::function<void()> resortGameList;
    // "hit" of a round end becomes the hit category; default: g_GameType category 0.
    std::function<void(const Json::Value&)> setHitCategory;

    // --- item catalogue ---
    // Costume list of a character from g_itemdata (default); empty when it has none.
    std::function<std::vector<int>(uint32_t code)> costumes;
    // Display name of an item; default: g_itemdata.getName.
    std::function<std::string(uint32_t code)> itemName;
    // Event entry of an event type; default: g_itemdata.getEvent.
    std::function<bool(int type, EventEntry& out)> eventEntry;

    // --- free-service data (default: g_freeData) ---
    std::function<bool()> experienceUsing;
    std::function<void(uint32_t now, uint32_t begin, uint32_t end)> saleFreeItemTime;
    std::function<void()> saleFreeItemUseTimeClear;
    std::function<void(uint32_t code, uint32_t end, uint32_t now)> saleFreeItemUseTime;
    std::function<void(const Json::Value&)> freeItemJson;
    std::function<void(const Json::Value&)> freeExperience;

    // --- main menu ---
    std::function<int()> currentGameType;            // default: the main menu's game type
    std::function<std::string(int type)> gameName;   // default: the main menu's name

    // --- platform and protocol ---
    // A hint toast; default: on the current main layer (nothing without one).
    std::function<void(const std::string& text)> showHint;
    // A local push alarm; default: the Java side's "startAlram".
    std::function<void(uint32_t seconds, const std::string& title, const std::string& text,
                       const std::string& id)> startAlarm;
    // The session id of later requests; default: kept in sessionId() and given to cRequest.
    std::function<void(const std::string&)> setSessionId;
    // A change notification ("changecash"); default: posted by the engine's notification centre.
    std::function<void(const char* name)> post;
    // Asks the game server for the balances again; default: "refresh" through the session node.
    std::function<void()> requestRefresh;

    // --- social facade ---
    // The local user record; default: the social facade's (g_Kakao).
    std::function<LocalUser()> localUser;
    // The app friend with that user id; default: the social facade's app friends.
    std::function<bool(const std::string& userId, AppFriend& out)> appFriend;
};

Hooks& hooks();
// Every hook back to its default.
void resetHooks();

// --- calls (each goes to its hook, or the default) ---
std::vector<int> gameList();
int gameListSize();
int gameTypeAt(int i);          // 0 outside the list
bool isValidGameType(int type); // listed in the game list
int newGame(int k);
void resortGameList();
void setHitCategory(const Json::Value& value);
std::vector<int> costumes(uint32_t code);
std::string itemName(uint32_t code);
bool eventEntry(int type, EventEntry& out);
bool experienceUsing();
void saleFreeItemTime(uint32_t now, uint32_t begin, uint32_t end);
void saleFreeItemUseTimeClear();
void saleFreeItemUseTime(uint32_t code, uint32_t end, uint32_t now);
void freeItemJson(const Json::Value& reply);
void freeExperience(const Json::Value& reply);
int currentGameType();
std::string gameName(int type);
void showHint(const std::string& text);
void startAlarm(uint32_t seconds, const std::string& title, const std::string& text, const std::string& id);
void setSessionId(const std::string& id);
// The id the default setSessionId kept.
const std::string& sessionId();
void post(const char* name);
void requestRefresh();
LocalUser localUser();
bool appFriend(const std::string& userId, AppFriend& out);

} // namespace accountlinks
