#pragma once
// The regular special (hidden-object) event controller. The login reply creates one when it
// carries "regularEvent"; the account keeps the only reference and releases it through the
// engine's release. It is a layer only so that requests can target it: it is never on screen.
//
// It holds the kinds of the event script with the server's counts, the day's rewards and the
// popup flags; it decides whether an object shows on a page or after a round, builds the object
// view (cRegularSpecialGuidePopupLayer), the message that follows a find, the event's mission
// list (cRegularSpecialMissionPopupLayer) and its detail popup, and sends the reward claim.
// It keeps a reference to the view and the list it built last, and tells them when it goes.
#include "engine/node/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}
namespace eng {
struct Size;
}

class cPopupLayer;
class cRegularSpecialGuidePopupLayer;
class cRegularSpecialMissionPopupLayer;

class cRegularSpecialEventLayer : public eng::Layer {
public:
    // Kinds beyond the fifth have no picture, size, name or detail text: they are not read.
    static constexpr int kMaxKinds = 5;
    // The kind that shows after rounds (a kind number) and the z order of what is attached.
    static constexpr int kRoundKind = 3;
    static constexpr int kAttachZ = 2;
    // Mission texts.
    static constexpr int kTextKindName = 19;   // + kind number
    static constexpr int kTextFound = 28;
    static constexpr int kTextClaimed = 34;
    static constexpr int kTextAllClear = 35;
    // Tags of the mission list's pieces (+ kind index) and of the object view.
    static constexpr int kTagCount = 10001;
    static constexpr int kTagTarget = 50001;
    static constexpr int kTagDetail = 20001;
    static constexpr int kTagClaimed = 30001;
    static constexpr int kTagClaim = 40001;
    static constexpr int kTagDoneMark = 101;
    static constexpr int kTagOpenMark = 201;
    static constexpr int kTagDoneMark2 = 501;
    static constexpr int kTagAllClear = 2001;
    static constexpr int kTagTodayReward = 1001;
    static constexpr int kTagNextReward = 1002;
    static constexpr int kTagObject = 10001;
    static constexpr int kTagKindName = 10002;
    static constexpr int kTagDecorationA = 101;
    static constexpr int kTagDecorationB = 102;

    struct stuffifo {
        std::vector<std::string> list;   // page names
        uint32_t delayTime = 0;          // device time from which the kind may appear
        int state = 0;                   // 0 collecting, 1 reward possible, 2 done
        int currentCount = 0;
        int maxCount = 0;
        int probability = 0;
        int count = 0;                   // round interval (third kind)
    };
    struct sReward {
        int coin = 0;
        int life = 0;
        int cash = 0;
        bool item2 = false;
        bool item1 = false;
    };
    struct sCCBInfo {
        std::string listCCBI, touchCCBI, curmaxCCBI, detailCCBI;
    };

    cRegularSpecialEventLayer() = default;
    ~cRegularSpecialEventLayer() override;

    // Loads the event script, then applies the "regularEvent" object; now is the reply's
    // server "now".
    void setEventData(const Json::Value& value, uint32_t now);
    // Reads "s_regularEvent.json" of the game-data archive into the kinds (see loadScript).
    void getScript();
    // Applies an event script object: layout names and one kind per "eventStuff%d", at most
    // five. The round-end object needs a third kind with a "count" of at least 1.
    void loadScript(const Json::Value& script);
    bool hasRoundKind() const { return m_hasRoundKind; }

    // The page check: the first eligible kind listing the page is tried, at its chance. With
    // show the new view is returned for the caller to queue; without, it is attached to the
    // current main layer. nullptr when no new view was built or show is off.
    cPopupLayer* getStuffsViewPopup(const std::string& pageName, bool show);
    // The round-end check: the third kind's view after a play count that is a multiple of its
    // "count", while that kind is not complete.
    cPopupLayer* getStuffsViewPopup(int playCount);
    // What follows a queued view: the list when the find will complete the kind, else the
    // message naming the count the find will reach; nullptr without a current kind.
    cPopupLayer* getStorePopup();
    // The mission list, built and filled while none is open; the open one otherwise.
    cRegularSpecialMissionPopupLayer* getMissionListPopup();
    bool isRegularStuffLastCount() const;

    // --- what the popups call ---
    // A successful find reply: counts it, closes the view and, for a view of a page, shows
    // what follows. A reply without "regularEvent" only closes the view.
    void setConvergeStuffN(const Json::Value& detail);
    // 1 from the list's entry, anything else from the view's.
    void setClosedPopup(int which);
    void setIsListPopupClosed() { m_isListPopupClosed = true; }
    void setIsSutffPopupClosed();
    void showLastRewardPopup();
    void onButtonPressed(eng::Ref* sender, unsigned int event);
    void onLastRewardPressed();
    // The reply of a claim ("regularEvent-confirm").
    void getMaxStuffReward(eng::Node* node, void* reply);

    bool getIsDailyAllClear() const { return m_isAllClear; }
    bool getIsListPopupClosed() const { return m_isListPopupClosed; }
    bool getIsStuffPopupClosed() const { return m_isStuffPopupClosed; }
    bool getIsRewardPressed() const { return m_isRewardPressed; }
    void setIsRewardPressed(bool flag) { m_isRewardPressed = flag; }

    const std::vector<stuffifo>& getStuffs() const { return m_stuffs; }
    const sReward& getReward(int index) const { return m_rewards[index == 1 ? 1 : 0]; }
    const sCCBInfo& getCCBInfo() const { return m_ccbInfo; }
    int getCurrentStuff() const { return m_currentStuff; }
    cRegularSpecialGuidePopupLayer* getStuffPopup() const { return m_stuffPopup; }
    cRegularSpecialMissionPopupLayer* getListPopup() const { return m_listPopup; }

    // The reward's text by the first of coin, cash, life, item1, item2 that is set; "" none.
    std::string getRewardString(int index);
    // The kind's name (mission text 19 + kind) and its picture and size in the views.
    static std::string kindName(int kind);
    static const char* kindFrame(int kind);
    static eng::Size kindSize(int kind);

    const char* getClassName() const override { return "cRegularSpecialEventLayer"; }

private:
    int checkPageName(const std::string& page);
    bool isProbability(int index) const;
    void setDailyRewardList(int index, const Json::Value& reward);
    void createStuffsView(int kind, bool show);
    void taggingStuffsView(int kind);
    void taggingMissionListPopup();
    void setDailyRewardText(int index);
    void setSendRewardPacket(int index);
    bool validKind(int kind) const { return kind >= 1 && kind <= static_cast<int>(m_stuffs.size()); }
    void keepStuffPopup(cRegularSpecialGuidePopupLayer* view);
    void keepListPopup(cRegularSpecialMissionPopupLayer* list);

    char m_rewardText[128] = {};
    cRegularSpecialMissionPopupLayer* m_listPopup = nullptr;   // retained
    cRegularSpecialGuidePopupLayer* m_stuffPopup = nullptr;    // retained
    std::vector<stuffifo> m_stuffs;
    sReward m_rewards[2];
    sCCBInfo m_ccbInfo;
    bool m_isStuffPopupClosed = true;
    bool m_isListPopupClosed = true;
    bool m_isAllClear = false;
    bool m_isRewardPressed = false;
    bool m_isShowPopup = false;
    bool m_hasRoundKind = false;
    int m_pressedTag = 0;
    int m_currentStuff = 0;
};
