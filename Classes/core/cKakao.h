#pragma once
// The social-platform facade: the game's one gateway to the platform, which only the app's Java
// part can reach. Requests go out as static Java calls by name; answers come back through the
// native entry points and are fanned out to the attached observers.
//
// Delivery while the list changes. An observer may attach or detach anyone (itself included)
// from inside its callback: a popup closes itself, a scene replaces itself. Notify therefore
// walks a snapshot of the list taken when the answer arrives, and before each call checks that
// the entry is still attached. Entries carry a serial number given at attach time, so an
// observer that was detached and freed, with a new one attached at the same address, is not
// mistaken for the old entry. Net effect: nobody is called twice for one answer, nobody after
// detaching, and observers attached during a delivery wait for the next answer.
//
// The friend records, their parsers, the ranking and the picture file names are in
// cKakaoUser.h / cKakaoUser.cpp.
#include "Classes/core/cKakaoUser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Node;
}

// One platform answer, copied by value to every observer.
struct sKakaoArg {
    int type = 0;          // 0 success; anything else a failure
    int httpStatus = 0;    // the platform call's HTTP status, as the Java part reports it
    int kakaoStatus = 0;   // the platform's own status or error code (see getLineErrorString)
    std::string json;      // the platform's JSON answer or message text; may be empty

    sKakaoArg() = default;
    sKakaoArg(int t, int http, int status, const std::string& text)
        : type(t), httpStatus(http), kakaoStatus(status), json(text) {}
};

// What a screen implements to hear platform answers. Every callback has an empty default; the
// facade delivers onLogin, onLocalUser, onFriends, onLogout, onUnregister, onMessage,
// onTimeline and onResume and never the other six. Constructing one attaches nothing.
class cKakaoObserver {
public:
    virtual void onLogin(const sKakaoArg&) {}
    virtual void onLocalUser(const sKakaoArg&) {}
    virtual void onFriends(const sKakaoArg&) {}
    virtual void onLogout(const sKakaoArg&) {}
    virtual void onUnregister(const sKakaoArg&) {}
    virtual void onMessage(const sKakaoArg&) {}
    virtual void onGuestLogin(const sKakaoArg&) {}
    virtual void onTimeline(const sKakaoArg&) {}
    virtual void onResume(const sKakaoArg&) {}
    virtual void onMapping(const sKakaoArg&) {}
    virtual void onContactFriends(const sKakaoArg&) {}
    virtual void onAcceptFriends(const sKakaoArg&) {}
    virtual void onUploadScore(const sKakaoArg&) {}
    virtual void onCopyAsset(const sKakaoArg&) {}
};

// An observer operation, e.g. &cKakaoObserver::onFriends.
typedef void (cKakaoObserver::*KakaoObserverMethod)(const sKakaoArg&);

class cKakao {
public:
    cKakao() = default;
    ~cKakao();
    cKakao(const cKakao&) = delete;
    cKakao& operator=(const cKakao&) = delete;

    // The social platform of this edition: 1 (LINE). Screens of the other platforms (4:
    // WeChat/QQ; 0, 2, 3: the others) choose their branch by it and so never open here.
    static constexpr int kSocialLine = 1;
    static constexpr int kSocialWeChat = 4;
    static int getSocialTarget() { return kSocialLine; }

    // --- observer hub ---
    // Appends the observer unless it is attached already (then it keeps its first place).
    void attachObserver(cKakaoObserver* observer);
    // Removes every entry of the observer, and forgets it as a message sender; an unknown
    // observer changes nothing.
    void dettachObserver(cKakaoObserver* observer);
    bool IsObserver(cKakaoObserver* observer) const;
    // Calls the operation with the same record on every attached observer, first attached
    // first (see the file comment for changes during the walk).
    void Notify(KakaoObserverMethod operation, const sKakaoArg& arg);
    // onMessage on the observer whose message is pending (the oldest sender still attached),
    // else on the most recently attached observer; nothing without observers.
    void NotifyLastObserver(const sKakaoArg& arg);
    // Senders whose platform message has not been answered yet, oldest first.
    size_t getPendingMessageCount() const { return m_messageSenders.size(); }
    size_t getObserverCount() const { return m_observers.size(); }

    // --- answers from the platform (called by the native entry points) ---
    void onLogin(int type, int httpStatus, int kakaoStatus, const std::string& json);
    // On success the local user is filled from json first.
    void onLocalUser(int type, int httpStatus, int kakaoStatus, const std::string& json);
    // On success the friend lists are rebuilt from json first (event friends dropped).
    void onFriends(int type, int httpStatus, int kakaoStatus, const std::string& json);
    void onLogout(int type, int httpStatus, int kakaoStatus, const std::string& json);
    void onUnregister(int type, int httpStatus, int kakaoStatus, const std::string& json);
    void onMessage(int type, int httpStatus, int kakaoStatus, const std::string& json);
    // The platform message popup's answer: onMessage of the last attached observer only.
    void onMessageCurPopup(int type, int httpStatus, int kakaoStatus, const std::string& json);
    void onTimeline(int type, int httpStatus, int kakaoStatus, const std::string& json);
    void onResume(int type, int httpStatus, int kakaoStatus, const std::string& json);
    // The same with a ready record. A successful answer's JSON may carry the platform's
    // access token ("access_token"); it is kept for the game-server login (see
    // getAccessToken) before the observers hear the answer.
    void onLogin(const sKakaoArg& arg);
    void onResume(const sKakaoArg& arg);

    // --- requests to the Java part (none waits for the platform) ---
    bool hasTocken();
    // The access token of the last successful platform login that carried one ("" before). The game server checks it against the player's id; it is never
    // written to the log.
    const std::string& getAccessToken() const { return m_accessToken; }
    void login();
    void logout();
    void localuser();
    void friends();
    void unregister();
    void resume();
    // Opens the platform's message popup for a friend: the friend's platform nickname (empty
    // for an unknown id), text, UI text 384, and text followed by extra. handler is not used.
    // When node is an attached observer, the answer goes back to it (one answer per message,
    // in the order sent), so an observer attached meanwhile cannot take it; otherwise the
    // answer reaches the last attached observer's onMessage.
    void messageCurPopup(const std::string& userId, const std::string& text, const std::string& extra,
                         eng::Node* node = nullptr, void* handler = nullptr);
    void timeline(int64_t number, const std::string& text1, const std::string& text2, const std::string& text3,
                  const std::string& text4);
    // Linking a guest to a platform account: this edition's accounts are always linked, so the
    // call does nothing and no answer follows.
    void requestMappingToAccount() {}
    void openUrl(const std::string& url);
    void goStore();
    void openNotice();
    void openHelp();
    void openTerms(bool flag);
    // out is cleared, then gets the Java part's address; an empty answer returns false,
    // otherwise a final "/" is added when missing and true is returned.
    bool getGameServerUrl(std::string& out);
    // True when the app is a test (alpha) build.
    bool isAlpha();

    // Hooks of the platform's token handling around the game-server login; this build keeps
    // nothing there, so both do nothing.
    void clearToken() {}
    void onCallbackLoginFromGameServer() {}

    // --- other operations ---
    // Acts as a press of the device's back key.
    void onWebviewPopup();
    // Schedules the local alarms, saves the settings file and ends the director, in this order.
    void exitGame();
    // The text that explains a platform error code (empty for codes outside the table).
    static std::string getLineErrorString(int code);
    // The fallback, unchanged.
    static std::string getMsgSendErrorString(int code, const std::string& fallback);

    // --- local user and friends (cKakaoUser.cpp) ---
    void parserLocalUser(const std::string& text);
    void parserFriends(const std::string& text);
    static std::string getUserIdJsonKey(const Json::Value& entry);
    // Applies a ranking list of a game-server reply (its "detail"); key "weekly-ranking" is the
    // complete list of the login reply and drops the app friends it omits, "ranking" is partial.
    void setAppFriends(const Json::Value& reply, const std::string& key);
    void setEventFriends(const Json::Value& reply);
    void updateBlock(const std::string& userId, const Json::Value& reply);
    void destroyFriends();
    void destroyAppFriends();
    void destroyEventFriends();
    void destory();

    sLocalUser& getLocalUser() { return m_localUser; }
    const sLocalUser& getLocalUser() const { return m_localUser; }
    const std::vector<sFriend*>& getFriends() const { return m_friends; }
    const std::vector<sAppFriend*>& getAppFriends() const { return m_appFriends; }
    const std::vector<sEventFriend*>& getEventFriends() const { return m_eventFriends; }
    int getAppFriendSize() const { return static_cast<int>(m_appFriends.size()); }
    sEventFriend* getEventFriend() const { return m_eventFriends.empty() ? nullptr : m_eventFriends.front(); }
    // Borrowed pointers: valid until the next friends answer or "weekly-ranking" reply.
    sFriend* getFriend(const std::string& userId) const;
    sAppFriend* getAppFriend(const std::string& userId) const;
    std::string getNickName(const std::string& userId) const;
    std::string getFriendNick(const std::string& userId) const;
    std::string getImageFile(const std::string& userId) const;
    std::string getReduceName(const std::string& userId) const;
    // True for an id found in neither friend list.
    bool isMessageBlock(const std::string& userId) const;

    // Picture file names: the safe form of userId plus ".png" or ".jpg" (by the URL's ending);
    // "" when the URL has no "/" or the id cannot be a file name.
    static std::string getFile(const std::string& url, const std::string& userId);
    // The safe form of the URL's last segment; "" when there is none.
    static std::string getFile(const std::string& url);
    // The one mapping from an outside name to a file name: letters, digits, "-", "_" and "."
    // are kept; "", "." and ".." give "" (refused); any other name is replaced by the
    // 32-digit MD5 of its bytes, so it can never step out of its folder.
    static std::string safeFileName(const std::string& name);

    // --- ranking ---
    // Appends one entry per app friend, then the local user, and sorts out (highest first).
    void getSortList(std::vector<sKakaoSort>& out) const;
    // The app friend at the 1-based ranking position; null past the end or at the local user.
    sAppFriend* getRank(int position) const;
    // Appends the app friends at positions from..to (skipping the local user) and returns the
    // size of out; 0 and out unchanged when from or to lies past the end.
    int getRankFromRange(std::vector<sAppFriend*>& out, int from, int to) const;
    // 1 + the number of app friends scoring above the local user.
    int getMyRank() const;
    // Countdown to the weekly reset (UI texts 505-508), at most 127 characters.
    void getNextResetString(std::string& out);
    uint32_t getNextResetTime() const { return m_nextResetTime; }
    void setNextResetTime(uint32_t t) { m_nextResetTime = t; }

    // Observers and records back to the start state (tests).
    void resetForTest();

private:
    struct Entry {
        cKakaoObserver* observer;
        uint64_t serial;
    };
    bool isAttachedEntry(const Entry& e) const;
    void parserLocalUserFromJson(const Json::Value& root);
    void parserFriendsFromJson(const Json::Value& root);

    std::vector<Entry> m_observers;
    std::vector<cKakaoObserver*> m_messageSenders;   // pending platform messages, oldest first
    uint64_t m_nextSerial = 1;
    sLocalUser m_localUser;
    std::vector<sFriend*> m_friends;
    std::vector<sAppFriend*> m_appFriends;
    uint32_t m_nextResetTime = 0;
    std::vector<sEventFriend*> m_eventFriends;
    std::string m_accessToken;
};

extern cKakao g_Kakao;
