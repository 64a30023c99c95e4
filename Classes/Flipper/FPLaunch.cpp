/*
 * Builds a pad from a static body, two loaded animations and a judging box, and turns touches into
 * taps. A touch in the pad's column goes to the round first, then plays the press animation and
 * disarms the pad for kRearm seconds. The round and its world must exist before create, or the pad
 * has no body to land on. Node and body are separate objects, so setPos has to move both.
 */
#include "Classes/Flipper/FPLaunch.h"

#include "Classes/Flipper/FPButtonLayer.h"
#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

namespace {
constexpr float kPtm = fptuning::kPtm;
}

// Indexed by kAniIdle, kAniTouch and kAniAim, so the order must match that enum.
const char* const FPLaunch::ANI_NAMES[3] = {"trampoline_idle", "trampoline_touch", "trampoline_aim"};

FPLaunch* FPLaunch::create() {
    auto* pad = new FPLaunch();
    if (!pad->init()) {
        delete pad;
        return nullptr;
    }
    pad->autorelease();
    return pad;
}

// Covers a pad that was created but never entered a scene and so had no onExit.
FPLaunch::~FPLaunch() {
    eng::safeRelease(m_trampolineAnim);
    eng::safeRelease(m_buttonAnim);
}

bool FPLaunch::init() {
    if (!eng::Layer::init()) return false;
    m_isEnabled = true;
    setContentSize(eng::Size(kSize, kSize));
    if (g_fpGameMain && g_fpGameMain->getWorld()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Stored as an eng::Node pointer and to be read back as one: with several base classes,
        // the address of another base may differ.
        def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<eng::Node*>(this));
        m_body = g_fpGameMain->getWorld()->CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half sizes in metres, hence half of kSize divided by kPtm.
        box.SetAsBox(kSize / 2 / kPtm, kSize / 2 / kPtm);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.filter.categoryBits = 8;
        // Only category 2 can touch the pad, and Box2D also needs the other fixture's mask to
        // admit category 8.
        fixture.filter.maskBits = 2;
        m_body->CreateFixture(&fixture);
    }
    const bool upgraded = g_fpGameMain && g_fpGameMain->isExclusiveItem();
    m_trampoline = g_CCBIDataManager.loadbyCache(
        upgraded ? "game_ccb/bangbang_trampoline_upgrade.ccbi" : "game_ccb/bangbang_trampoline.ccbi", this,
        &m_trampolineAnim);
    if (m_trampolineAnim) m_trampolineAnim->setDelegate(this);
    if (m_trampoline) {
        m_trampoline->setPositionY(45);
        addChild(m_trampoline);
    }
    setAnimation(kAniIdle);
    m_button = dynamic_cast<FPButtonLayer*>(g_CCBIDataManager.loadbyCache(
        "game_ccb/bangbang_btn.ccbi", this, &m_buttonAnim, "FPButtonLayer", FPButtonLayerBuilderLoader::loader()));
    if (m_button) {
        m_button->setPositionY(-10);
        addChild(m_button);
        m_button->setDown(false);
    }
    // In the pad's own space, centred on x 0 and starting half a size up, at the top face of the
    // body.
    m_accuracyBox = eng::Rect(-kSize / 2, kSize / 2, kSize, COLLISION_HEIGHT);
    setTouchEnabled(true);
    return true;
}

void FPLaunch::onExit() {
    if (FPGameMain* round = FPGameMain::of(this)) round->destroyBody(m_body);
    if (m_trampoline) m_trampoline->cleanup();
    if (m_button) m_button->cleanup();
    // Cleared before the release, so a manager still held elsewhere cannot call back into this
    // pad.
    if (m_trampolineAnim) m_trampolineAnim->setDelegate(nullptr);
    eng::safeRelease(m_trampolineAnim);
    eng::safeRelease(m_buttonAnim);
    eng::Layer::onExit();
}

void FPLaunch::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void FPLaunch::setPos(const eng::Point& point) {
    setPosition(point);
    if (m_body) m_body->SetTransform(b2Vec2(point.x / kPtm, point.y / kPtm), 0);
}

void FPLaunch::setAnimation(int i) {
    if (!m_trampolineAnim || i < 0 || i > 2) return;
    m_ani = i;
    m_trampolineAnim->runAnimationsForSequenceNamed(ANI_NAMES[i]);
}

void FPLaunch::setDown(bool down) {
    if (m_button) m_button->setDown(down);
}

// Leaves the accuracy untouched when the point is outside; a null pointer asks for the test alone.
// A point a quarter of the height below the top gives 0.25.
bool FPLaunch::getAccuracy(float* accuracy, const eng::Point& worldPoint) const {
    const eng::Point p = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    const eng::Rect box = nodeToParentTransform().applyRect(m_accuracyBox);
    if (p.x < box.getMinX() || p.x > box.getMaxX() || p.y > box.getMaxY()) return false;
    if (accuracy && box.size.height > 0) *accuracy = (box.getMaxY() - p.y) / box.size.height;
    return box.size.height > 0;
}

// The bounds start at the pad's position while the body is centred on it, hence the shift by half
// a size: a pad at x 60 takes 0 to 120, edges included.
bool FPLaunch::isInColumn(float x) const {
    const eng::Rect bounds = boundingBox();
    return x >= bounds.getMinX() - kSize / 2 && x <= bounds.getMaxX() - kSize / 2;
}

bool FPLaunch::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Returning false declines the touch, so a disarmed or hidden pad does not claim it.
    if (!m_isEnabled || !isVisibleInHierarchy()) return false;
    const eng::Point p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!isInColumn(p.x)) return false;
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) return false;
    if (g_fpGameMain) g_fpGameMain->onClick(this);
    setAnimation(kAniTouch);
    setDown(true);
    m_isEnabled = false;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPLaunch::enableLater), kRearm);
    return true;
}

void FPLaunch::ccTouchEnded(eng::Touch*, eng::Event*) { setDown(false); }
