/*
 * Builds a reward popup from its layout, fills it from the server's reward entry and plays a sound
 * as it enters. The kind passed to show decides both which group of nodes is visible and which
 * g_everyrank lookup supplies the title and text. The layout reader binds the nodes through
 * onAssignCCBMemberVariable, so setValue has to run after it. Closing goes through the exit
 * animation, whose end calls close.
 */
#include "Classes/every-ranking/cERCongratulationLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/every-ranking/cERCommon.h"
#include "Classes/every-ranking/cEveryRanking.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

namespace jr = eng::jsonread;

namespace {
const char* const kSource = "Classes/every-ranking/cERCongratulationLayer";
const int kMemberLine = 120;
} // namespace

cERCongratulationLayer* cERCongratulationLayer::create() {
    auto* p = new cERCongratulationLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cERCongratulationLayerLoader* cERCongratulationLayerLoader::loader() {
    auto* l = new cERCongratulationLayerLoader();
    l->autorelease();
    return l;
}

bool cERCongratulationLayer::init() { return cPopupLayer::init(); }

cERCongratulationLayer* cERCongratulationLayer::show(eng::Node* owner, const Json::Value& reward, int kind) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cERCongratulationLayer*>(
        readLayout(kLayout, owner, "cERCongratulationLayer", cERCongratulationLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cERCongratulationLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // Filled only now, since the labels and nodes are bound while the layout is being read.
    popup->setValue(reward, kind);
    return popup;
}

cERCongratulationLayer::~cERCongratulationLayer() {
    dropAnimationManager(m_animationManager, this);
    // Lists the same nine members that onAssignCCBMemberVariable binds; a member added there needs
    // its entry here, or its reference is not given up.
    eng::Node* members[] = {mRankNode, mPlaycountNode, mNoMedalNode, mMedal, mTitle, mText, mRedText, mBlueText, mPlayCount};
    for (eng::Node* node : members) eng::safeRelease(node);
}

void cERCongratulationLayer::setValue(const Json::Value& reward, int kind) {
    const std::string medal = jr::S(reward, "medal");
    const int rank = static_cast<int>(jr::U(reward, "rank"));
    const int playCount = static_cast<int>(jr::U(reward, "playCount"));
    // Play-count rewards show a number in place of a medal, so both medal groups are hidden and
    // the medal text is ignored.
    if (kind == 2) {
        erui::show(mRankNode, false);
        erui::show(mNoMedalNode, false);
        erui::show(mPlaycountNode, true);
        char text[16];
        std::snprintf(text, sizeof text, "%d", playCount);
        erui::setText(mPlayCount, text);
    } else {
        erui::show(mPlaycountNode, false);
        // Exactly one of the two groups is visible, depending on whether the entry names a medal.
        erui::show(mRankNode, !medal.empty());
        erui::show(mNoMedalNode, medal.empty());
        // The position gives the frame number: "P" is index 0 and takes lb_trophy01.png, "B" is
        // index 3 and takes lb_trophy04.png. Any other text matches nothing and leaves the sprite
        // as it is. Reordering the letters would swap the pictures.
        static const char* const letters[] = {"P", "G", "S", "B"};
        for (int i = 0; i < 4; ++i)
            if (medal == letters[i]) {
                char frame[24];
                std::snprintf(frame, sizeof frame, "lb_trophy%02d.png", i + 1);
                erui::setFrame(mMedal, frame);
            }
    }
    // Stays null for an unknown kind. Kinds 0 and 3 both look up by rank, but through different
    // functions, so the same rank can lead to different rows.
    const cEveryRanking::sReward* row = nullptr;
    switch (kind) {
    case 0: row = g_everyrank.getRewardFromRank(rank); break;
    case 1: row = g_everyrank.getRewardFromPercent(jr::F(reward, "percentage")); break;
    case 2: row = g_everyrank.getRewardFromPlaycount(playCount); break;
    case 3: row = g_everyrank.getRewardFromEvent(rank); break;
    default: break;
    }
    // Without a row the title and the three texts stay as the layout set them; the medal or play
    // count above is already filled in.
    if (!row) return;
    // The order is that of the row's color: 0 is mText, 1 mRedText, 2 mBlueText. With color 1 the
    // red label gets the text and is shown while the other two are hidden; a color outside 0 to 2
    // hides all three.
    eng::LabelTTF* texts[] = {mText, mRedText, mBlueText};
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == row->color;
        if (chosen) erui::setText(texts[i], row->text);
        erui::show(texts[i], chosen);
    }
    erui::setText(mTitle, row->title);
}

void cERCongratulationLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playLobbyEffectSound(0);
}

void cERCongratulationLayer::onExit() {
    cPopupLayer::onExit();
    // The destructor drops the manager as well, which covers a popup that never entered a scene.
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cERCongratulationLayer::onClose(eng::Ref*, unsigned int) {
    // Once closing has been marked, further taps neither play the sound nor start the exit again.
    if (m_closing) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cERCongratulationLayer::completedAnimationSequenceNamed(const char* name) {
    // The popup is removed only when "exit" has ended; the end of another sequence, or one without
    // a name, is ignored.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

eng::SEL_MenuHandler cERCongratulationLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cERCongratulationLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cERCongratulationLayer::onClose);
    return nullptr;
}

bool cERCongratulationLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                       eng::Node* pNode) {
    // Declines names meant for another target, so that only this popup's own members are bound.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    // Names are matched exactly, upper and lower case included: mPlaycountNode is the group,
    // mPlayCount the label with the number. A name that differs from the layout's leaves its
    // member null.
    if (name == "mRankNode") return bindMember(mRankNode, pNode, kSource, fn, kMemberLine);
    if (name == "mPlaycountNode") return bindMember(mPlaycountNode, pNode, kSource, fn, kMemberLine);
    if (name == "mNoMedalNode") return bindMember(mNoMedalNode, pNode, kSource, fn, kMemberLine);
    if (name == "mMedal") return bindMember(mMedal, pNode, kSource, fn, kMemberLine);
    if (name == "mTitle") return bindMember(mTitle, pNode, kSource, fn, kMemberLine);
    if (name == "mText") return bindMember(mText, pNode, kSource, fn, kMemberLine);
    if (name == "mRedText") return bindMember(mRedText, pNode, kSource, fn, kMemberLine);
    if (name == "mBlueText") return bindMember(mBlueText, pNode, kSource, fn, kMemberLine);
    if (name == "mPlayCount") return bindMember(mPlayCount, pNode, kSource, fn, kMemberLine);
    return false;
}
