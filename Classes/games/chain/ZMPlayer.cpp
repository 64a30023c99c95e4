/*
 * Turns touches into an aim and a shot. Each touch is converted to main-layer coordinates, then
 * aimAt redraws the guide line from the fixed m_position and setAngle rotates the pivot and moves
 * the loaded bullet to match. On release the direction is read back from the guide and passed to
 * the game main, which is looked up through the parents each time, so nothing is shot while the
 * player is detached. Animations run through two managers that are held from init until onExit.
 */
#include "games/chain/ZMPlayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain/ZMGameMain.h"
#include "games/chain/ZMGuide.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

ZMPlayer* ZMPlayer::create() {
    auto* player = new ZMPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

ZMPlayer::~ZMPlayer() { releaseManagers(); }

// Runs from both onExit and the destructor; the pointers are nulled, so the second run finds
// nothing to release. The delegate is cleared first so that a manager still held elsewhere no
// longer calls back into this player.
void ZMPlayer::releaseManagers() {
    for (eng::CCBAnimationManager** m : {&m_characterManager, &m_tossManager}) {
        if (!*m) continue;
        if ((*m)->getDelegate() == this) (*m)->setDelegate(nullptr);
        (*m)->release();
        *m = nullptr;
    }
}

bool ZMPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[32];
    // The remainder keeps the number to three digits, so the name fits the buffer: character 7
    // gives pc_ccb/pc_007.ccbi.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true) % 1000u);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_position = eng::Point(win.width / 2 + 20, kCharacterY);

    m_guide = ZMGuide::create();
    if (m_guide) {
        addChild(m_guide);
        m_guide->setVisible(false);
        m_guide->setStart(m_position);
    }
    m_pivot = eng::Node::create();
    m_pivot->setPosition(m_position);
    addChild(m_pivot);

    m_character = g_CCBIDataManager.load(file, this, &m_characterManager);
    if (m_character) m_pivot->addChild(m_character);
    m_toss = g_CCBIDataManager.load("game_ccb/toss_mom.ccbi", this, &m_tossManager);
    if (m_toss) {
        m_toss->setPositionY(kTossY);
        m_toss->setVisible(false);
        m_pivot->addChild(m_toss);
    }
    return true;
}

void ZMPlayer::onEnter() {
    eng::Layer::onEnter();
    if (m_characterManager) {
        m_characterManager->setDelegate(this);
        m_characterManager->runAnimationsForSequenceNamed("line_default");
    }
}

void ZMPlayer::onExit() {
    releaseManagers();
    eng::Layer::onExit();
}

// The result falls as the vector turns counter-clockwise: right is -90, up about -180, left about
// -270. For (0, -1) atan2 gives -1.5708, times 57.3 is about -90, and -(-90) - 90 is 0.
float ZMPlayer::angleOf(const eng::Point& v) {
    const double radians = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x));
    return static_cast<float>(-(radians * 57.3) - 90.0);
}

// Subtracts the main layer's offset: a touch at (300, 400) with that layer at (20, 0) aims at
// (280, 400).
eng::Point ZMPlayer::touchPoint(eng::Touch* touch) const {
    eng::Point p = touch->getLocation();
    if (g_GameUILayer && g_GameUILayer->getMainLayer()) p = p - g_GameUILayer->getMainLayer()->getPosition();
    return p;
}

void ZMPlayer::aimAt(const eng::Point& p) {
    if (m_guide) m_guide->setVisible(true);
    setLine(p);
    setAngle(angleOf(p - m_position));
}

bool ZMPlayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    aimAt(touchPoint(touch));
    return true;
}

void ZMPlayer::onTouchMoved(eng::Touch* touch, eng::Event*) { aimAt(touchPoint(touch)); }

void ZMPlayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const eng::Point p = touchPoint(touch);
    // Aims once more at the release point, since the direction below comes from the guide's last
    // line. This happens even when no shot is allowed.
    aimAt(p);
    if (m_guide) m_guide->setVisible(false);
    ZMGameMain* main = getMain();
    if (!main || !main->canShootBullet()) return;
    // A release on the character itself gives no direction: nothing is shot.
    const eng::Point direction = m_guide ? m_guide->getDirection() : eng::Point(0, 0);
    if (direction.x == 0 && direction.y == 0) return;
    setAni(kShoot);
    if (m_toss) {
        m_toss->setVisible(true);
        if (m_tossManager) m_tossManager->runAnimationsForSequenceNamed("Default Timeline");
    }
    main->shootBullet(direction);
    main->playEffect(9, 1);
}

void ZMPlayer::setLine(const eng::Point& p) {
    if (m_guide) m_guide->setPointList(std::vector<eng::Point>{m_position, p});
}

void ZMPlayer::setAngle(float angle) {
    m_angle = angle;
    if (m_pivot) m_pivot->setRotation(angle);
    if (ZMGameMain* main = getMain()) main->setBulletPositionByAngle(angle);
}

void ZMPlayer::setAni(int n) {
    if (!m_characterManager) return;
    const char* name = nullptr;
    switch (n) {
    case kIdle: {
        ZMGameMain* main = getMain();
        name = (main && main->getFeverModeByFeverCount() >= 0) ? "line_default_fever" : "line_default";
        break;
    }
    case kShoot: name = "line_shoot"; break;
    case kMiss: name = "line_miss"; break;
    case kReload: name = "line_reload"; break;
    default: return;
    }
    m_characterManager->runAnimationsForSequenceNamed(name);
}

// One-shot sequences such as line_shoot fall back to idle when they end. A finished
// line_default_fever also comes through here, so the fever mode is asked again and the character
// returns to line_default once it is over.
void ZMPlayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "line_fever") != 0 && std::strcmp(name, "line_default") != 0) setAni(kIdle);
}

ZMGameMain* ZMPlayer::getMain() const {
    eng::Node* hudMain = getParent();
    eng::Node* hud = hudMain ? hudMain->getParent() : nullptr;
    auto* layer = dynamic_cast<ZMGameLayer*>(hud ? hud->getParent() : nullptr);
    return layer ? layer->getMain() : nullptr;
}
