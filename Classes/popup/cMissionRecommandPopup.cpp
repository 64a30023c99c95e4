/*
 * Builds the recommend popup from its layout, writes the account's count into two labels and shows
 * the marks whose thresholds it reaches. The nodes and buttons are bound by name while the layout
 * is read, so the data is set only after that. The character follows later, when the popup enters
 * the scene.
 */
#include "Classes/popup/cMissionRecommandPopup.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cRecomTipLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionRecommandPopup";
// Same order as kMarkCounts and mComple, which are used with the same index: "mComple4" is mark 0
// and shows from 10.
const char* const kMarkNames[3] = {"mComple4", "mComple5", "mComple3"};
} // namespace

// Before C++17 a constexpr static array needs this definition, because showCount indexes it at run
// time.
constexpr int cMissionRecommandPopup::kMarkCounts[3];

cMissionRecommandPopup* cMissionRecommandPopup::show(eng::Ref* owner) {
    auto* popup = build<cMissionRecommandPopup>(kLayout, owner, kLoaderName, cMissionRecommandPopupLoader::loader());
    if (!popup) return nullptr;
    requireMembers({popup->mRecommanCnt, popup->mRecommanCntUnder, popup->mCharacterNode, popup->mComple[0],
                    popup->mComple[1], popup->mComple[2]},
                   kSource, __LINE__);
    popup->setData();
    return popup;
}

// Each mark is set both ways, so a later call with a lower count hides it again. A count of 12
// shows only the first mark; 30 shows all three.
void cMissionRecommandPopup::showCount(int count, std::initializer_list<eng::LabelTTF*> labels,
                                       eng::Node* const (&marks)[3]) {
    const std::string shown = cTextFormat::formatText("%d", count);
    for (eng::LabelTTF* label : labels)
        if (label) label->setString(shown);
    for (int i = 0; i < 3; ++i)
        if (marks[i]) marks[i]->setVisible(count >= kMarkCounts[i]);
}

void cMissionRecommandPopup::setData() {
    showCount(g_Account.getRecom().newCount, {mRecommanCnt, mRecommanCntUnder}, mComple);
}

void cMissionRecommandPopup::onEnter() {
    cSequencePopup::onEnter();
    // Social target 3 has a character of its own; any other target gets the default.
    const int number = cKakao::getSocialTarget() == 3 ? kCharacterTarget3 : kCharacter;
    showCharacter(number, mCharacterNode, eng::Point(kCharacterX, kCharacterY), kCharacterScale, "rhythm_default");
}

void cMissionRecommandPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

void cMissionRecommandPopup::onRecomman(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The tip becomes a child of this popup and goes away with it. If it cannot be built, the
    // button only makes its sound.
    if (cRecomTipLayer* tip = cRecomTipLayer::show(this)) addChild(tip);
}

bool cMissionRecommandPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                       eng::Node* pNode) {
    // The weak form stores the pointer without a retain. The nodes live as the popup's
    // descendants, so there is nothing to release.
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mRecommanCnt", eng::LabelTTF*, mRecommanCnt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mRecommanCntUnder", eng::LabelTTF*, mRecommanCntUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterNode", eng::Node*, mCharacterNode);
    // The macro returns from the method on a match; false is reached only for an unknown name.
    for (int i = 0; i < 3; ++i) CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, kMarkNames[i], eng::Sprite*, mComple[i]);
    return false;
}

eng::SEL_CCControlHandler cMissionRecommandPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionRecommandPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRecomman", cMissionRecommandPopup::onRecomman);
    return nullptr;
}
