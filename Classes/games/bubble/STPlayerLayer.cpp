/*
 * Turns a finger's drag into an aimed shot and keeps the character's animation in step with it. A
 * touch is shifted into board coordinates and passed to setLine, which asks the round where the
 * path ends and gives the corner points to the guide line; lifting the finger hides the guide,
 * plays the throw and fires along the guide's direction. The round is looked up through getMain at
 * each use, so without one a touch fires nothing.
 */
#include "games/bubble/STPlayerLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "games/bubble/STGameLayer.h"
#include "games/bubble/STGameMain.h"
#include "games/bubble/STLine.h"
#include "games/bubble/STSound.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const char* const kSequences[5] = {"puzzle_default", "puzzle_throw", "puzzle_miss", "puzzle_smile", "puzzle_clear"};
constexpr float kReboundReach = 800.0f;
} // namespace

eng::Point STPlayerLayer::launcher() {
    return eng::Point(eng::Director::getInstance()->getWinSize().width / 2, 70);
}

STPlayerLayer* STPlayerLayer::create() {
    auto* layer = new STPlayerLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

STPlayerLayer::~STPlayerLayer() {
    if (m_manager) {
        m_manager->setDelegate(nullptr);
        m_manager->release();
    }
}

bool STPlayerLayer::init() {
    if (!eng::Layer::init()) return false;
    char file[64];
    // The character number is padded to three digits: 7 gives "pc_ccb/pc_007.ccbi".
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true));
    m_character = g_CCBIDataManager.load(file, this, &m_manager);
    if (!m_character) {
        eng::log("STPlayerLayer: %s cannot be read; the thrower stands in bare", file);
        // An empty node stands in, so the placing and addChild below need no null test.
        m_character = eng::Node::create();
    }
    m_character->setPosition(eng::Point(eng::Director::getInstance()->getWinSize().width / 2, 34));
    addChild(m_character);
    m_line = new STLine();
    m_line->init();
    m_line->autorelease();
    m_line->setVisible(false);
    m_line->setStart(launcher());
    addChild(m_line);
    return true;
}

void STPlayerLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_manager) {
        m_manager->setDelegate(this);
        m_manager->runAnimationsForSequenceNamed(kSequences[0]);
    }
}

// The delegate is cleared before the release, so the manager cannot call back into a layer that
// has left the stage. Nulling the pointer keeps the destructor from releasing it twice, and setAni
// does nothing from here on.
void STPlayerLayer::onExit() {
    if (m_manager) {
        m_manager->setDelegate(nullptr);
        m_manager->release();
        m_manager = nullptr;
    }
    eng::Layer::onExit();
}

void STPlayerLayer::setAni(int n) {
    if (!m_manager || n < 0 || n > 4) return;
    const char* name = kSequences[n];
    if (n == 0) {
        // A fever level of -1 means no fever; at other levels the idle request plays the fever
        // loop instead.
        const STGameMain* main = getMain();
        if (main && main->getFeverLevel() != -1) name = "puzzle_fever";
    }
    m_manager->runAnimationsForSequenceNamed(name);
}

void STPlayerLayer::completedAnimationSequenceNamed(const char* name) {
    // The two idle loops are left alone; a finished one-shot such as the throw falls back to idle,
    // where setAni chooses between normal and fever again.
    if (!name || !std::strcmp(name, "puzzle_default") || !std::strcmp(name, "puzzle_fever")) return;
    setAni(0);
}

bool STPlayerLayer::SetReflectLine() { return m_line->setReflect(); }

void STPlayerLayer::resetLine() {
    m_line->setVisible(false);
    m_line->setStart(launcher());
}

STGameMain* STPlayerLayer::getMain() const {
    if (m_main) return m_main;
    for (eng::Node* p = getParent(); p; p = p->getParent())
        if (auto* shell = dynamic_cast<STGameLayer*>(p)) return shell->getMain();
    return nullptr;
}

eng::Point STPlayerLayer::boardPoint(eng::Touch* touch) const {
    eng::Point at = touch->getLocation();
    // The main layer may stand away from the origin, so its offset is taken off: a touch at x 300
    // with the layer at x 20 aims at x 280.
    if (g_GameUILayer && g_GameUILayer->getMainLayer()) at = at - g_GameUILayer->getMainLayer()->getPosition();
    return at;
}

void STPlayerLayer::aim(eng::Touch* touch) {
    m_line->setVisible(true);
    setLine(boardPoint(touch));
}

bool STPlayerLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    STGameMain* main = getMain();
    // The touch is accepted even with no shot loaded. onTouchMoved tests again, so a shot loaded
    // during the drag is aimed from the next move.
    if (!main || !main->isBulletLoaded()) return true;
    aim(touch);
    return true;
}

void STPlayerLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    STGameMain* main = getMain();
    if (!main || !main->isBulletLoaded()) return;
    aim(touch);
}

void STPlayerLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // The lift position is aimed first, so the shot follows the finger's last place and not the
    // last move event.
    onTouchMoved(touch, event);
    m_line->setVisible(false);
    STGameMain* main = getMain();
    if (!main || !m_line->isEnable() || !main->isBulletLoaded()) return;
    setAni(1);
    main->playEffect(STSound::kShot, true);
    main->shootBullet(m_line->getDirection());
}

void STPlayerLayer::setLine(const eng::Point& target) {
    const eng::Point p0 = launcher();
    // A target the line refuses leaves the previous point list as it was.
    if (!STLine::isEnable(p0, target)) return;
    STGameMain* main = getMain();
    std::vector<eng::Point> points{p0};
    eng::Point a = p0, b = target;
    // A preview rebounds a handful of times at most between walls 427 points apart; the cap
    // only guards against a board that never lets the path end.
    for (int guard = 0; main && guard < 32; ++guard) {
        eng::Point end;
        // 0 means the path ends at this point, 1 means it met a wall and goes on from there; other
        // results end the guide without adding a point.
        const int r = main->getPreViewEnd(a, b, end);
        if (r == 0) points.push_back(end);
        if (r != 1) break;
        points.push_back(end);
        eng::Point dir;
        if (!(b - a).normalize(&dir)) break;
        // A side wall flips only the horizontal part. A path heading (0.6, 0.8) leaves as (-0.6,
        // 0.8), and its next target lies 480 to the left of the wall point and 640 above it.
        dir.x = -dir.x;
        a = end;
        b = end + dir * kReboundReach;
    }
    m_line->setPointList(points);
}
