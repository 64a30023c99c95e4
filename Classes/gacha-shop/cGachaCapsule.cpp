/*
 * Shows one capsule of the gacha screen and reports to the main layer when it is picked. init()
 * loads the layout, finds its parts by tag and connects the button; onEnter() then chooses the
 * bottom picture by index. Touches count only while m_state is kStateSelectable: pressing down
 * plays a voice and the "touch" animation, and releasing inside the button passes the index to
 * m_mainLayer.
 */
#include "Classes/gacha-shop/cGachaCapsule.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"
#include "Classes/gacha-shop/cGachaOpenLayer.h"
#include "Classes/gacha-shop/cGachaParts.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <string>

// Before C++17 a static constexpr array that is looped over or indexed at run time needs this
// definition outside the class, or linking fails.
constexpr const char* cGachaCapsule::kTouchVoices[4];

cGachaCapsule* cGachaCapsule::create() {
    auto* p = new cGachaCapsule();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGachaCapsule::~cGachaCapsule() { eng::safeRelease(m_animationManager); }

bool cGachaCapsule::init() {
    if (!eng::Layer::init()) return false;
    // If the layout gives no root, the parts stay null and init() still succeeds, so later code
    // has to cope with missing parts.
    m_rootNode = g_CCBIDataManager.loadbyCache(kLayout, this, &m_animationManager);
    if (m_rootNode) {
        addChild(m_rootNode);
        using gachashop::part;
        m_button = part<eng::ControlButton>(m_rootNode, kTagButton);
        m_bottomImage = part<eng::Sprite>(m_rootNode, kTagBottom);
        m_itemImage1 = part<eng::Sprite>(m_rootNode, kTagItem1);
        m_itemImage2 = part<eng::Sprite>(m_rootNode, kTagItem2);
    }
    if (m_button) {
        const unsigned int events = eng::kControlEventTouchDown | eng::kControlEventTouchUpInside;
        // Handlers already on the button for these two events are removed first, so that a press
        // is not answered twice.
        m_button->removeTargetWithActionForControlEvents(nullptr, nullptr, events);
        m_button->addTargetWithActionForControlEvents(this, cccontrol_selector(cGachaCapsule::onTouch),
                                                      eng::kControlEventTouchDown);
        m_button->addTargetWithActionForControlEvents(this, cccontrol_selector(cGachaCapsule::onSelect),
                                                      eng::kControlEventTouchUpInside);
    }
    if (g_Setting.IsEffect())
        for (const char* voice : kTouchVoices)
            eng::SimpleAudioEngine::getInstance()->preloadEffect(cFileUtil::getSoundFilePath(voice).c_str());
    return true;
}

void cGachaCapsule::onEnter() {
    eng::Layer::onEnter();
    // The index is not known in init(), which create() runs without arguments, so it must be set
    // before the capsule enters the scene. Index 0 gives "gotcha_capsule_bot1.png".
    const std::string frame = "gotcha_capsule_bot" + std::to_string(m_index + 1) + ".png";
    gachashop::showFrame(m_bottomImage, eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

void cGachaCapsule::onExit() {
    eng::Layer::onExit();
    // A fade still waiting from setOpenUnselect() is cancelled before the animation manager is let
    // go.
    unschedule(schedule_selector(cGachaCapsule::scheduleSubFadeIn));
    if (m_animationManager) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
}

void cGachaCapsule::setAnimation(const char* name) {
    if (m_animationManager && name) m_animationManager->runAnimationsForSequenceNamed(name);
}

void cGachaCapsule::setImage(eng::SpriteFrame* frame) {
    gachashop::showFrame(m_itemImage1, frame);
    gachashop::showFrame(m_itemImage2, frame);
}

void cGachaCapsule::setOpenUnselect(float delay) {
    // The state changes at once, so touches are refused during the delay as well; only the fade
    // waits.
    m_state = kStateOpened;
    scheduleOnce(schedule_selector(cGachaCapsule::scheduleSubFadeIn), delay);
}

void cGachaCapsule::scheduleSubFadeIn(float) { setAnimation("touched_sub_fade_in"); }

void cGachaCapsule::onTouch(eng::Ref*, unsigned int) {
    if (m_state != kStateSelectable) return;
    // The voices obey the effects switch like every other lobby sound.
    g_SoundLobby.playNamedEffect(kTouchVoices[static_cast<unsigned long>(eng::Random::lrand48()) % 4]);
    setAnimation("touch");
}

void cGachaCapsule::onSelect(eng::Ref*, unsigned int) {
    // The state is tested again because it can change between press and release. It is not changed
    // here, so that is left to others.
    if (m_state != kStateSelectable) return;
    g_SoundLobby.playBtn();
    if (m_mainLayer) m_mainLayer->setSelect(m_index);
}
