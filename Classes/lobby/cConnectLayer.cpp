#include "Classes/lobby/cConnectLayer.h"

#include "Classes/cGameDataFile.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"
#include "Classes/popup/cTitleNoticeText.h"
#include "Classes/popup/cTitleNoticeWeb.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "Classes/core/TransferLimits.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Number.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include "engine/base/Json.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

bool cConnectLayer::s_balanceTableLoaded = false;

namespace {

// The overloads the selectors need, told apart.
typedef void (cConnectLayer::*Step)();
typedef void (cConnectLayer::*Timer)(float);

eng::SEL_CallFunc step(Step s) { return static_cast<eng::SEL_CallFunc>(s); }
eng::SEL_SCHEDULE timer(Timer t) { return static_cast<eng::SEL_SCHEDULE>(t); }

// "%d.%02d" of the app version, as the server expects it.
std::string versionText() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", cConfig::getMajorVersion(), cConfig::getMinorVersion());
    return text;
}

bool isAppBelow(int major, int minor) {
    const int appMajor = cConfig::getMajorVersion();
    const int appMinor = cConfig::getMinorVersion();
    return appMajor < major || (appMajor == major && appMinor < minor);
}

// The decimal reading of a version part, kept inside the int range.
int versionNumber(const std::string& text) { return eng::number::leadingInt(text); }

// "major.minor": false (nothing written) without a ".".
bool splitVersion(const std::string& text, int& major, int& minor) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    major = versionNumber(text.substr(0, dot));
    minor = versionNumber(text.substr(dot + 1));
    return true;
}

// Member readers of the notice file, each with its default for a missing or mistyped value.
bool boolOf(const Json::Value& v) {
    if (v.isBool()) return jr::boolOf(v);
    if (v.isNumeric()) return jr::doubleOf(v) != 0;
    return false;
}

std::string textOf(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) return std::string();
    const Json::Value& v = jr::field(obj, key);
    return v.isString() ? jr::textOf(v) : std::string();
}

// The downloaded bytes unscrambled, as a text of exactly their length (the buffer carries no
// terminator, and a zero byte inside is data, not an end).
bool unscrambled(eng::HttpResponse* response, std::string& out) {
    out.clear();
    if (!response || !response->isSucceed()) return false;
    const std::vector<char>& body = *response->getResponseData();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> plain(cGameDataFile::sharedGameDataFile()->unpack(
        reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned long>(body.size()), &size));
    if (!plain) return false;
    out.assign(reinterpret_cast<const char*>(plain.get()), size);
    return true;
}

} // namespace

cConnectBuilderLoader* cConnectBuilderLoader::loader() {
    auto* l = new cConnectBuilderLoader();
    l->autorelease();
    return l;
}

// --- construction -------------------------------------------------------------------------

cConnectLayer* cConnectLayer::create() {
    auto* layer = new cConnectLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cConnectLayer::cConnectLayer() {
    setCurrentMainLayer(this);
    g_Kakao.attachObserver(this);
}

cConnectLayer::~cConnectLayer() {
    for (eng::Node* popup : m_storedPopups) {
        if (popup->isRunning()) popup->onExit();
        popup->cleanup();
        popup->release();
    }
    m_storedPopups.clear();
    if (m_observingPopupClose) eng::NotificationCenter::getInstance()->removeObserver(this, "popupclose");
    g_Kakao.dettachObserver(this);
    cUpdateManager::forgetLayer(this);
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    eng::safeRelease(mVersion);
    eng::safeRelease(mStatus);
    eng::safeRelease(mStatusBg);
    eng::safeRelease(mTouchMe);
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
}

void cConnectLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

// --- entry and exit -----------------------------------------------------------------------

void cConnectLayer::onEnter() {
    cMainmenuLayer::s_OnceFlag = true;
    g_Kakao.attachObserver(this);
    if (mTouchMe) mTouchMe->setVisible(false);
    if (!m_observingPopupClose) {
        eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cConnectLayer::onPopupClose),
                                                            "popupclose", nullptr);
        m_observingPopupClose = true;
    }
    if (g_Setting.IsBgm()) {
        const std::string music = cFileUtil::getSoundFilePathLocalFullPath(kLoadingMusic);
        if (!music.empty()) eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(music.c_str(), false);
    }
    if (mVersion) mVersion->setString(g_strBuildVersion);
    // The patch step's overlay is the first this scene shows, and the general reading ahead only
    // starts once the patch has landed: the overlay's layout is parsed behind the downloads.
    cRequestingLayer::readAheadLayout();
    eng::Layer::onEnter();
}

void cConnectLayer::onExit() {
    eng::ReadAhead::stopJudging();
    // A layer that has left (and that a pending download may keep alive for a while) must not
    // answer the platform for the next connect scene.
    g_Kakao.dettachObserver(this);
    if (m_observingPopupClose) {
        eng::NotificationCenter::getInstance()->removeObserver(this, "popupclose");
        m_observingPopupClose = false;
    }
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
    eng::Layer::onExit();
    cBanner::removeBanner();
}

void cConnectLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool cConnectLayer::ccTouchBegan(eng::Touch*, eng::Event*) {
    if (!m_touchScreen || m_isStart) return false;
    if (mTouchMe) mTouchMe->setVisible(false);
    if (mStatusBg) mStatusBg->setVisible(true);
    if (m_handOverStarted) {
        cAsynLoad::sharedAsynLoad()->showLoadingImage();
    } else {
        cRequestingLayer::show(this, false, false, kWaitingOverlayTag);
    }
    m_isStart = true;
    // From the touch on, the frames read the tables and build the main menu: what is left to
    // judge is judged when it is first opened.
    eng::ReadAhead::stopJudging();
    showStorePopup();
    return true;
}

void cConnectLayer::completedAnimationSequenceNamed(const char* /*name*/) { startChain(); }

void cConnectLayer::startChain() {
    // A layout may end several timelines; the chain runs once.
    if (m_chainStarted) return;
    m_chainStarted = true;
    scheduleOnce(schedule_selector(cConnectLayer::onRequestStart), 0.05f);
}

// --- layout bindings ----------------------------------------------------------------------

bool cConnectLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    // A node of the wrong kind leaves the member empty; the read goes on.
    auto fail = [](int line) {
        eng::ccbAssertMessage("Classes/lobby/cConnectLayer", "onAssignCCBMemberVariable", line);
    };
    if (name == "mStatus" || name == "mVersion") {
        eng::LabelTTF*& slot = name == "mStatus" ? mStatus : mVersion;
        if (auto* label = dynamic_cast<eng::LabelTTF*>(pNode)) {
            eng::assignRetained(slot, label);
        } else {
            eng::safeRelease(slot);
            fail(name == "mStatus" ? 102 : 105);
        }
        return true;
    }
    if (name == "mStatusBg" || name == "mTouchMe") {
        eng::Node*& slot = name == "mStatusBg" ? mStatusBg : mTouchMe;
        if (pNode) {
            eng::assignRetained(slot, pNode);
        } else {
            eng::safeRelease(slot);
            fail(name == "mStatusBg" ? 103 : 104);
        }
        return true;
    }
    return false;
}

eng::SEL_MenuHandler cConnectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cConnectLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

// --- status, boxes and held-back popups -----------------------------------------------------

void cConnectLayer::setStatus(const std::string& text) {
    if (mStatusBg && mTouchMe) mStatusBg->setVisible(!mTouchMe->isVisible());
    m_status = text;
    if (mStatus) mStatus->setString(text);
}

void cConnectLayer::onCancel() { eng::Director::getInstance()->end(); }

void cConnectLayer::onOpenMarket() {
    g_Kakao.goStore();
    onCancel();
}

void cConnectLayer::onGoCi() {
    g_Kakao.clearToken();
    eng::Director::getInstance()->replaceScene(cCiScene::create());
}

void cConnectLayer::storePopup(eng::Node* popup) {
    if (!popup) return;
    popup->retain();
    m_storedPopups.push_back(popup);
}

void cConnectLayer::addStoredPopup(eng::Node* parent, const std::string& text, eng::Ref* target,
                                   eng::SEL_CallFunc selector) {
    if (m_isStart)
        cPopupOk::show(parent, text, target, selector);
    else
        storePopup(cPopupOk::get(parent, text, target, selector));
}

void cConnectLayer::addStoredPopup(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                   eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector, const std::string& text) {
    if (m_isStart)
        cPopupOkCancel::show(parent, okTarget, okSelector, cancelTarget, cancelSelector, text);
    else
        storePopup(cPopupOkCancel::create(parent, okTarget, okSelector, cancelTarget, cancelSelector, text));
}

void cConnectLayer::showStorePopup() {
    if (m_storedPopups.empty()) return;
    // The popup that is closing is still a child while "popupclose" is posted.
    int boxes = 0;
    for (eng::Node* child : getChildren())
        if (child->getTag() == cPopupLayer::kTagPopup) ++boxes;
    if (boxes > 1) return;
    eng::Node* popup = m_storedPopups.front();
    m_storedPopups.erase(m_storedPopups.begin());
    eng::ReadAhead::restThisFrame();
    addChild(popup);
    popup->release();
}

eng::Node* cConnectLayer::getTopBox() const { return getLastChildByTag(cPopupLayer::kTagPopup); }

// --- the notices and the touch screen -----------------------------------------------------

void cConnectLayer::onPopupClose(eng::Ref* /*object*/) {
    if (!m_notices.empty()) {
        scheduleOnce(schedule_selector(cConnectLayer::onNextPopup), 0.05f);
    } else if (!m_storedPopups.empty()) {
        showStorePopup();
    } else if (m_serverReply && !m_touchScreen) {
        onTouchMe();
    }
}

void cConnectLayer::onNextPopup(float /*dt*/) {
    if (m_notices.empty()) return;
    // A frame that opens a notice judges no stored scene file on top of it.
    eng::ReadAhead::restThisFrame();
    const sNotice notice = m_notices.front();
    m_notices.erase(m_notices.begin());
    if (notice.kind == 1)
        addNoticeWeb(notice.url);
    else
        addNoticeText(notice.contents);
}

void cConnectLayer::addNoticeWeb(const std::string& url) {
    if (cTitleNoticeWeb* popup = cTitleNoticeWeb::show(this, url)) {
        addChild(popup);
        return;
    }
    // A notice that cannot be shown must not stop the sequence: go on as if it had closed.
    eng::log("connect : a web notice cannot be shown");
    onPopupClose(nullptr);
}

void cConnectLayer::addNoticeText(const std::string& text) {
    if (cTitleNoticeText* popup = cTitleNoticeText::show(this, text)) {
        addChild(popup);
        return;
    }
    eng::log("connect : a text notice cannot be shown");
    onPopupClose(nullptr);
}

void cConnectLayer::onTouchMe() {
    if (!m_touchScreen) {
        eng::ReadAhead::restThisFrame();
        const std::string path = g_Config.getLocalizeTitle() + kTouchMeLayout;
        eng::Node* screen = g_CCBIDataManager.load(path.c_str(), this);
        if (!screen) {
            // Without its layout the touch screen is an empty layer: the touch still works.
            eng::log("connect : %s cannot be read", path.c_str());
            screen = eng::Layer::create();
            screen->setName("touchme");
        }
        m_touchScreen = screen;
        if (mTouchMe) {
            mTouchMe->addChild(screen);
            mTouchMe->setVisible(true);
        } else {
            addChild(screen);
        }
        if (mStatusBg) mStatusBg->setVisible(false);
        schedule(schedule_selector(cConnectLayer::friends), 0.01f, 0, 0.0f);
        setStatus(VUMPString::Get(98));
    }
    setTouchEnabled(true);
    cBanner::addBanner();
}

// --- downloads ----------------------------------------------------------------------------

void cConnectLayer::sendGet(const std::string& url, const char* tag, size_t maxSize,
                            eng::SEL_HttpResponse selector, eng::HttpRequest::Reader reader) {
    auto* request = new eng::HttpRequest();
    if (reader) request->setReader(std::move(reader));
    request->setMaxResponseSize(maxSize);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback(this, selector);
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

void cConnectLayer::onRequestStart(float /*dt*/) { localuser(0); }

void cConnectLayer::localuser(float /*dt*/) { g_Kakao.localuser(); }

void cConnectLayer::onLocalUser(const sKakaoArg& arg) {
    if (arg.type == 0) {
        requestConfig();
        return;
    }
    cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::onLocalRetry), this,
                         callfunc_selector(cConnectLayer::onCancel),
                         VUMPString::Format(1, cKakao::getLineErrorString(arg.kakaoStatus)));
}

void cConnectLayer::onLocalRetry() { g_Kakao.localuser(); }

void cConnectLayer::requestConfig() {
    sendGet(g_Config.getConfigUrl(), "config", transferlimits::kMaxConfigFile,
            httpresponse_selector(cConnectLayer::onRequesetConfigCompleted));
}

void cConnectLayer::onRequesetConfigCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    removeChildByTag(kWaitingOverlayTag);
    int result = -1;
    std::string text;
    if (unscrambled(response, text)) result = g_Config.load(text, cConfig::getMajorVersion(), cConfig::getMinorVersion());
    if (result != 0) {
        cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::requestConfig), this,
                             callfunc_selector(cConnectLayer::onCancel), VUMPString::Get(239));
        return;
    }
    scheduleOnce(timer(&cConnectLayer::requestCdnNotice), 0.01f);
}

void cConnectLayer::requestCdnNotice() { requestCdnNotice(0); }

void cConnectLayer::requestCdnNotice(float /*dt*/) {
    if (m_noticeFileRequested) return;
    m_noticeFileRequested = true;
    sendGet(g_Config.getPatchUrl() + "notification.bin", "notice", transferlimits::kMaxConfigFile,
            httpresponse_selector(cConnectLayer::onCdnNotiDownloadCompleted));
}

void cConnectLayer::onCdnNotiDownloadCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    std::string text;
    if (!unscrambled(response, text)) {
        m_noticeFileRequested = false;
        cPopupOkCancel::show(this, this, step(&cConnectLayer::requestCdnNotice), this,
                             callfunc_selector(cConnectLayer::onCancel), VUMPString::Get(212));
        return;
    }
    Json::Value root;
    // A file that is not a JSON object blocks nothing and asks for no update.
    if (!eng::parseJsonLogged(text, root, "the notice file") || !root.isObject())
        root = Json::Value(Json::objectValue);

    bool blocked = false, forced = false, recommended = false;
    std::string blockText, forcedText, recommendedText;
    if (boolOf(jr::field(root, "use"))) {
        blocked = true;
        blockText = textOf(root, "text");
    }
    if (jr::has(root, "update_use")) {
        int major = 0, minor = 0;
        if (boolOf(jr::field(root, "update_use")) && splitVersion(textOf(root, "update_under_ver"), major, minor))
            forced = isAppBelow(major, minor);
        if (forced) forcedText = textOf(root, "update_text");
        if (boolOf(jr::field(root, "recomupdate_use"))) {
            recommended = true;
            if (splitVersion(textOf(root, "recomupdate_under_ver"), major, minor)) {
                g_Setting.setUpdateVersion(major, minor);
                recommended = isAppBelow(major, minor);
            }
            if (recommended) recommendedText = textOf(root, "recomupdate_text");
        }
    }

    if (blocked) {
        cPopupOk::show(this, blockText, this, callfunc_selector(cConnectLayer::onCancel));
    } else if (forced) {
        cPopupOk::show(this, forcedText, this, callfunc_selector(cConnectLayer::onOpenMarket));
    } else if (!recommended) {
        requestCdnGameList(0);
    } else {
        cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::onOpenMarket), this,
                             step(&cConnectLayer::requestCdnGameList), recommendedText);
    }
}

void cConnectLayer::requestCdnGameList() { requestCdnGameList(0); }

// The game list comes with the "notification" reply; the step goes straight to the archive.
void cConnectLayer::requestCdnGameList(float /*dt*/) { downloadGameData(); }

void cConnectLayer::downloadGameData() {
    setStatus(VUMPString::Get(145));
    sendGet(g_Config.getDownloadUrl() + g_Config.getGamedatafile(), "gamedata", transferlimits::kMaxArchive,
            httpresponse_selector(cConnectLayer::onDownloadGameDataCompleted));
}

void cConnectLayer::onDownloadGameDataCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    if (response && response->isSucceed()) {
        const std::vector<char>& body = *response->getResponseData();
        if (cGameDataFile::sharedGameDataFile()->openZipFromMemory(reinterpret_cast<const unsigned char*>(body.data()),
                                                                   static_cast<unsigned long>(body.size()))) {
            // Opening the archive, reading its texts and starting the patch step (its overlay,
            // its request) were more than one frame should carry: each gets a frame of its own,
            // and the download status shows two frames longer.
            m_checkUpdateStep = 0;
            m_checkUpdateFrame = eng::Director::getInstance()->getTotalFrames();
            schedule(timer(&cConnectLayer::stepToCheckUpdate), 0.0f);
            return;
        }
    }
    cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::downloadGameData), this,
                         callfunc_selector(cConnectLayer::onCancel), VUMPString::Get(146));
}

void cConnectLayer::stepToCheckUpdate(float /*dt*/) {
    // A timer made by a reply counts in the same frame's update: nothing more in that frame.
    const unsigned frame = eng::Director::getInstance()->getTotalFrames();
    if (frame == m_checkUpdateFrame) return;
    m_checkUpdateFrame = frame;
    if (m_checkUpdateStep++ == 0) {
        // The archive's text table, read by its first text (the patch step's statuses).
        VUMPString::Get(156);
        return;
    }
    unschedule(timer(&cConnectLayer::stepToCheckUpdate));
    startCheckUpdate();
}

void cConnectLayer::startCheckUpdate() {
    setStatus(VUMPString::Get(156));
    cRequestingLayer::show(this, false, false, kWaitingOverlayTag);
    setStatus(VUMPString::Get(97));
    checkUpdateFileList();
}

void cConnectLayer::checkUpdateFileList() {
    setStatus(VUMPString::Get(150));
    sendGet(g_Config.getDownloadUrl() + g_Config.getLocalizeDownlistFileName(), "patchlist",
            transferlimits::kMaxPatchList,
            httpresponse_selector(cConnectLayer::onDownloadUpdateFileListCompleted), cUpdateManager::listReader());
}

void cConnectLayer::onDownloadUpdateFileListCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    if (response && response->isSucceed()) {
        const std::vector<char>& body = *response->getResponseData();
        // The list's check was worked out on the network thread as the reply came in.
        const std::shared_ptr<eng::HttpReading> reading = response->takeReading();
        const auto* ahead = dynamic_cast<const cUpdateManager::sPlanReading*>(reading.get());
        if (cUpdateManager::sharedUpdateManager()->checkUpdate(body.data(), body.size(), this,
                                                               ahead ? &ahead->plan : nullptr))
            return;
    }
    showPatchListRetry();
}

void cConnectLayer::showPatchListRetry() {
    cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::checkUpdateFileList), this,
                         callfunc_selector(cConnectLayer::onCancel), VUMPString::Get(151));
}

void cConnectLayer::onUpdateStart(int current, int total, unsigned bytes) {
    g_Config.setResourceDownloadCompleted(false);
    m_updateBytes = bytes;
    setStatus(VUMPString::Format(152, current, total));
}

void cConnectLayer::onUpdateFinished(bool /*downloaded*/) {
    g_Config.setResourceDownloadCompleted(true);
    // The files are final now: the lobby, the popups and every round are parsed ahead, behind
    // the notices and the touch screen, so none of their first frames parses a file. The balance
    // table goes first, so the frame that opens the main menu only takes its rows.
    if (!s_balanceTableLoaded) g_BalanceTable.prepare();
    eng::ReadAhead::start();
    eng::ReadAhead::judgeInQuietFrames(kQuietFrameMicros);
    removeChildByTag(kWaitingOverlayTag);
    requestNotice();
}

void cConnectLayer::onUpdateFailed(int code, const std::string& file) {
    if (code == cUpdateManager::kTransferFailed) {
        showPatchListRetry();
        return;
    }
    cPopupOk::show(this, cTextFormat::formatText("%s\nfile(%s)\nerrorCode(%d)", VUMPString::Get(153), file, code), this,
                   callfunc_selector(cConnectLayer::onCancel));
}

// --- "notification" -----------------------------------------------------------------------

void cConnectLayer::requestNotice() { scheduleOnce(timer(&cConnectLayer::requestNotice), 0.01f); }

void cConnectLayer::requestNotice(float /*dt*/) {
    cRequest request("notification");
    request.put("platform", "android");
    request.put("version", versionText());
    request.put("laugauge", g_Config.getLaugauge());
    request.send(this, callfuncND_selector(cConnectLayer::onNotifiy), true);
}

void cConnectLayer::onNotifiy(eng::Node* /*sender*/, void* data) {
    cResponse response(data);
    if (response.getSuccess() != 0) {
        cPopupOkCancel::show(this, this, step(&cConnectLayer::requestNotice), this,
                             callfunc_selector(cConnectLayer::onCancel), VUMPString::Get(212));
        return;
    }
    m_serverReply = true;
    const Json::Value& detail = response.getValue();
    if (detail.isObject()) {
        if (jr::field(detail, "client-game-script").isObject()) g_GameType.loadGamelist(jr::field(detail, "client-game-script"));
        if (jr::field(detail, "client-item-script").isObject()) g_itemdata.load(jr::field(detail, "client-item-script"));
        const Json::Value& list = jr::field(detail, "notifications");
        if (list.isArray()) {
            const bool noBanners = g_Setting.IsNoTodayTitleBanner();
            for (const Json::Value& e : list) {
                if (!e.isObject()) continue;
                const std::string type = textOf(e, "type");
                sNotice notice;
                if (!type.empty() && type[0] == 'W') {
                    if (noBanners) continue;
                    notice.kind = 1;
                    notice.url = textOf(e, "url");
                } else if (!type.empty() && type[0] == 'A') {
                    notice.kind = 0;
                    notice.contents = textOf(e, "contents");
                } else {
                    continue;
                }
                m_notices.push_back(notice);
            }
        }
    }
    if (!m_notices.empty()) std::stable_sort(m_notices.begin(), m_notices.end());
    onPopupClose(nullptr);
}

// --- friends and "login" ------------------------------------------------------------------

void cConnectLayer::friends(float /*dt*/) {
    setStatus(VUMPString::Get(98));
    g_Kakao.friends();
}

void cConnectLayer::onFriends(const sKakaoArg& arg) {
    if (arg.type == 0) {
        m_friendsAskAgain = 0;
        onFriendsSuccess();
        return;
    }
    if (arg.type == 2 && m_friendsAskAgain < kFriendsAskAgainLimit) {
        // The platform asks to be asked again: after a pause, so a platform that keeps
        // answering so is not asked in a tight loop.
        ++m_friendsAskAgain;
        scheduleOnce(schedule_selector(cConnectLayer::askFriendsAgain), kFriendsAskAgainDelay);
        return;
    }
    m_friendsAskAgain = 0;
    cPopupOkCancel::show(this, this, callfunc_selector(cConnectLayer::onFriendsRetry), this,
                         callfunc_selector(cConnectLayer::onCancel), VUMPString::Format(2, friendsErrorText(arg)));
}

std::string cConnectLayer::friendsErrorText(const sKakaoArg& arg) {
    // The platform's text for its code; for a code it has none for, the box says what did
    // come back rather than "()": the answer's own message, else the code.
    std::string text = cKakao::getLineErrorString(arg.kakaoStatus);
    if (!text.empty()) return text;
    Json::Value answer;
    if (!arg.json.empty() && eng::parseJson(arg.json, answer) && answer.isObject()) {
        for (const char* key : {"error_message", "message", "error"}) {
            const Json::Value& v = jr::field(answer, key);
            if (v.isString() && !jr::textOf(v).empty()) return jr::textOf(v).substr(0, 200);
        }
    }
    return std::to_string(arg.kakaoStatus);
}

void cConnectLayer::askFriendsAgain(float /*dt*/) { g_Kakao.friends(); }

void cConnectLayer::onFriendsRetry() {
    m_friendsAskAgain = 0;
    g_Kakao.friends();
}

void cConnectLayer::onFriendsSuccess() {
    removefile();
    setStatus(VUMPString::Get(99));
    login();
}

void cConnectLayer::removefile() {
    cFileUtil::removeStorePath(g_Kakao.getLocalUser().imageFile);
    for (const sAppFriend* f : g_Kakao.getAppFriends()) cFileUtil::removeStorePath(f->imageFile);
    for (const sFriend* f : g_Kakao.getFriends()) cFileUtil::removeStorePath(f->imageFile);
}

void cConnectLayer::login() {
    const sLocalUser& user = g_Kakao.getLocalUser();
    cRequest request("login");
    request.put("usn", user.userId);
    request.put("usebsid", 1);
    if (g_Account.Iswithdraw_account()) request.put("revive-account", 1);
    for (const sAppFriend* f : g_Kakao.getAppFriends()) request.put("fusn", f->userId);
    for (int i = 0; i < g_GameType.size(); ++i) request.put("game", g_GameType.getType(i));
    request.put("version", versionText());
    request.put("platform", "android");
    request.put("lang", g_Config.getLaugauge());
    request.put("maxlevel", cAccount::sCharacter::getMaxLevel());
    request.put("mid", user.mid);
    request.put("new1", g_GameType.getNew(0));
    request.put("new2", g_GameType.getNew(1));
    request.put("katalk-name", user.nickname);
    request.put("katalk-picture", user.profileImageUrl);
    // The server checks who is logging in against the platform's token.
    request.put("access-token", g_Kakao.getAccessToken());
    // The member id, the nickname and the token are the player's: none of them is logged.
    eng::log("connect : login with %d friends", g_Kakao.getAppFriendSize());
    request.send(this, callfuncND_selector(cConnectLayer::onLogin), false);
}

void cConnectLayer::onLogin(eng::Node* /*sender*/, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == kLoginResultBackToTitle) {
        cPopupOk::show(this, VUMPString::Get(565), this, callfunc_selector(cConnectLayer::onGoCi));
        return;
    }
    if (result != 0) {
        cPopupOkCancel::show(this, this, step(&cConnectLayer::login), this, callfunc_selector(cConnectLayer::onCancel),
                             VUMPString::Get(93));
        return;
    }
    m_serverReply = true;
    g_Account.offGuest();
    const Json::Value& detail = response.getValue();
    const Json::Value& withdrawn = detail.isObject() ? jr::field(detail, "withdraw-account") : Json::Value::nullSingleton();
    if (withdrawn.isBool() && jr::boolOf(withdrawn)) {
        addStoredPopup(this, this, callfunc_selector(cConnectLayer::onUnRegistCancel), this,
                       callfunc_selector(cConnectLayer::onGoCiByWithdrawAccount), VUMPString::Get(188));
        return;
    }
    g_Account.onLogin(detail);
    g_Kakao.setAppFriends(detail, "weekly-ranking");
    g_Kakao.onCallbackLoginFromGameServer();
    if (g_Account.Iswithdraw_account()) {
        // This login revived the account.
        g_Account.Setwithdraw_account(false);
        addStoredPopup(this, VUMPString::Get(187), this, callfunc_selector(cConnectLayer::goNextScene));
        return;
    }
    goNextScene();
}

void cConnectLayer::onUnRegistCancel() {
    g_Account.Setwithdraw_account(true);
    login();
}

void cConnectLayer::onGoCiByWithdrawAccount() {
    g_Kakao.unregister();
    onGoCi();
}

// --- hand-over ----------------------------------------------------------------------------

void cConnectLayer::goNextScene() {
    schedule(schedule_selector(cConnectLayer::nextScene), 0.1f);
    removeChildByTag(kWaitingOverlayTag);
    if (m_isStart) {
        cAsynLoad::sharedAsynLoad()->showLoadingImage();
    } else {
        if (mStatusBg) mStatusBg->setVisible(false);
        if (mTouchMe) mTouchMe->setVisible(true);
    }
    m_handOverStarted = true;
}

void cConnectLayer::nextScene(float /*dt*/) {
    if (!m_isStart) return;
    // The data set-up and the scene change happen once, however often the timer fires before
    // the replacement takes effect.
    if (m_dataSetUpDone) return;
    m_dataSetUpDone = true;
    unschedule(schedule_selector(cConnectLayer::nextScene));
    // The tables are read in this frame and the main menu is built in the next: together they
    // are more than a frame should carry, and the loading image shows one frame longer instead.
    if (!s_balanceTableLoaded) {
        g_BalanceTable.init();
        s_balanceTableLoaded = true;
    }
    g_petdata.init();
    g_rcdata.init();
    g_gacha.init();
    g_everyrank.init();
    // The main menu's sprite sheets too: taking a sheet's frames is invisible work, and the
    // main menu finds them in the cache.
    cMainmenuLayer::addSheets();
    scheduleOnce(timer(&cConnectLayer::enterMainmenu), 0.0f);
}

void cConnectLayer::enterMainmenu(float /*dt*/) {
    eng::Director::getInstance()->replaceScene(cMainmenuScene::create(0));
}
