/*
 * Builds the swing button, the three hit effects and the HUD of a batting round, and shows them on
 * request. init loads the effects hidden and looks up their number labels; each show call then
 * writes its number, makes its node visible and plays the timeline once from the layer's own
 * nodes. The score goes another way, through the global HUD pointer. The batting layer must be set
 * before this layer enters, because onEnter hands both to the HUD.
 */
#include "games/batting/BAH2UILayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

BAH2UILayer* g_BAH2UILayer = nullptr;

namespace {

// A missing frame gives an empty sprite instead of null, so init can place and add the result
// without a check.
eng::Sprite* frameSprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (s) return s;
    eng::log("BAH2UILayer: no sprite frame %s", frame);
    return eng::Sprite::create();
}

void setNumber(eng::LabelBMFont* label, const char* format, int value) {
    if (!label) return;
    // The longest text is a one-character prefix before "-2147483648": 12 characters and the end
    // mark, well within 24.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

} // namespace

BAH2UILayer* BAH2UILayer::create() {
    auto* layer = new BAH2UILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BAH2UILayer::~BAH2UILayer() {
    releaseManagers();
    // Another round's layer may already have taken the globals, so they are cleared only when they
    // still hold this layer and its HUD.
    if (g_BAH2UILayer == this) g_BAH2UILayer = nullptr;
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

void BAH2UILayer::releaseManagers() {
    m_pointNode.ReleaseManager();
    m_homerunNode.ReleaseManager();
    m_bonusNode.ReleaseManager();
}

// Leaves the node hidden until its first show call. On a failed read it returns null, which makes
// init skip the label lookup and leaves those labels null.
eng::Node* BAH2UILayer::loadNode(const char* file, sCCBINode& out) {
    out.node = g_CCBIDataManager.loadbyCache(file, this, &out.animationManager);
    if (!out.node) {
        eng::log("BAH2UILayer: %s cannot be read; left out", file);
        return nullptr;
    }
    addChild(out.node);
    out.node->setVisible(false);
    return out.node;
}

bool BAH2UILayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");

    const eng::Point button(w.width - 100, 140);
    m_buttonOn = frameSprite("bet_button_on.png");
    m_buttonOn->setPosition(button);
    addChild(m_buttonOn);
    m_buttonOff = frameSprite("bet_button_off.png");
    m_buttonOff->setPosition(button);
    addChild(m_buttonOff);

    if (eng::Node* n = loadNode("game_ccb/point.ccbi", m_pointNode)) {
        n->setPosition(eng::Point(w.width / 2, w.height / 2 - 100));
        // The cast gives null both for a missing tag and for a node of another type; setNumber and
        // showZunkPoint accept that.
        m_pointLabel = dynamic_cast<eng::LabelBMFont*>(n->findDescendantByTag(kPointTag));
        m_multiplierLabel = dynamic_cast<eng::LabelBMFont*>(n->findDescendantByTag(kMultiplierTag));
    }
    if (eng::Node* n = loadNode("game_ccb/hitzunk_bonus.ccbi", m_bonusNode))
        m_bonusLabel = dynamic_cast<eng::LabelBMFont*>(n->findDescendantByTag(kBonusTag));
    loadNode("game_ccb/hitzunk_homerun.ccbi", m_homerunNode);

    g_BAH2UILayer = this;
    m_hud = loadRoundHud(this, getClassName());
    // create then deletes the layer, and the destructor takes g_BAH2UILayer back.
    if (!m_hud) return false;
    m_hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    return true;
}

void BAH2UILayer::onEnter() {
    eng::Layer::onEnter();
    // Done here and not in init, since the scene passes the batting layer by setGameLayer only
    // after create has returned.
    if (m_hud) m_hud->setGameLayer2(this, m_game);
}

void BAH2UILayer::onExit() {
    eng::Layer::onExit();
    releaseManagers();
}

void BAH2UILayer::showZunkPoint(int points, int multiplier) {
    setNumber(m_pointLabel, "%d", points);
    m_pointNode.SetVisible(true);
    if (m_multiplierLabel) {
        // A multiplier of 1 hides the label left from an earlier hit; 3 shows "x3".
        const bool shown = multiplier > 1;
        if (shown) setNumber(m_multiplierLabel, "x%d", multiplier);
        m_multiplierLabel->setVisible(shown);
    }
    m_pointNode.SetAni("hitzunk", false);
}

void BAH2UILayer::showHomeRun() {
    m_homerunNode.SetVisible(true);
    m_homerunNode.SetAni("Default Timeline", false);
}

void BAH2UILayer::showBonusPoint(int bonus) {
    setNumber(m_bonusLabel, "+%d", bonus);
    m_bonusNode.SetVisible(true);
    m_bonusNode.SetAni("Default Timeline", false);
}

void BAH2UILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, true);
}

void BAH2UILayer::touchBegan() {
    if (m_buttonOn) m_buttonOn->setVisible(true);
    if (m_buttonOff) m_buttonOff->setVisible(false);
}

void BAH2UILayer::touchEnd() {
    if (m_buttonOn) m_buttonOn->setVisible(false);
    if (m_buttonOff) m_buttonOff->setVisible(true);
}
