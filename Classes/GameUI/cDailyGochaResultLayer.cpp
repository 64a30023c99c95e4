/*
 * Shows the gift that the HUD holds and closes after OK. onEnter() copies the pick and the step
 * from g_GameUILayer, fills picture, name and background through RefreshImage() and chooses one
 * congratulation text. onOk() starts the exit timeline, whose end brings
 * completedAnimationSequenceNamed() to finishExit().
 */
#include "Classes/GameUI/cDailyGochaResultLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cDailyGochaResultLayer";
} // namespace

cDailyGochaResultLayerLoader* cDailyGochaResultLayerLoader::loader() {
    auto* l = new cDailyGochaResultLayerLoader();
    l->autorelease();
    return l;
}

cDailyGochaResultLayer* cDailyGochaResultLayer::create() {
    auto* p = new cDailyGochaResultLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cDailyGochaResultLayer* cDailyGochaResultLayer::show(eng::Node* owner) {
    // The gift frames have to be in the cache before onEnter(), because showGiftFrame() looks them
    // up by name and leaves the sprite unchanged when it finds none.
    addOptSpriteFramesWithFile(kGiftSheet);
    return loadPopup<cDailyGochaResultLayer>(kLayout, "cDailyGochaResultLayer", cDailyGochaResultLayerLoader::loader(),
                                             owner);
}

cDailyGochaResultLayer::~cDailyGochaResultLayer() { releaseBound(); }

void cDailyGochaResultLayer::releaseBound() {
    for (eng::Node*& n : mTextNode) eng::safeRelease(n);
    for (eng::Sprite*& bg : mGiftBg) eng::safeRelease(bg);
    eng::safeRelease(mGift);
    eng::safeRelease(mGiftName);
}

void cDailyGochaResultLayer::onEnter() {
    cDailyPickPopup::onEnter();
    // Without a HUD the gift is 0, which the table answers with the name "ERROR" and colour -1, so
    // no background is switched.
    m_gift = g_GameUILayer ? g_GameUILayer->GetPick() : 0;
    m_step = g_GameUILayer ? g_GameUILayer->GetGiftState() : 0;
    RefreshImage();
    // The firework is optional: if it cannot be loaded, the result appears without it.
    if (eng::Node* firework = g_CCBIDataManager.loadbyCache(kFirework, this, nullptr)) addChild(firework);
    // Step 0 takes the first text, just as the board shows 0 like 1. Step 3 shows mTextNode[2]
    // alone; step 4 leaves the three nodes as they are.
    const int text = m_step == 0 ? 1 : m_step;
    if (text >= 1 && text <= 3)
        for (int i = 0; i < 3; ++i) setVisible(mTextNode[i], i == text - 1);
    playSound_Result();
}

void cDailyGochaResultLayer::RefreshImage() {
    showGiftFrame(mGift, m_gift);
    if (mGiftName) mGiftName->setString(GetGiftNameStr(m_gift));
    SetBgColor(GetBgColor(m_gift));
}

void cDailyGochaResultLayer::SetBgColor(int colour) {
    if (colour < 0 || colour > 2) return;
    for (int c = 0; c < 3; ++c) setVisible(mGiftBg[c], c == colour);
}

void cDailyGochaResultLayer::onOk(eng::Ref*, unsigned int) {
    if (isClosing()) return;
    stopSound_Result();
    g_SoundLobby.playBtn();
    // This stays last, since a layout without "exit" closes the popup inside the call. The sound
    // has to be stopped before, while m_resultSound still exists.
    startExit("exit");
}

void cDailyGochaResultLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0 && isClosing()) finishExit();
}

// The id is kept so that OK can cut the sound short; it is 0 when effects are off.
void cDailyGochaResultLayer::playSound_Result() { m_resultSound = playEffectOnce("E_PET_1_STAR"); }

void cDailyGochaResultLayer::stopSound_Result() { stopEffect(m_resultSound); }

eng::SEL_CCControlHandler cDailyGochaResultLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                              const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cDailyGochaResultLayer::onOk);
    return nullptr;
}

bool cDailyGochaResultLayer::onAssignCCBMemberVariable(eng::Ref*, const char* name, eng::Node* node) {
    // The order is that of the colour classes, so the index found here is the one SetBgColor()
    // compares with its argument: green is 1.
    static const char* const colours[3] = {"mGift_Bg_Blue", "mGift_Bg_Green", "mGift_Bg_Red"};
    char wanted[16];
    for (int i = 0; i < 3; ++i) {
        std::snprintf(wanted, sizeof wanted, "mTextNode%d", i + 1);
        if (std::strcmp(name, wanted) == 0) return bindMember(mTextNode[i], node, kSource, __FUNCTION__, __LINE__);
        if (std::strcmp(name, colours[i]) == 0) return bindMember(mGiftBg[i], node, kSource, __FUNCTION__, __LINE__);
    }
    if (std::strcmp(name, "mGift") == 0) return bindMember(mGift, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mGift_Name") == 0) return bindMember(mGiftName, node, kSource, __FUNCTION__, __LINE__);
    return false;
}
