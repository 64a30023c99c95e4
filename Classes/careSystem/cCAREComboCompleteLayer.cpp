/*
 * Shows one combo as a card, either opened from the book or in its completion look. load only
 * stores the number and the mode; the combo is looked up in fill when the card enters. The number
 * of acts picks the opening and closing sequences, and the end of the closing one is what closes
 * the card.
 */
#include "Classes/careSystem/cCAREComboCompleteLayer.h"

#include "Classes/careSystem/cCareData.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

cCAREComboCompleteLayerBuilderLoader* cCAREComboCompleteLayerBuilderLoader::loader() {
    auto* l = new cCAREComboCompleteLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCAREComboCompleteLayer* cCAREComboCompleteLayer::create() {
    auto* p = new cCAREComboCompleteLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCAREComboCompleteLayer::init() {
    return eng::Layer::init();
}

cCAREComboCompleteLayer::~cCAREComboCompleteLayer() {
    dropAnimationManager(m_animationManager, this);
}

cCAREComboCompleteLayer* cCAREComboCompleteLayer::load(eng::Ref* owner, int comboNumber, bool complete) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCAREComboCompleteLayer*>(
        readLayout(kLayout, owner, "mComboLayer", cCAREComboCompleteLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCAREComboCompleteLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The manager has to be in place before the card enters, because fill stops without it.
    popup->setAnimationManager(manager);
    popup->setComboIndex(comboNumber);
    popup->setIsComplete(complete);
    return popup;
}

void cCAREComboCompleteLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::SEL_CCControlHandler cCAREComboCompleteLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCAREComboCompleteLayer::onBack);
    return nullptr;
}

std::string cCAREComboCompleteLayer::rewardText(int rewardKind, int amount, int locale) {
    // Kind 1 uses text 496, except that locale 3 has its own text 575 for amounts up to 1; other
    // kinds use 497. So kind 1 in locale 3 gives 575 for 1 and 496 for 5.
    int text = 497;
    if (rewardKind == 1) text = (locale == 3 && amount <= 1) ? 575 : 496;
    return VUMPString::Format(text, amount);
}

void cCAREComboCompleteLayer::onEnter() {
    cPopupLayer::onEnter();
    fill();
}

void cCAREComboCompleteLayer::fill() {
    m_combo = g_CareData ? g_CareData->getCombo(m_comboNumber) : nullptr;
    if (!m_combo) {
        // A number the table does not have (a changed table): the card stays bare and can close.
        eng::log("[W] cCAREComboCompleteLayer - no combo %d", m_comboNumber);
        return;
    }
    if (!m_animationManager) return;
    // The layout has a pair of sequences per act count: 3 acts play "Default Timeline3" on opening
    // and "3exit" on closing. A table with a new act count needs both in the layout.
    const int n = static_cast<int>(m_combo->acts.size());
    m_opening = cTextFormat::formatText("Default Timeline%d", n);
    m_closing = cTextFormat::formatText("%dexit", n);
    runSequence(m_animationManager, m_opening.c_str());

    for (int i = 0; i < n; ++i) {
        // The picture sprites carry consecutive tags, so act i belongs to kTagActPicture + i. A
        // missing sprite or frame skips that picture only.
        auto* picture = dynamic_cast<eng::Sprite*>(findDescendantByTag(kTagActPicture + i));
        eng::SpriteFrame* frame = g_CareData->getImageFromAct(m_combo->acts[i]);
        if (picture && frame) picture->setDisplayFrame(frame);
    }

    // One of two story variants is drawn each time the card is filled, and the draw also selects
    // the label and the node to show.
    m_story = RandomIntRange(0, 1);
    // The story belongs to the combo's first act; the check on n keeps front() from being called
    // on an empty list.
    const sComboText* story = n > 0 ? g_CareData->getComboTextFromAct(m_combo->acts.front()) : nullptr;
    // A variant the table lacks becomes an empty string, which clears the label: with one text,
    // drawing 1 fails 1 > 1.
    const std::string text =
        story && static_cast<int>(story->texts.size()) > m_story ? story->texts[static_cast<size_t>(m_story)] : std::string();
    if (!story || story->texts.size() < 2)
        eng::log("[W] cCAREComboCompleteLayer - combo %d has no story text %d", m_comboNumber, m_story);
    eng::LabelTTF* label = findDescendantLabel(m_story == 0 ? kTagStory0 : kTagStory1);
    if (label) label->setString(text);
    if (eng::Node* n0 = findDescendantByTag(kTagStoryNode0)) n0->setVisible(m_story == 0);
    if (eng::Node* n1 = findDescendantByTag(kTagStoryNode1)) n1->setVisible(m_story == 1);

    if (eng::LabelTTF* reward = findDescendantLabel(kTagReward))
        reward->setString(rewardText(m_combo->rewardKind, m_combo->rewardAmount, g_Config.getTargetLocale()));
    // Both looks are in the same layout, so exactly one is left visible.
    if (eng::Node* card = findDescendantByTag(kTagCardMode)) card->setVisible(!m_complete);
    if (eng::Node* done = findDescendantByTag(kTagCompleteMode)) done->setVisible(m_complete);
}

void cCAREComboCompleteLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cCAREComboCompleteLayer::onBack(eng::Ref*, unsigned int) {
    if (m_leaving) return;
    g_SoundLobby.playBtn();
    // The closing name depends on the act count, so it is passed on explicitly, unlike in the
    // book.
    closeThroughExit(m_animationManager, m_leaving, m_closing.c_str());
}

void cCAREComboCompleteLayer::completedAnimationSequenceNamed(const char* name) {
    // The opening's end also arrives here and is ignored, as its name differs from m_closing. The
    // empty check keeps a bare card, which has no closing name, from matching an empty sequence
    // name.
    if (!name || m_closing.empty() || m_closing != name) return;
    close(this);
}
