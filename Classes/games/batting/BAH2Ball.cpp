/*
 * Carries one pitched ball from its throw to its removal by actions run on the node itself.
 * onThrow builds the pictures and queues the wait, the flight and the end callback; Update turns
 * the sprite and hides a type-4 ball; onMoveUp replaces the queue with a fly-off that ends in
 * onRemove. The skip flag makes a miss count once and takes the ball out of judging. An id above 0
 * marks a ball not yet removed, so setId has to be called before the ball can leave.
 */
#include "games/batting/BAH2Ball.h"

#include "games/batting/BAH2Layer.h"
#include "games/batting/BAH2NoteMaker.h"

#include "engine/actions/ActionSpline.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

BAH2Ball* BAH2Ball::create() {
    auto* ball = new BAH2Ball();
    if (!ball->init()) {
        delete ball;
        return nullptr;
    }
    // The ball stands at the layer's origin: its position is the ball's point on the curve.
    ball->setContentSize(eng::Size(0, 0));
    ball->autorelease();
    return ball;
}

BAH2Ball::~BAH2Ball() {
    m_magicNode.ReleaseManager();
    m_dustNode.ReleaseManager();
}

void BAH2Ball::onExit() {
    eng::Layer::onExit();
    m_magicNode.ReleaseManager();
}

void BAH2Ball::onThrow(const sBAH2NOTE* note) {
    if (!note) return;
    m_ballSprite = eng::Sprite::createWithSpriteFrameName("base_ball.png");
    // An empty sprite stands in for a missing frame, so the lines below can use m_ballSprite
    // without a test.
    if (!m_ballSprite) m_ballSprite = eng::Sprite::create();
    addChild(m_ballSprite, 1);
    m_ballSprite->setScale(kScale);

    m_specialType = note->special;
    if (m_specialType != 0) {
        m_magicNode.node = g_CCBIDataManager.loadbyCache("game_ccb/hit_ball_magic.ccbi", this, &m_magicNode.animationManager);
        if (m_magicNode.node) {
            addChild(m_magicNode.node, 1);
            m_magicNode.node->setScale(kScale);
        }
        // The plain sprite is hidden but kept, because boundingBox still measures it when a swing
        // is judged.
        m_ballSprite->setVisible(false);
        m_magicNode.SetAni(m_specialType == 2 ? "add_1" : m_specialType == 3 ? "add_2" : "Default Timeline", false);
    }
    m_dustNode.node = g_CCBIDataManager.loadbyCache("game_ccb/hit_dust.ccbi", this, &m_dustNode.animationManager);
    if (m_dustNode.node) addChild(m_dustNode.node, 0);

    stopAllActions();
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    // The second point decides the spin: in a window 480 wide, x = 300 gives -1000 degrees per
    // second and x = 200 gives 1000. With a single point the spin stays 0.
    if (note->points.size() > 1) m_spin = note->points[1].x >= w.width / 2 ? -kSpin : kSpin;
    const float wait = g_BAH2Layer ? g_BAH2Layer->getBallInteval() : BAH2Layer::ballInterval[0];
    eng::FiniteTimeAction* flight = eng::CardinalSplineBy::create(note->time, note->points, 0);
    if (!flight) {
        // The note maker keeps only pitches of two points or more; a single point is a wait.
        flight = eng::DelayTime::create(note->time);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(wait), flight,
                                    eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BAH2Ball::onFlightEnd)),
                                    nullptr));
}

void BAH2Ball::onFlightEnd() {
    // The layer may have skipped the ball already when it fell below the screen; then this call
    // returns at once and the combo is not reset a second time.
    onSkip();
    onRemove();
}

void BAH2Ball::Update(float dt) {
    m_rotation += m_spin * dt;
    if (m_ballSprite) m_ballSprite->setRotation(m_rotation);
    if (m_specialType == 4 && m_magicNode.node) {
        const float y = getPosition().y;
        // Both limits lie outside the band, so the ball still shows at exactly BAH2_HIDE_MIN or
        // BAH2_HIDE_MAX.
        m_magicNode.node->setVisible(!(y > static_cast<float>(BAH2_HIDE_MIN) && y < static_cast<float>(BAH2_HIDE_MAX)));
    }
}

eng::Rect BAH2Ball::boundingBox() const {
    // Before onThrow there is no sprite, and the box is an empty one at the ball's position.
    if (!m_ballSprite) return eng::Rect(getPosition(), eng::Size(0, 0));
    eng::Rect box = m_ballSprite->boundingBox();
    box.origin = box.origin + getPosition();
    return box;
}

void BAH2Ball::onSkip() {
    if (m_skip) return;
    m_skip = true;
    if (g_BAH2Layer) g_BAH2Layer->resetCombo();
}

void BAH2Ball::onRemove() {
    // The id doubles as the once-only flag: a second call finds 0 and returns.
    if (m_id <= 0) return;
    m_id = 0;
    stopAllActions();
    // The layer's list and the parent hold the ball; it may be removed from its own action's
    // callback, so it lives on to the end of the frame.
    retain();
    autorelease();
    if (g_BAH2Layer) g_BAH2Layer->removeBall(this);
    else removeFromParentAndCleanup(true);
}

void BAH2Ball::onMoveUp(int kind, float offset) {
    // Set directly and not through onSkip, which would also reset the combo.
    m_skip = true;
    // Drops the pending onFlightEnd, which would otherwise take the ball away in the middle of its
    // fly-off.
    stopAllActions();
    m_hit = true;
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    eng::CallFunc* done = eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BAH2Ball::onRemove));
    eng::FiniteTimeAction* flight = nullptr;
    if (kind == BAH2Layer::kHomeRun) {
        flight = eng::Spawn::createWithTwoActions(eng::MoveTo::create(0.3f, eng::Point(w.width / 2, w.height)),
                                                  eng::ScaleTo::create(0.3f, 2.0f));
    } else if (kind == BAH2Layer::kBaseHit) {
        // An odd draw sends the ball to the right edge, an even one to the left. With a window 480
        // wide, x = 0 gets a jump height of 70 and arcs upwards, while x = 480 gets -70 and sags
        // below the straight path.
        const float x = (eng::Random::lrand48() % 2) == 1 ? w.width : 0.0f;
        flight = eng::Spawn::createWithTwoActions(
            eng::JumpTo::create(0.3f, eng::Point(x, w.height), x <= 240 ? 70.0f : -70.0f, 1), eng::ScaleTo::create(0.3f, 2.0f));
    } else if (offset < 0) {
        // Above the ring: a late swing's foul bounces off to a side.
        const float x = (eng::Random::lrand48() % 2) == 1 ? w.width + 50 : -50.0f;
        flight = eng::JumpTo::create(0.3f, eng::Point(x, BAH2_CAT_POS_Y + 70), 30, 2);
    } else {
        // A ball level with the ring or below it drops under the screen, to y = -50. The draw
        // shifts it sideways by -100 to 99.
        const float dx = static_cast<float>(eng::Random::lrand48() % 200 - 100);
        flight = eng::Spawn::createWithTwoActions(
            eng::JumpTo::create(1.0f, eng::Point(getPosition().x + dx, -50), 100, 1), eng::ScaleTo::create(1.0f, 4.0f));
    }
    runAction(eng::Sequence::createWithTwoActions(flight, done));
    if (m_specialType != 0) {
        m_magicNode.SetVisible(true);
        m_magicNode.SetAni("Default Timeline", false);
    }
    if (m_dustNode.node) m_dustNode.node->setVisible(false);
}
