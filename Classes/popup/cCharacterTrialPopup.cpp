/*
 * Holds the common behaviour of the two trial popups: finding nodes by tag, filling texts, showing
 * the character's figure and closing. A derived popup calls fillCharacter from its onEnter, after
 * the layout has bound mCharacterNode, and leaves through runExit. The end of "exit" then closes
 * the popup and restores input, while onExit gives back figure, anchor and animation manager.
 */
#include "Classes/popup/cCharacterTrialPopup.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cEventPurchaseCostumeLayer.h"

#include "engine/label/LabelProtocol.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"

#include <cstring>

namespace {

// Searches depth first and returns the first match, so with a duplicate tag a node inside an
// earlier child wins over a later sibling. The start node itself is not tested.
eng::Node* findTagBelow(eng::Node* node, int tag) {
    for (eng::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
        if (eng::Node* found = findTagBelow(child, tag)) return found;
    }
    return nullptr;
}

} // namespace

cCharacterTrialPopup::~cCharacterTrialPopup() {
    unloadCharacter();
    if (mCharacterNode) mCharacterNode->release();
    dropAnimationManager(m_animationManager, this);
}

void cCharacterTrialPopup::logMissing(const char* file) {
    eng::log("[W] cCharacterTrialPopup - %s does not give the popup", file);
}

eng::Node* cCharacterTrialPopup::findTag(int tag) const {
    return findTagBelow(const_cast<cCharacterTrialPopup*>(this), tag);
}

void cCharacterTrialPopup::setTagText(int tag, const std::string& text) const {
    // The cast yields null both for a missing node and for one that is not a label, so either is
    // skipped.
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(findTag(tag))) label->setString(text);
}

void cCharacterTrialPopup::fillCharacter() {
    const uint32_t code = static_cast<uint32_t>(g_freeData.getExperienceCode());
    const cItemData::sItem* record = g_itemdata.get(code);
    // An unknown code returns before anything is touched, so the texts and an already loaded
    // figure stay.
    if (!record) return;   // nothing to show
    setTagText(kTagName, record->name);
    setTagText(kTagText1, record->text + "\n");
    setTagText(kTagText2, record->text + "\n");
    if (eng::Node* costumes = findTag(kTagCostumes))
        if (record->costumes.empty()) costumes->setVisible(false);

    // The old figure goes first, so a second call does not leave two figures in the anchor.
    unloadCharacter();
    if (!mCharacterNode) return;
    if (!m_character.Load(g_itemdata.getCharacterCCBI(code), this, mCharacterNode)) return;
    // The node is available once Load has succeeded; the figure then sits 50 units below the
    // anchor's origin.
    m_character.node->setPosition(0, -50);
    m_character.SetAni(cItemData::getCharacterDefaultAni(), false);
}

void cCharacterTrialPopup::unloadCharacter() { m_character.Unload(); }

void cCharacterTrialPopup::onExit() {
    dropAnimationManager(m_animationManager, this);
    // The figure hangs in the anchor, so it is unloaded before the anchor is released. Clearing
    // the pointer afterwards keeps the destructor from releasing it a second time.
    unloadCharacter();
    if (mCharacterNode) mCharacterNode->release();
    mCharacterNode = nullptr;
    cPopupLayer::onExit();
    // Runs last, when the figure has been unloaded and its textures may have become unused;
    // textures still referenced elsewhere stay in the cache.
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void cCharacterTrialPopup::onChangeHelp(eng::Ref*, unsigned int) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cEventPurchaseCostumeLayer* preview =
            cEventPurchaseCostumeLayer::showCharacter(this, static_cast<unsigned>(g_freeData.getExperienceCode())))
        main->addChild(preview);
}

// Leaves through "exit"; without it the popup is gone at once and touches come back.
void cCharacterTrialPopup::runExit() { closeThroughExit(m_animationManager, m_closing); }

void cCharacterTrialPopup::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0) return;
    close(this);
    setTouchDispatch(true);
}

bool cCharacterTrialPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mCharacterNode") == 0)
        return bindMember(mCharacterNode, pNode, sourceFile(), "onAssignCCBMemberVariable", 49);
    return false;
}
