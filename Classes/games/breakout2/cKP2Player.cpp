/*
 * Builds the catcher from three scene-file parts, moves it with the finger and computes the boxes
 * that the ball and the items are tested against. init loads the parts, with empty nodes as a last
 * resort, and then derives the paddle box from the paddle's scale and the global ball width.
 * Touches pass through the pause, round start and tutorial checks before they set the anchor from
 * which touchMoved measures. The rules object decides whether items count and whether a touch
 * starts the round, and it also supplies the game layer, which may be null.
 */
#include "games/breakout2/cKP2Player.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/KP2HelloWorld.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

#include <cstdio>

cKP2Player* g_KP2Player = nullptr;

// Indexed by the speed setting, 0 to 4; the middle entry also serves settings outside that range.
const float cKP2Player::PADDLE_MOVE_RATE[5] = {0.85f, 1.05f, 1.25f, 1.45f, 1.7f};

namespace {
const char* const kDefaultFigure = "pc_ccb/pc_000.ccbi";
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

cKP2Player* cKP2Player::create() { return breakoutCreate<cKP2Player>(); }

cKP2Player::~cKP2Player() {
    releaseManagers();
    // Gives back the extra reference that init or loadPart took on each part, besides the one held
    // by the parent.
    for (eng::Node* n : {m_toss, m_character, m_paddle})
        if (n) n->release();
}

// Runs from onExit and again from the destructor; nulling the pointers keeps the second run from
// releasing twice. The animation methods test for null and play nothing afterwards.
void cKP2Player::releaseManagers() {
    for (eng::CCBAnimationManager** m : {&m_tossAni, &m_characterAni, &m_paddleAni}) {
        if (*m) (*m)->release();
        *m = nullptr;
    }
}

float cKP2Player::moveRateFor(int speed) { return speed >= 0 && speed <= 4 ? PADDLE_MOVE_RATE[speed] : PADDLE_MOVE_RATE[2]; }

eng::Node* cKP2Player::loadPart(const char* file, eng::CCBAnimationManager** manager) {
    eng::Node* node = g_CCBIDataManager.loadbyCache(file, this, manager);
    if (!node) return nullptr;
    node->retain();
    return node;
}

bool cKP2Player::init() {
    if (!eng::Layer::init()) return false;
    m_paddle = loadPart("game_ccb/paddle.ccbi", &m_paddleAni);
    if (!m_paddle) {
        eng::log("%s: game_ccb/paddle.ccbi cannot be read; a bare paddle stands in", getClassName());
        m_paddle = eng::Node::create();
        m_paddle->retain();
    }
    m_paddle->setContentSize(eng::Size(kPaddleWidth, kPaddleHeight));
    m_paddle->setPosition(eng::Point(0, -29.5f));

    // The number is padded to three digits, so character 7 loads pc_ccb/pc_007.ccbi.
    char name[40];
    std::snprintf(name, sizeof name, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_character = loadPart(name, &m_characterAni);
    if (!m_character) {
        // A character without a figure of its own plays with the first one.
        eng::log("%s: %s cannot be read; %s stands in", getClassName(), name, kDefaultFigure);
        m_character = loadPart(kDefaultFigure, &m_characterAni);
    }
    // If the default figure fails too, an empty node keeps m_character usable for the calls below.
    if (!m_character) {
        m_character = eng::Node::create();
        m_character->retain();
    }
    m_character->setPosition(eng::Point(0, -155));

    m_toss = loadPart("game_ccb/toss_mom.ccbi", &m_tossAni);
    if (!m_toss) {
        m_toss = eng::Node::create();
        m_toss->retain();
    }
    m_toss->setVisible(false);

    addChild(m_character);
    addChild(m_paddle);
    addChild(m_toss);
    m_moveRate = moveRateFor(g_Setting.GetSpeed());
    setCenterPos();
    SetAniIdle();
    // Comes after the paddle exists, because the box takes its width from the paddle's scale.
    UpdatePaddleRect();
    return true;
}

void cKP2Player::onExit() {
    releaseManagers();
    eng::Layer::onExit();
}

eng::Point cKP2Player::getCenterPos() const { return eng::Point(winSize().width / 2, kCatcherY); }

// The box is relative to the catcher's position. At scale 1 and ball width 35 it spans x -70 to 70
// and y -63 to -25, as the height is (41 - 35) / 2 + 35 = 38. Call this again after any change of
// the paddle's scale or the ball width.
void cKP2Player::UpdatePaddleRect() {
    m_paddleWidth = kPaddleWidth * (m_paddle ? m_paddle->getScaleX() : 1.0f);
    m_paddleBox = eng::Rect(-m_paddleWidth / 2, -63, m_paddleWidth, (41 - g_ballwidth) / 2 + 35);
    m_paddleRadius = m_paddleWidth / 2;
}

// Stretches the paddle box down over the figure and moves it to the catcher's position. With ball
// width 35 and the catcher at y 169 it reaches from y -18 to 144.
eng::Rect cKP2Player::rectBody() const {
    if (!m_rules->items) return eng::Rect();   // nothing falls to be caught
    eng::Rect r = m_paddleBox;
    r.origin.y -= kBodyDrop;
    r.size.height += kBodyDrop;
    r.origin = r.origin + getPosition();
    return r;
}

// The rule is tested before the boxes, so a game without items catches nothing, whatever rectangle
// is passed.
bool cKP2Player::isInBody(const eng::Rect& r) const { return m_rules->items && rectBody().intersectsRect(r); }

// With ball width 35 the offset is 17.5 - 19 + 3, which puts the ball 1.5 points above the given
// position.
eng::Point cKP2Player::getBallPos(const eng::Point& at) {
    return eng::Point(at.x, at.y + g_ballRadius - 19 + (41 - g_ballwidth) / 2);
}

bool cKP2Player::touchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    KP2HelloWorld* g = game();
    if (m_rules->startOnTouch && g && g->IsGameState(GAME_STATE_NONE)) {
        // The touch that starts the round only starts it.
        g->SetGameState(GAME_STATE_READY);
        return true;
    }
    // During a tutorial pause the touch goes to the tutorial, and no drag anchor is taken from it.
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) {
        if (g_GameUILayer->closeTutorial(true)) g_GameUILayer->onPause(this);
        return true;
    }
    if (g && g->isEnablePlayerMove() && touch) m_anchor = touch->getLocation();
    return true;
}

// Moves by the finger's travel since the last event times the rate: at 1.25, a finger going from
// 100 to 120 shifts the catcher by 25 points.
void cKP2Player::touchMoved(eng::Touch* touch, eng::Event*) {
    KP2HelloWorld* g = game();
    if (!touch || !g || !g->isEnablePlayerMove()) return;
    const float x = touch->getLocation().x;
    const float dx = x - m_anchor.x;
    // The anchor follows even when the catcher is held at an edge, so turning the finger back
    // moves it at once.
    m_anchor.x = x;
    float nx = getPositionX() + m_moveRate * dx;
    // The clamp holds the catcher's centre, not the paddle's ends, so half the paddle may pass the
    // screen edge.
    if (nx < 0) nx = 0;
    if (nx > winSize().width) nx = winSize().width;
    setPositionX(nx);
    if (g->IsBallPosUpate()) g->ballPosUpdateByPlayer();
}

void cKP2Player::OnTouchBall() {
    if (m_paddleAni) m_paddleAni->runAnimationsForSequenceNamed("bounce");
    tossAni();
}

void cKP2Player::tossAni() {
    if (m_toss) m_toss->setVisible(true);
    if (m_tossAni) m_tossAni->runAnimationsForSequenceNamed("Default Timeline");
}

// 0 plays the idle timeline and 1 the fever one; other numbers leave the current animation
// running.
void cKP2Player::SetAni(int n) {
    if (!m_characterAni || (n != 0 && n != 1)) return;
    m_characterAni->runAnimationsForSequenceNamed(n == 0 ? "bubble_default" : "bubble_fever");
}

void cKP2Player::ExtandPaddle() {
    // The scale has to be set first, since UpdatePaddleRect reads it: the box becomes 140 * 1.5 =
    // 210 wide.
    if (m_paddle) m_paddle->setScaleX(1.5f);
    UpdatePaddleRect();
}

void cKP2Player::reset() {
    NormalSizePaddle();
    // Four fifths across, 512 on a screen 640 wide; the height stays as it was.
    setPositionX(winSize().width * 4 / 5);
}

void cKP2Player::addItem(int kind) {
    KP2HelloWorld* g = game();
    // 11 is the three-ball kind of cKP2Item. An item caught outside the play state adds no balls.
    if (m_rules->items && kind == 11 && g && g->IsGameState(GAME_STATE_PLAY)) g->CreateBallFromItem();
}
