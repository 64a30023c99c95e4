/*
 * Shows the flying figure and switches its animations as the round changes state. Create builds
 * the figure and hangs the crash and superpower effects on it, so they follow when SetX moves it.
 * The world is reached through the parent and may be null, as may the nodes and managers, so each
 * use is checked. The animation managers are held until onExit or the destructor, after which the
 * looks no longer change.
 */
#include "Classes/Flyzunk/FLYGamePlayer.h"

#include "Classes/Flyzunk/FLYEffect.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <cstdio>

namespace {
// Indexed by look number: kLookTimeUp (3) gives "fly_idle_x2" and kLookSuperPower (4) gives
// "fly_idle_x3".
const char* const kLooks[5] = {"fly_idle", "fly_idle", "fly_idle_x2", "fly_idle_x2", "fly_idle_x3"};
}

FLYGamePlayer* FLYGamePlayer::create() {
    auto* p = new FLYGamePlayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

FLYGamePlayer::~FLYGamePlayer() { releaseManagers(); }

bool FLYGamePlayer::init() { return eng::Layer::init(); }

// Pads to three digits, so 7 gives "pc_ccb/pc_fly_007.ccbi"; the buffer has room for the longest
// unsigned number.
std::string FLYGamePlayer::fileOf(unsigned character) {
    char name[48];
    std::snprintf(name, sizeof name, "pc_ccb/pc_fly_%03u.ccbi", character);
    return name;
}

const char* FLYGamePlayer::lookOf(int index) { return index >= 0 && index < 5 ? kLooks[index] : kLooks[0]; }

FLYGameMain* FLYGamePlayer::world() const { return dynamic_cast<FLYGameMain*>(getParent()); }

void FLYGamePlayer::Create() {
    const std::string file = fileOf(g_Account.getCurrentCharacter(true));
    m_charNode = g_CCBIDataManager.load(file.c_str(), this, &m_charAnim);
    if (!m_charNode) {
        // The round still plays with an unseen figure rather than not at all.
        eng::log("[W] FLYGamePlayer - %s cannot be read; the character stands in bare", file.c_str());
        m_charNode = eng::Node::create();
    }
    if (m_charAnim) m_charAnim->setDelegate(this);
    RunAnimations(kLookStart);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_charNode->setAnchorPoint(eng::Point(0.5f, 0));
    // In a 480 by 800 window this is (240, 150), the point FLYGamePlatformMgr::Update assumes when
    // there is no player.
    m_charNode->setPosition(eng::Point(win.width / 2, win.height / 2 - 250));
    addChild(m_charNode);

    m_boomEffect = FLYEffect::create();
    if (m_boomEffect) {
        m_boomEffect->Initccb("game_ccb/fly_boom.ccbi");
        m_charNode->addChild(m_boomEffect);
    }
    m_powerEffNode = g_CCBIDataManager.loadbyCache("game_ccb/fly_superpower_eff.ccbi", this, &m_powerEffAnim);
    if (m_powerEffNode) {
        m_powerEffNode->setVisible(false);
        m_charNode->addChild(m_powerEffNode);
    }
}

float FLYGamePlayer::GetX() const { return m_charNode ? m_charNode->getPositionX() : 0; }
float FLYGamePlayer::GetY() const { return m_charNode ? m_charNode->getPositionY() : 0; }

void FLYGamePlayer::SetX(float x) {
    if (m_charNode) m_charNode->setPositionX(x);
}

void FLYGamePlayer::Update(float) {}

void FLYGamePlayer::RunAnimations(int index) { RunAnimations(lookOf(index)); }

void FLYGamePlayer::RunAnimations(const char* name) {
    if (m_charAnim) m_charAnim->runAnimationsForSequenceNamed(name);
}

void FLYGamePlayer::Collision(int type) {
    RunAnimations("fly_appear");
    // Type 3 is FLYGamePlatform::kObstacle; other types get the larger blast.
    if (m_boomEffect) m_boomEffect->SetAni(type == 3 ? "boom" : "boom_big", 0, true);
}

void FLYGamePlayer::StartSuperPower() {
    RunAnimations(kLookSuperPower);
    if (m_powerEffNode) m_powerEffNode->setVisible(true);
    if (m_powerEffAnim) m_powerEffAnim->runAnimationsForSequenceNamed("superpower_eff");
}

void FLYGamePlayer::EndSuperPower(bool maxSpeed) {
    FLYGameMain* w = world();
    const int phase = w ? w->GetFeverPhase() : 0;
    // The conditional applies to the whole "or" chain, so top speed or fever phase 2 or 3 each
    // choose the x2 look.
    RunAnimations(maxSpeed || phase == 2 || phase == 3 ? "fly_appear_x2" : "fly_appear");
    if (m_powerEffNode) m_powerEffNode->setVisible(false);
}

void FLYGamePlayer::TimeOut() {
    if (FLYGameMain* w = world()) w->EndSuperPower();
    if (m_powerEffNode) m_powerEffNode->setVisible(false);
    // Comes last so that the time-up look replaces whatever the world's call may have started.
    RunAnimations(kLookTimeUp);
}

// Runs from both onExit and the destructor; clearing the pointers makes the second call do
// nothing. The delegate is cleared before the release because the manager may outlive this object
// and would otherwise call back into it.
void FLYGamePlayer::releaseManagers() {
    if (m_charAnim) {
        m_charAnim->setDelegate(nullptr);
        m_charAnim->release();
        m_charAnim = nullptr;
    }
    if (m_powerEffAnim) {
        m_powerEffAnim->release();
        m_powerEffAnim = nullptr;
    }
}

void FLYGamePlayer::onExit() {
    releaseManagers();
    eng::Layer::onExit();
}
