/*
 * Moves the character: its body does the physics, and frameMove copies the position back and
 * switches the animation from rising to top. A landing calls collision(), which bounces it
 * straight up and marks the bounce; a tap calls jump(), which clears the mark and aims at a pad. A
 * mark still set when the feet leave the judging box is a miss. load must fill the jump tables
 * first, and the body exists from onEnter to onExit.
 */
#include "Classes/Flipper/FPPlayer.h"

#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPObstacle.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/Actions.h"
#include "engine/base/JsonRead.h"
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace jr = eng::jsonread;

namespace {
// The setters use these positions: down, up and top at 0 to 2, their fever forms three places
// later, and the good jump at 6.
const char* const kAnimations[] = {"bangbang_down",       "bangbang_up",        "bangbang_top",
                                   "bangbang_fever_down", "bangbang_fever_up",  "bangbang_fever_top",
                                   "bangbang_goodjump"};
constexpr int kAnimationCount = 7;
constexpr float kPtm = fptuning::kPtm;

// Uniform between two bounds, whichever is smaller.
float between(float a, float b) { return RandomFloatRange(std::min(a, b), std::max(a, b)); }
} // namespace

FPPlayer* FPPlayer::create() {
    auto* player = new FPPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

FPPlayer::~FPPlayer() {
    eng::safeRelease(m_characterAnim);
    eng::safeRelease(m_particle);
}

bool FPPlayer::init() {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Size(0, 0));
    eng::Node* sparkle = g_CCBIDataManager.loadbyCache("game_ccb/bangbang_goodjump_eff.ccbi", this, nullptr);
    // The particle system is lifted out of its loaded parent. It is retained first, because
    // removing it could otherwise free it.
    if (sparkle) m_particle = dynamic_cast<eng::ParticleSystem*>(sparkle->getChildByTag(0));
    if (m_particle) {
        m_particle->retain();
        m_particle->removeFromParentAndCleanup(false);
        addChild(m_particle);
        m_particle->setVisible(false);
    }
    char file[64];
    // Padded to three digits: character 7 loads pc_007.ccbi.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_character = g_CCBIDataManager.loadbyCache(file, this, &m_characterAnim);
    if (m_character) {
        if (m_characterAnim) m_characterAnim->setDelegate(this);
        // The spin turns this inner node and not the whole character; a file with any other number
        // of children has no spin.
        if (m_character->getChildrenCount() == 1) m_spinNode = m_character->getChildren().front();
        m_character->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(m_character);
    }
    setDown();
    m_isGoodJump = false;
    m_jumpStep = 0;
    return true;
}

void FPPlayer::onEnter() {
    eng::Layer::onEnter();
    FPGameMain* round = FPGameMain::of(this);
    if (m_body || !round || !round->getWorld()) return;
    m_body = round->createDisc(b2Vec2(getPositionX() / kPtm, getPositionY() / kPtm), kRadius, 0.1f, 2, 0xFFFF,
                                      nullptr);
    // A bullet body gets continuous collision against moving bodies too, so the character and a
    // fast ball do not pass through each other.
    m_body->SetBullet(true);
    // The somersault is drawn by the spin node alone; the body stays upright.
    m_body->SetFixedRotation(true);
    initForce();
}

void FPPlayer::onExit() {
    if (FPGameMain* round = FPGameMain::of(this)) round->destroyBody(m_body);
    if (m_character) m_character->cleanup();
    if (m_characterAnim) m_characterAnim->setDelegate(nullptr);
    eng::safeRelease(m_characterAnim);
    eng::Layer::onExit();
}

void FPPlayer::load(const Json::Value& root) {
    m_jumps.clear();
    const Json::Value& list = jr::field(root, "player");
    if (list.isArray()) m_jumps.reserve(list.size());
    for (const Json::Value& entry : list) {
        sFPJump jump;
        // The first two entries are the two bounds of a normal jump, each with four steps. Good
        // and fever jumps have one fixed value per step.
        fptuning::readFloats(entry, "velY", jump.velY, 4);
        fptuning::readFloats(entry, "gravityS", jump.gravityS, 4);
        m_jumps.push_back(jump);
    }
    const Json::Value& good = jr::field(root, "player_good");
    fptuning::readFloats(good, "velY", m_goodVelY, 4);
    fptuning::readFloats(good, "gravityS", m_goodGravityS, 4);
    const Json::Value& fever = jr::field(root, "player_fever");
    fptuning::readFloats(fever, "velY", m_feverVelY, 4);
    fptuning::readFloats(fever, "gravityS", m_feverGravityS, 4);
}

void FPPlayer::setPos(const eng::Point& point) {
    setPosition(point);
    // The body must follow, or the next frameMove would put the node back at the old place.
    if (m_body) m_body->SetTransform(b2Vec2(point.x / kPtm, point.y / kPtm), 0);
}

void FPPlayer::initForce() {
    if (!m_body) return;
    // Putting a Box2D body to sleep clears its velocity and forces, so the start leap begins from
    // rest.
    m_body->SetAwake(false);
    m_body->SetAwake(true);
    m_body->SetGravityScale(1);
    m_body->SetLinearVelocity(b2Vec2(0, 15));
}

void FPPlayer::frameMove(float) {
    if (!m_body) return;
    const b2Vec2 p = m_body->GetPosition();
    setPosition(eng::Point(p.x * kPtm, p.y * kPtm));
    if (m_jumpState == kJumpUp && m_body->GetLinearVelocity().y < kTopSpeed) setTop();
    // jump() clears the flag, so a flag still set here means no tap came in time. Clearing it
    // below makes one bounce cost one miss.
    if (m_isBounced && g_fpGameMain && !g_fpGameMain->isInCollisionBox(getCheckPoint())) {
        // A bounce the player let pass: the feet have left the box without a tap.
        g_fpGameMain->PlaySFX(FPGameMain::kSndBad, 1);
        g_fpGameMain->ResetCombo();
        m_isBounced = false;
        // The untapped bounce goes straight up, so the hint marks the pad under the character,
        // timed from the present speed.
        g_fpGameMain->showHint(getFallingTime(m_body->GetLinearVelocity().y, getGravity()), getIndex(0));
    }
}

// A fever jump outranks a good one. Normal jumps draw at random between two bounds, so two calls
// may differ: a caller must use the gs and vy of one call together.
void FPPlayer::getJump(int step, bool feverUp, bool good, float& gs, float& vy) const {
    step = std::max(0, std::min(step, 3));
    if (feverUp) {
        gs = m_feverGravityS[step];
        vy = m_feverVelY[step];
    } else if (good) {
        gs = m_goodGravityS[step];
        vy = m_goodVelY[step];
    } else if (m_jumps.size() >= 2) {
        gs = between(m_jumps[0].gravityS[step], m_jumps[1].gravityS[step]);
        vy = between(m_jumps[0].velY[step], m_jumps[1].velY[step]);
    } else {
        // The file is checked before a round starts; a short list still bounces on its one bound.
        gs = m_jumps.empty() ? 1 : m_jumps[0].gravityS[step];
        vy = m_jumps.empty() ? 0 : m_jumps[0].velY[step];
    }
}

float FPPlayer::jump(float targetX, bool good, bool feverUp) {
    m_isBounced = false;
    m_isGoodJump = good;
    float gs = 1, vy = 0;
    getJump(m_jumpStep, feverUp, good, gs, vy);
    // The new gravity is passed in because the body still carries the old scale. The time then
    // sets the sideways speed: 240 points in 1.5 s means 160 points a second, turned into metres.
    // A time of 0 gives a straight jump.
    const float t = getFallingTime(vy, FPGameMain::kGravity * gs);
    const float vx = t > 0 ? (targetX - getPositionX()) / kPtm / t : 0;
    if (m_body) {
        m_body->SetGravityScale(gs);
        m_body->SetLinearVelocity(b2Vec2(vx, vy));
    }
    // m_isGoodJump must be set by now, since setUp chooses the animation by it.
    setUp();
    if (m_spinNode && (good || feverUp) && gs > 0) {
        m_spinNode->stopAllActions();
        // An interrupted spin would leave the node tilted, and RotateBy would carry that tilt on.
        m_spinNode->setRotation(0);
        // The full turn lasts half the climb: with vy 15 and a gravity of 20 the top comes after
        // 0.75 s and the spin takes 0.375 s.
        m_spinNode->runAction(eng::RotateBy::create(vy / (-FPGameMain::kGravity * gs) / 2, 360));
        playParticle();
    }
    return t;
}

// The bounce before any tap uses the normal jump values, even in fever, and has no sideways speed.
void FPPlayer::collision() {
    m_isBounced = true;
    float gs = 1, vy = 0;
    getJump(m_jumpStep, false, false, gs, vy);
    if (m_body) {
        m_body->SetGravityScale(gs);
        m_body->SetLinearVelocity(b2Vec2(0, vy));
    }
    setUp();
}

void FPPlayer::collision(const FPObstacle* obstacle) {
    if (!obstacle || !obstacle->getData()) return;
    const sFPObstacle& kind = *obstacle->getData();
    // The gravity scale of the running jump stays in force. With playerDest 2 and a fall of 1.25
    // s, the sideways speed is 1.875 / 1.25 = 1.5 m/s.
    const float t = getFallingTime(kind.playerVelY, getGravity());
    const float vx = t > 0 ? kind.playerDest * 0.9375f / t : 0;
    if (m_body) m_body->SetLinearVelocity(b2Vec2(vx, kind.playerVelY));
    if (g_fpGameMain) g_fpGameMain->showHint(t, getIndex(kind.playerDest));
}

b2Vec2 FPPlayer::getVelocity() const { return m_body ? m_body->GetLinearVelocity() : b2Vec2(0, 0); }

float FPPlayer::getGravity() const { return FPGameMain::kGravity * (m_body ? m_body->GetGravityScale() : 1); }

float FPPlayer::getFallingTime(float v, float g) const {
    const float G = -g;
    // Height of the pad surface relative to the feet, in metres; negative while the feet are above
    // it.
    const float d = (fptuning::kPadSurfaceY - (getPositionY() - kRadius)) / kPtm;
    // Without gravity the feet never come down; a path that never reaches the pad height has no
    // landing either. Both give 0, the hint then shows at once.
    if (G <= 0) return 0;
    const float disc = v * v - 2 * G * d;
    if (disc < 0) return 0;
    // The later root of d = v * t - G * t * t / 2, which is the way down. With v 10, G 20 and feet
    // 2.4 m above the pad, disc is 196 and t = (10 + 14) / 20 = 1.2 s.
    return std::max(0.0f, (v + std::sqrt(disc)) / G);
}

// The feet, in world space as isInCollisionBox expects.
eng::Point FPPlayer::getCheckPoint() const { return convertToWorldSpace(eng::Point(0, -kRadius)); }

int FPPlayer::getIndex(int offset) const {
    const float x = m_body ? m_body->GetPosition().x : getPositionX() / kPtm;
    const int k = static_cast<int>(x / 0.9375f + 0.5f);
    // Steps 1, 3, 5 and 7 become pads 0 to 3: step 3 is pad 1, and with an offset of 2 it is pad
    // 2. The result is not clamped here.
    return (k + offset - 1) / 2;
}

void FPPlayer::setUp() {
    m_jumpState = kJumpUp;
    // The good-jump animation outranks the fever one.
    setAnimation(m_isGoodJump ? 6 : getFever() != 0 ? 4 : 1);
}

void FPPlayer::setTop() {
    m_jumpState = kJumpTop;
    setAnimation(getFever() != 0 ? 5 : 2);
    stopParticle();
    // The falling pose follows after kDownDelay and does not wait for the body to descend.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPPlayer::setDownLater), kDownDelay);
}

void FPPlayer::setDown() {
    // The good-jump mark lasts until the fall, so a later plain bounce does not show that
    // animation.
    m_isGoodJump = false;
    m_jumpState = kJumpDown;
    setAnimation(getFever() != 0 ? 3 : 0);
}

void FPPlayer::setAnimation(int index) {
    // Asking for the running animation again is ignored, so it does not restart.
    if (index < 0 || index >= kAnimationCount || index == m_animation) return;
    m_animation = index;
    if (m_characterAnim) m_characterAnim->runAnimationsForSequenceNamed(kAnimations[index]);
}

void FPPlayer::playParticle() {
    if (!m_particle) return;
    m_particle->setVisible(true);
    m_particle->resetSystem();
}

void FPPlayer::stopParticle() {
    if (m_particle) m_particle->setVisible(false);
}

void FPPlayer::TimeOut() {
    // An impulse adds to the current velocity instead of replacing it; the last argument wakes a
    // sleeping body.
    if (m_body) m_body->ApplyLinearImpulse(b2Vec2(0, 2.5f), m_body->GetWorldCenter(), true);
}

int FPPlayer::getFever() const { return g_fpGameMain ? g_fpGameMain->getFever() : 0; }
