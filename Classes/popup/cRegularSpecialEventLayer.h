#pragma once
// The regular special (hidden-object) event controller. The login reply creates one when it
// carries "regularEvent"; the account keeps the only reference and releases it through the
// engine's release. This holds the event's data and answers its queries: the kinds of the
// event script with the server's counts, the rewards, the page check and the round-end check.
// The object view, mission list and message popups come with the event screens; until then
// the popup getters build nothing and return null.
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class cPopupLayer;

class cRegularSpecialEventLayer : public eng::Ref {
public:
    struct stuffifo {
        int probability = 0;
        int count = 0;
        std::vector<std::string> list;   // page names
        int currentCount = 0;
        int maxCount = 0;
        uint32_t delayTime = 0;          // device time from which the kind may appear
        int state = 0;                   // 0 collecting, 1 reward possible, 2 done
    };
    struct sReward {
        int coin = 0;
        int life = 0;
        int cash = 0;
        bool item1 = false;
        bool item2 = false;
    };
    struct sCCBInfo {
        std::string listCCBI, touchCCBI, curmaxCCBI, detailCCBI;
    };

    cRegularSpecialEventLayer() = default;

    // Loads the event script, then applies the "regularEvent" object; now is the reply's
    // server "now".
    void setEventData(const Json::Value& value, uint32_t now);
    // Reads "s_regularEvent.json" of the game-data archive into the kinds (see loadScript).
    void getScript();
    // Applies an event script object: layout names and one kind per "eventStuff%d".
    void loadScript(const Json::Value& script);

    cPopupLayer* getStuffsViewPopup(const std::string& pageName, bool show);
    cPopupLayer* getStuffsViewPopup(int playCount);
    cPopupLayer* getStorePopup();
    cPopupLayer* getMissionListPopup();
    bool isRegularStuffLastCount() const;

    bool getIsDailyAllClear() const { return m_isAllClear; }
    bool getIsListPopupClosed() const { return m_isListPopupClosed; }
    bool getIsStuffPopupClosed() const { return m_isStuffPopupClosed; }
    bool getIsRewardPressed() const { return m_isRewardPressed; }
    void setIsRewardPressed(bool flag) { m_isRewardPressed = flag; }

    const std::vector<stuffifo>& getStuffs() const { return m_stuffs; }
    const sReward& getReward(int index) const { return m_rewards[index == 1 ? 1 : 0]; }
    const sCCBInfo& getCCBInfo() const { return m_ccbInfo; }
    int getCurrentStuff() const { return m_currentStuff; }

private:
    int checkPageName(const std::string& page);
    bool isProbability(int index) const;
    void setDailyRewardList(int index, const Json::Value& reward);

    sCCBInfo m_ccbInfo;
    std::vector<stuffifo> m_stuffs;
    sReward m_rewards[2];
    bool m_isAllClear = false;
    bool m_isListPopupClosed = true;
    bool m_isStuffPopupClosed = true;
    bool m_isRewardPressed = false;
    bool m_isShowPopup = false;
    int m_currentStuff = 0;
};
