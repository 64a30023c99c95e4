#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <json/reader.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include "engine/base/Json.h"

using namespace acctjson;

void cRegularSpecialEventLayer::loadScript(const Json::Value& script) {
    m_stuffs.clear();
    if (const Json::Value* res = object(script, "ResourceData")) {
        m_ccbInfo.listCCBI = S(*res, "listCCBI");
        m_ccbInfo.touchCCBI = S(*res, "touchCCBI");
        m_ccbInfo.curmaxCCBI = S(*res, "curmaxCCBI");
        m_ccbInfo.detailCCBI = S(*res, "detailCCBI");
    }
    for (int n = 1;; ++n) {
        char key[24];
        std::snprintf(key, sizeof(key), "eventStuff%d", n);
        const Json::Value* e = object(script, key);
        if (!e || e->empty()) break;
        stuffifo s;
        s.probability = I(*e, "probability");
        s.count = I(*e, "count");
        if (const Json::Value* list = array(*e, "list")) {
            for (const Json::Value& p : *list) {
                std::string page;
                if (toS(p, page)) s.list.push_back(page);
            }
        }
        m_stuffs.push_back(s);
    }
}

void cRegularSpecialEventLayer::setDailyRewardList(int index, const Json::Value& reward) {
    sReward& r = m_rewards[index];
    const int amount = I(reward, "amount");
    const std::string type = S(reward, "type");
    if (type == "coin") r.coin = amount;
    else if (type == "life") r.life = amount;
    else if (type == "cash") r.cash = amount;
    else if (type == "1") r.item1 = true;
    else if (type == "2") r.item2 = true;
}

void cRegularSpecialEventLayer::setEventData(const Json::Value& value, uint32_t now) {
    getScript();
    m_isAllClear = B(value, "isAllClear");
    const int64_t off = static_cast<int64_t>(eng::Clock::now()) - static_cast<int64_t>(now);
    for (size_t i = 0; i < m_stuffs.size(); ++i) {
        char key[24];
        std::snprintf(key, sizeof(key), "object%d", static_cast<int>(i));
        const Json::Value empty;
        const Json::Value* o = object(value, key);
        const Json::Value& obj = o ? *o : empty;
        stuffifo& s = m_stuffs[i];
        s.currentCount = I(obj, "currentCount");
        s.maxCount = I(obj, "maxCount");
        s.delayTime = shift(U(obj, "remainTime"), off);
        if (s.currentCount < s.maxCount)
            s.state = 0;
        else
            s.state = B(obj, "rewardPossible") ? 1 : 2;
    }
    if (const Json::Value* r = object(value, "todayReward")) setDailyRewardList(0, *r);
    if (const Json::Value* r = object(value, "nextReward")) setDailyRewardList(1, *r);
}

bool cRegularSpecialEventLayer::isProbability(int index) const {
    if (index < 0 || index >= static_cast<int>(m_stuffs.size())) return false;
    const int n = m_stuffs[index].probability / 10;
    // Ten slots, the first n set, shuffled; the first slot decides. Drawn through the one
    // random seam so a pinned seed replays.
    int slots[10];
    for (int i = 0; i < 10; ++i) slots[i] = i < n ? 1 : 0;
    for (int i = 9; i > 0; --i) {
        int j = static_cast<int>(eng::Random::lrand48() % (i + 1));
        std::swap(slots[i], slots[j]);
    }
    return slots[0] == 1;
}

int cRegularSpecialEventLayer::checkPageName(const std::string& page) {
    m_currentStuff = 0;
    if (m_isAllClear) return 0;
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    for (size_t i = 0; i < m_stuffs.size(); ++i) {
        const stuffifo& s = m_stuffs[i];
        if (s.currentCount >= s.maxCount || now < s.delayTime) continue;
        if (std::find(s.list.begin(), s.list.end(), page) == s.list.end()) continue;
        m_currentStuff = isProbability(static_cast<int>(i)) ? static_cast<int>(i) + 1 : 0;
        return m_currentStuff;
    }
    return 0;
}

cPopupLayer* cRegularSpecialEventLayer::getStuffsViewPopup(const std::string& pageName, bool show) {
    m_isShowPopup = show;
    checkPageName(pageName);
    // The object view is built by the event screens; none exists yet.
    return nullptr;
}

cPopupLayer* cRegularSpecialEventLayer::getStuffsViewPopup(int playCount) {
    (void)playCount;   // decides only whether a view is built, and none is built yet
    m_isShowPopup = true;
    m_currentStuff = 3;
    return nullptr;
}

cPopupLayer* cRegularSpecialEventLayer::getStorePopup() { return nullptr; }

cPopupLayer* cRegularSpecialEventLayer::getMissionListPopup() { return nullptr; }

bool cRegularSpecialEventLayer::isRegularStuffLastCount() const {
    if (m_currentStuff <= 0 || m_currentStuff > static_cast<int>(m_stuffs.size())) return false;
    const stuffifo& s = m_stuffs[m_currentStuff - 1];
    return s.currentCount + 1 >= s.maxCount;
}

void cRegularSpecialEventLayer::getScript() {
    std::string name;
    cConfig::getFilenameFromGamedata("s_regularEvent.json", name);
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size);
    Json::Value script;
    if (data) {
        // A script that does not parse gives no kinds: no object ever appears.
        eng::parseJsonLogged(reinterpret_cast<const char*>(data), size, script, "s_regularEvent.json");
        delete[] data;
    }
    loadScript(script);
}
