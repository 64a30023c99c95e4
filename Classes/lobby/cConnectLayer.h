#pragma once
// The connect layer: the root of the connect layout and the driver of the connect sequence, a
// fixed chain of steps each started by the end of the one before:
//   local user -> "config.bin" -> "notification.bin" -> game-data archive -> patch list and
//   files -> "notification" -> the notices, one at a time -> the touch screen, which starts
//   the friends list and "login" behind it -> the hand-over to the main menu, once the login
//   has succeeded and the player has touched the screen.
// Every failure ends in a message box on this layer: as a rule OK repeats the step and Cancel
// ends the application. Popups that the login raises before the touch are held back and shown,
// one at a time, from the touch on.
//
// Guards the sequence keeps beyond the plain chain: it starts once, however many timelines of
// the layout end; the hand-over's data set-up runs once, whatever the timer does meanwhile; a
// platform friends answer that asks to be asked again is asked again after a pause, a few
// times, then reported like any other failure.
//
// Index: construction | entry and exit | layout bindings | status, boxes and held-back popups |
// the notices and the touch screen | downloads | "notification" | friends and "login" |
// hand-over.
#include "Classes/core/cKakao.h"

#include "engine/base/Selectors.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

namespace eng {
class LabelTTF;
}

class cConnectLayer : public eng::Layer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate,
                      public cKakaoObserver {
public:
    // Tag of the layer's own waiting overlay (patch check, and after the touch until "login").
    static const int kWaitingOverlayTag = 100;
    static constexpr const char* kTouchMeLayout = "title_ccb/touchme.ccbi";
    static constexpr const char* kLoadingMusic = "sound_line/V_LOADING_TITLE_ja";
    // A friends answer of kind 2 ("ask again") is asked again this much later, at most this
    // many times in a row, before it is reported as a failure.
    static constexpr float kFriendsAskAgainDelay = 1.0f;
    static const int kFriendsAskAgainLimit = 3;
    // The "login" result that sends the player back to the title.
    static const int kLoginResultBackToTitle = 14;

    struct sNotice {
        int kind = 0;            // 1 a web notice, 0 a text notice
        std::string contents;    // a text notice's text
        std::string url;         // a web notice's page
        // Greater kind first: a stable sort puts every web notice before every text notice.
        bool operator<(const sNotice& other) const { return kind > other.kind; }
    };

    // --- construction ---
    static cConnectLayer* create();
    ~cConnectLayer() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    // --- entry and exit ---
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // The end of any timeline of the layout starts the chain (once).
    void completedAnimationSequenceNamed(const char* name) override;
    // Starts the chain 0.05 s from now unless it has started already.
    void startChain();

    // --- layout bindings ---
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;

    // --- status, boxes and held-back popups ---
    // Shows the status background while the touch screen is hidden, then the text.
    void setStatus(const std::string& text);
    const std::string& getStatus() const { return m_status; }
    // Ends the application.
    virtual void onCancel();
    // The store page, then the end of the application.
    void onOpenMarket();
    // Back to the title scene.
    void onGoCi();
    // Retains the popup into the held-back list (nothing for null).
    void storePopup(eng::Node* popup);
    // A one-button box now when the player has touched the screen, else held back.
    void addStoredPopup(eng::Node* parent, const std::string& text, eng::Ref* target, eng::SEL_CallFunc selector);
    // The same for a two-button box.
    void addStoredPopup(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                        eng::SEL_CallFunc cancelSelector, const std::string& text);
    // Shows the first held-back popup unless another box is up.
    void showStorePopup();

    // --- the notices and the touch screen ---
    // "popupclose" (and once the "notification" reply): next notice, held-back popup or
    // touch screen.
    void onPopupClose(eng::Ref* object);
    void onNextPopup(float dt);
    void addNoticeWeb(const std::string& url);
    void addNoticeText(const std::string& text);
    void onTouchMe();

    // --- downloads ---
    void onRequestStart(float dt);
    void localuser(float dt);
    void onLocalUser(const sKakaoArg& arg) override;
    void onLocalRetry();
    void requestConfig();
    void onRequesetConfigCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void requestCdnNotice();
    void requestCdnNotice(float dt);
    void onCdnNotiDownloadCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void requestCdnGameList();
    void requestCdnGameList(float dt);
    void downloadGameData();
    void onDownloadGameDataCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // The frames from the archive's arrival to the patch step: its texts in the first frame
    // after the archive opened, the patch step in the next.
    void stepToCheckUpdate(float dt);
    void startCheckUpdate();
    // Fetches the patch list and hands it to the update manager.
    virtual void checkUpdateFileList();
    void onDownloadUpdateFileListCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // From the patch step's end until the player touches the screen, the stored scene files a
    // patch brought (a translated language's, hundreds) are judged at the end of the frames, in
    // their quiet part, each built once beside its packaged file to see that it may stand in for
    // it (eng::ReadAhead::judgeInQuietFrames), so the main menu and the popups after it open
    // without doing that in their frames. A frame that opens a notice, a stored box or the touch
    // screen judges none. A frame takes a file's build only while it has spent less CPU than this
    // (microseconds).
    static const long long kQuietFrameMicros = 600;
    // The update manager's reports: before each file (current from 1 to total), once when
    // the step ends (downloaded false when no file was needed), and when a file failed.
    virtual void onUpdateStart(int current, int total, unsigned bytes);
    virtual void onUpdateFinished(bool downloaded);
    virtual void onUpdateFailed(int code, const std::string& file);

    // --- "notification" ---
    // Sends "notification" 0.01 s from now.
    void requestNotice();
    void requestNotice(float dt);
    void onNotifiy(eng::Node* sender, void* data);

    // --- friends and "login" ---
    void friends(float dt);
    void onFriends(const sKakaoArg& arg) override;
    void onFriendsRetry();
    // What the friends failure box puts in its brackets.
    static std::string friendsErrorText(const sKakaoArg& arg);
    void onFriendsSuccess();
    // Deletes the stored pictures of the local user and of every friend.
    void removefile();
    void login();
    using cKakaoObserver::onLogin;
    void onLogin(eng::Node* sender, void* data);
    void onUnRegistCancel();
    void onGoCiByWithdrawAccount();

    // --- hand-over ---
    void goNextScene();
    void nextScene(float dt);
    void enterMainmenu(float dt);

    // --- queries ---
    const std::vector<sNotice>& getNotices() const { return m_notices; }
    size_t getStoredPopupCount() const { return m_storedPopups.size(); }
    eng::Node* getTouchScreen() const { return m_touchScreen; }
    bool isStart() const { return m_isStart; }
    bool isHandOverStarted() const { return m_handOverStarted; }
    bool hasServerReply() const { return m_serverReply; }
    bool isChainStarted() const { return m_chainStarted; }
    int getFriendsAskAgainCount() const { return m_friendsAskAgain; }
    unsigned getUpdateBytes() const { return m_updateBytes; }
    // The topmost popup child tagged 99990 (a box or a notice), or null.
    eng::Node* getTopBox() const;
    eng::LabelTTF* getStatusLabel() const { return mStatus; }
    eng::Node* getStatusBg() const { return mStatusBg; }
    eng::Node* getTouchMe() const { return mTouchMe; }
    eng::LabelTTF* getVersionLabel() const { return mVersion; }
    // Whether the balance table was loaded by a hand-over in this process.
    static bool isBalanceTableLoaded() { return s_balanceTableLoaded; }
    static void resetBalanceTableLoadedForTest() { s_balanceTableLoaded = false; }

    const char* getClassName() const override { return "cConnectLayer"; }

protected:
    cConnectLayer();

private:
    // A GET to this layer's reply method; a reader, when given, works on the body on the network
    // thread before the reply is handed over.
    void sendGet(const std::string& url, const char* tag, size_t maxSize, eng::SEL_HttpResponse selector,
                 eng::HttpRequest::Reader reader = nullptr);
    // The patch step's box: OK fetches the list again, Cancel ends the application.
    void showPatchListRetry();
    void askFriendsAgain(float dt);

    eng::LabelTTF* mStatus = nullptr;                          // retained
    eng::Node* mStatusBg = nullptr;                            // retained
    eng::Node* mTouchMe = nullptr;                             // retained
    eng::Node* m_touchScreen = nullptr;                        // a child of mTouchMe; not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained
    std::vector<sNotice> m_notices;
    bool m_isStart = false;
    bool m_handOverStarted = false;
    bool m_noticeFileRequested = false;
    std::vector<eng::Node*> m_storedPopups;                    // each retained
    bool m_serverReply = false;
    eng::LabelTTF* mVersion = nullptr;                         // retained

    std::string m_status;
    unsigned m_updateBytes = 0;
    bool m_chainStarted = false;
    bool m_observingPopupClose = false;
    bool m_dataSetUpDone = false;
    int m_friendsAskAgain = 0;
    int m_checkUpdateStep = 0;
    unsigned m_checkUpdateFrame = 0;   // the director frame of the last step taken

    static bool s_balanceTableLoaded;
};

class cConnectBuilderLoader : public eng::CustomLayerLoader<cConnectLayer> {
public:
    static cConnectBuilderLoader* loader();
};
