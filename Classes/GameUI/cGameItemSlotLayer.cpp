/*
 * Fills a strip of up to six item icons, then plays the timeline that matches how many of them
 * were shown. Scene nodes arrive through onAssignCCBMemberVariable and are released in the
 * destructor; setAni and setText tolerate nodes that were not bound. The pet is loaded apart from
 * the icons, by preparePet or at the latest in onEnter, and needs both its id and its holder by
 * then. The animation manager is held from setAnimationManager until onExit.
 */
#include "Classes/GameUI/cGameItemSlotLayer.h"

#include "Classes/GameUI/cHudBind.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/pet/cPet.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cGameItemSlotLayer";
} // namespace

cGameItemSlotLayerBuilderLoader* cGameItemSlotLayerBuilderLoader::loader() {
    auto* l = new cGameItemSlotLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGameItemSlotLayer* cGameItemSlotLayer::create() {
    auto* layer = new cGameItemSlotLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // init failed before autorelease, so nothing else owns the object and it is deleted directly.
    delete layer;
    return nullptr;
}

cGameItemSlotLayer::~cGameItemSlotLayer() {
    // Covers a strip destroyed without having left a scene; otherwise onExit has released the
    // manager.
    eng::safeRelease(m_animationManager);
    for (eng::Sprite*& slot : mSlot) eng::safeRelease(slot);
    eng::safeRelease(mPet);
    eng::safeRelease(mText);
    eng::safeRelease(mPetNode);
}

void cGameItemSlotLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

// The label takes the text only when it is already bound; text set earlier is just kept for
// getText.
void cGameItemSlotLayer::setText(const std::string& text) {
    m_text = text;
    if (mText) mText->setString(text);
}

std::string cGameItemSlotLayer::getText() const { return m_text; }

uint32_t cGameItemSlotLayer::shownCode(uint32_t code) {
    if (code == 300 || code == 301) return static_cast<uint32_t>(g_Account.getLineMagicItemCode());
    return code;
}

void cGameItemSlotLayer::setAni(const char*) {
    // Hidden first so that a second call leaves no icon of the previous list in a slot the loop
    // skips.
    for (eng::Sprite* slot : mSlot)
        if (slot) slot->setVisible(false);
    m_shown = 0;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    int k = 0;
    // Every entry takes its place, shown or not, so an item keeps its slot.
    for (uint32_t checked : g_Account.getCheckedItemlist()) {
        if (k >= kSlotCount) break;
        const uint32_t code = shownCode(checked);
        eng::Sprite* slot = mSlot[k++];
        if (code == 0 || !slot) continue;
        eng::SpriteFrame* frame = frames->spriteFrameByName(cItemData::getFileName(code, false, false, false));
        if (!frame) continue;
        slot->setVisible(true);
        slot->setDisplayFrame(frame);
        // Counts icons, not positions: with three entries whose second has no frame, slots 1 and 3
        // show, the count is 2 and "using_item2" runs.
        ++m_shown;
    }
    setVisible(true);
    if (m_animationManager) {
        char sequence[32];
        if (m_shown > 0) std::snprintf(sequence, sizeof(sequence), "using_item%d", m_shown);
        else std::snprintf(sequence, sizeof(sequence), "using_item_none");
        if (m_animationManager->getSequenceId(sequence) >= 0) m_animationManager->runAnimationsForSequenceNamed(sequence);
    }
    sCCBINode self;
    self.node = this;
    self.SetAni(nullptr, true);   // restarts a particle child of tag 0
}

void cGameItemSlotLayer::showTimeBonus() {
    m_timeBonusShown = true;
    if (m_animationManager && m_animationManager->getSequenceId("time_bonus") >= 0)
        m_animationManager->runAnimationsForSequenceNamed("time_bonus");
}

void cGameItemSlotLayer::preparePet() {
    if (m_petLoaded || !mPetNode || m_petId == 0) return;
    // Set before the load, so a pet that fails to load is not tried again. With no holder or id
    // the flag stays clear and a later call can still load it.
    m_petLoaded = true;
    if (cPet* pet = cPet::load(m_petId, true)) mPetNode->addChild(pet);
}

void cGameItemSlotLayer::onEnter() {
    eng::Layer::onEnter();
    preparePet();
}

void cGameItemSlotLayer::onExit() {
    eng::Layer::onExit();
    eng::safeRelease(m_animationManager);
}

bool cGameItemSlotLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    for (int i = 0; i < kSlotCount; ++i) {
        // Index 2 gives "mSlot3". The eight bytes hold the prefix, up to two digits and the
        // terminator.
        char slotName[8];
        std::snprintf(slotName, sizeof(slotName), "mSlot%d", i + 1);
        if (name == slotName) return bindHudMember(mSlot[i], pNode, kSource, __LINE__);
    }
    if (name == "mPet") return bindHudMember(mPet, pNode, kSource, __LINE__);
    if (name == "mText") return bindHudMember(mText, pNode, kSource, __LINE__);
    if (name == "mPetNode") return bindHudMember(mPetNode, pNode, kSource, __LINE__);
    return false;
}
