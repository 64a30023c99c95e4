#include "Classes/lobby/cConnectLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cUpdateManager.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"

cConnectLayer* cConnectLayer::create() {
    auto* layer = new cConnectLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cConnectLayer::~cConnectLayer() {
    cUpdateManager::forgetLayer(this);
    eng::safeRelease(mStatus);
}

// --- reports of the patch download --------------------------------------------------------

void cConnectLayer::onUpdateStart(int current, int total, unsigned bytes) {
    g_Config.setResourceDownloadCompleted(false);
    m_updateBytes = bytes;
    setStatus(VUMPString::Format(152, current, total));
}

void cConnectLayer::onUpdateFinished(bool /*downloaded*/) {
    g_Config.setResourceDownloadCompleted(true);
    removeChildByTag(kWaitingOverlayTag);
    scheduleOnce(schedule_selector(cConnectLayer::requestNotice), 0.01f);
}

void cConnectLayer::onUpdateFailed(int code, const std::string& file) {
    if (code == cUpdateManager::kTransferFailed) {
        showUpdateBox(true, code, VUMPString::Get(151));
        return;
    }
    showUpdateBox(false, code, cTextFormat::formatText("%s\nfile(%s)\nerrorCode(%d)", VUMPString::Get(153), file, code));
}

// --- the patch list -------------------------------------------------------------------------

void cConnectLayer::checkUpdateFileList() {
    setStatus(VUMPString::Get(150));
    auto* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setUrl(g_Config.getDownloadUrl() + g_Config.getLocalizeDownlistFileName());
    request->setTag("patchlist");
    request->setResponseCallback(this, httpresponse_selector(cConnectLayer::onDownloadUpdateFileListCompleted));
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

void cConnectLayer::onDownloadUpdateFileListCompleted(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    if (response && response->isSucceed()) {
        const std::vector<char>& body = *response->getResponseData();
        if (cUpdateManager::sharedUpdateManager()->checkUpdate(body.data(), body.size(), this)) return;
    }
    showUpdateBox(true, cUpdateManager::kTransferFailed, VUMPString::Get(151));
}

// --- the failure box ---------------------------------------------------------------------------

void cConnectLayer::showUpdateBox(bool withCancel, int code, const std::string& text) {
    m_updateBox.shown = true;
    m_updateBox.withCancel = withCancel;
    m_updateBox.code = code;
    m_updateBox.text = text;
}

void cConnectLayer::onUpdateBoxOk() {
    if (!m_updateBox.shown) return;
    m_updateBox.shown = false;
    if (m_updateBox.withCancel) {
        checkUpdateFileList();
    } else {
        onCancel();
    }
}

void cConnectLayer::onUpdateBoxCancel() {
    if (!m_updateBox.shown || !m_updateBox.withCancel) return;
    m_updateBox.shown = false;
    onCancel();
}

// --- status ----------------------------------------------------------------------------------

void cConnectLayer::setStatus(const std::string& text) {
    m_status = text;
    if (mStatus) mStatus->setString(text);
}

void cConnectLayer::setStatusLabel(eng::LabelTTF* label) {
    eng::assignRetained(mStatus, label);
    if (mStatus) mStatus->setString(m_status);
}

void cConnectLayer::onCancel() { eng::Director::getInstance()->end(); }

void cConnectLayer::requestNotice(float /*dt*/) {
    // The game server's "notification" request belongs to the connect sequence proper.
    eng::log("connect : requestNotice");
}
