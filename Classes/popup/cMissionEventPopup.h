#pragma once
// The popups of the partner-game missions, one class for nine kinds with a layout each: the
// partner tile game's stages (kinds 0-2), the Quelbo missions' details and rewards (3-6) and the
// Quelbo missions a round has just cleared (7 and 8, queued among the round's results and, by a
// lobby message, in the lobby). A button closes it, launches the Quelbo game or opens the
// inbox; a kind 7 or 8 popup seen among the results takes its lobby message away, so the lobby
// does not show it again.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
}

class cMissionEventPopup : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLoaderName = "cMissionEventPopup";
    static constexpr int kKinds = 9;
    enum { CHOICE_CLOSE = 0, CHOICE_QUELBO = 1, CHOICE_INBOX = 2 };
    // The lobby messages that carry kinds 7 and 8 into the lobby.
    static constexpr int kMessagePlay1 = 21;
    static constexpr int kMessageTodayGames = 22;

    // The layout of a kind, nullptr outside 0..8.
    static const char* layoutOf(int kind);
    // Kinds 0..8, built unattached with owner as the layout's owner; nullptr for another kind
    // or a layout that cannot be read. The caller attaches or queues it.
    static cMissionEventPopup* showQuelbo(eng::Node* owner, int kind);
    static cMissionEventPopup* create();
    ~cMissionEventPopup() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setData(int kind) { m_kind = kind; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    int getKind() const { return m_kind; }
    int getChoice() const { return m_choice; }
    eng::LabelTTF* getText() const { return mText; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onQuelbo(eng::Ref* sender, unsigned int event);
    void onMessage(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMissionEventPopup"; }

private:
    void applyKind();
    void choose(int choice);
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mText = nullptr;                            // retained
    int m_kind = 0;
    int m_choice = CHOICE_CLOSE;
};

class cMissionEventPopupLoader : public eng::CustomLayerLoader<cMissionEventPopup> {
public:
    static cMissionEventPopupLoader* loader();
};
