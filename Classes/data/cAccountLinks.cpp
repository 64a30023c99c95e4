// Defaults of the account's outward calls. The game list, the item catalogue, the free-service
// data, the main menu, the hint toast, the Java alarm call, the request layer and the social
// facade's friend records are wired in here as they land; until then the defaults answer
// "nothing there" so the account's own rules still run. Wired so far: the game list, the item
// catalogue, the free-service data, the main menu's game type and names, the hint toast on the
// current main layer, the Java alarm call, the request layer's session id, the change
// notifications and the social facade's local user and friends.
#include "Classes/data/cAccountLinks.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"

#include <algorithm>

namespace accountlinks {

namespace {
Hooks g_hooks;
std::string g_sessionId;
}

Hooks& hooks() { return g_hooks; }

void resetHooks() {
    g_hooks = Hooks();
    g_sessionId.clear();
}

std::vector<int> gameList() { return g_hooks.gameList ? g_hooks.gameList() : g_GameType.getTypes(); }

int gameListSize() { return static_cast<int>(gameList().size()); }

int gameTypeAt(int i) {
    std::vector<int> list = gameList();
    return (i >= 0 && i < static_cast<int>(list.size())) ? list[i] : 0;
}

bool isValidGameType(int type) {
    std::vector<int> list = gameList();
    return std::find(list.begin(), list.end(), type) != list.end();
}

int newGame(int k) { return g_hooks.newGame ? g_hooks.newGame(k) : g_GameType.getNew(k); }

void resortGameList() {
    if (g_hooks.resortGameList)
        g_hooks.resortGameList();
    else
        g_GameType.refreshDataWithSort(cGameType::getInitSortType());
}

void setHitCategory(const Json::Value& value) {
    if (g_hooks.setHitCategory)
        g_hooks.setHitCategory(value);
    else
        g_GameType.setGameCategoryType(0, value);
}

std::vector<int> costumes(uint32_t code) {
    if (g_hooks.costumes) return g_hooks.costumes(code);
    const cItemData::sItem* item = g_itemdata.get(code);
    return item ? item->costumes : std::vector<int>();
}

std::string itemName(uint32_t code) { return g_hooks.itemName ? g_hooks.itemName(code) : g_itemdata.getName(code); }

bool eventEntry(int type, EventEntry& out) {
    if (g_hooks.eventEntry) return g_hooks.eventEntry(type, out);
    const cItemData::sEvent* ev = g_itemdata.getEvent(type);
    if (!ev) return false;
    out.characters.assign(ev->characters, ev->characters + 2);
    out.file = ev->file;
    return true;
}

bool experienceUsing() { return g_hooks.experienceUsing ? g_hooks.experienceUsing() : g_freeData.getIsExperienceUsing(); }

void saleFreeItemTime(uint32_t now, uint32_t begin, uint32_t end) {
    if (g_hooks.saleFreeItemTime)
        g_hooks.saleFreeItemTime(now, begin, end);
    else
        g_freeData.setSale_FreeItemTime(now, begin, end);
}

void saleFreeItemUseTimeClear() {
    if (g_hooks.saleFreeItemUseTimeClear)
        g_hooks.saleFreeItemUseTimeClear();
    else
        g_freeData.setSale_FreeItemUseTimeClear();
}

void saleFreeItemUseTime(uint32_t code, uint32_t end, uint32_t now) {
    if (g_hooks.saleFreeItemUseTime)
        g_hooks.saleFreeItemUseTime(code, end, now);
    else
        g_freeData.setSale_FreeItemUseTime(static_cast<int>(code), end, now);
}

void freeItemJson(const Json::Value& reply) {
    if (g_hooks.freeItemJson)
        g_hooks.freeItemJson(reply);
    else
        g_freeData.setItemJson(reply);
}

void freeExperience(const Json::Value& reply) {
    if (g_hooks.freeExperience)
        g_hooks.freeExperience(reply);
    else
        g_freeData.setExperience(reply);
}

int currentGameType() {
    return g_hooks.currentGameType ? g_hooks.currentGameType() : cMainmenuLayer::getGameType();
}

std::string gameName(int type) {
    return g_hooks.gameName ? g_hooks.gameName(type) : cMainmenuLayer::getGameName(type);
}

void showHint(const std::string& text) {
    if (g_hooks.showHint) {
        g_hooks.showHint(text);
        return;
    }
    if (eng::Layer* layer = getCurrentMainLayer()) cHintLayer::show(layer, text, 1, nullptr);
}

void startAlarm(uint32_t seconds, const std::string& title, const std::string& text, const std::string& id) {
    if (g_hooks.startAlarm)
        g_hooks.startAlarm(seconds, title, text, id);
    else
        startAlram(seconds, title, text, id);
}

void setSessionId(const std::string& id) {
    if (g_hooks.setSessionId) {
        g_hooks.setSessionId(id);
    } else {
        g_sessionId = id;
        cRequest::setSessionId(id);
    }
}

const std::string& sessionId() { return g_sessionId; }

void post(const char* name) {
    if (g_hooks.post)
        g_hooks.post(name);
    else if (name)
        eng::NotificationCenter::getInstance()->postNotification(name);
}

void requestRefresh() {
    if (g_hooks.requestRefresh)
        g_hooks.requestRefresh();
    else if (g_ResumeDelegate)
        g_ResumeDelegate->resumeGameServer();
}

// The social facade's records by default.
LocalUser localUser() {
    if (g_hooks.localUser) return g_hooks.localUser();
    const sLocalUser& me = g_Kakao.getLocalUser();
    LocalUser out;
    out.userId = me.userId;
    out.nickname = me.nickname;
    out.profileImageUrl = me.profileImageUrl;
    out.imageFile = me.imageFile;
    out.score = me.score;
    return out;
}

bool appFriend(const std::string& userId, AppFriend& out) {
    if (g_hooks.appFriend) return g_hooks.appFriend(userId, out);
    const sAppFriend* f = g_Kakao.getAppFriend(userId);
    if (!f) return false;
    out.userId = f->userId;
    out.nickname = f->nickname;
    out.profileImageUrl = f->profileImageUrl;
    out.imageFile = f->imageFile;
    return true;
}

} // namespace accountlinks
