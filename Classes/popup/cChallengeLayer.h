#pragma once
// The challenge friend list: the modal panel in which the player picks a friend to challenge in
// the game chosen on the item screen. It holds the friend table (or the empty-list note when
// nobody can be listed), shown once the opening has played, and registers itself with the lobby
// while it is in the scene so the lobby can hide it when the round starts.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cChallengeTable;

class cChallengeLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/together.ccbi";
    // The layout's node that is drawn above the table.
    static constexpr int kTagAboveTable = 20000;

    static cChallengeLayer* create();
    // Built unattached from its layout with parent as the file's owner; null when the layout
    // does not give it.
    static cChallengeLayer* load(eng::Ref* parent);

    ~cChallengeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the friend table, or shows the empty-list note when nobody can be listed.
    void insertChild();
    cChallengeTable* getTable() const { return m_table; }
    eng::Node* getNothing() const { return mNothing; }

    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChallengeLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained while in the scene
    cChallengeTable* m_table = nullptr;                        // retained
    eng::Node* mNothing = nullptr;                             // retained
};

class cChallengeLayerLoader : public eng::CustomLayerLoader<cChallengeLayer> {
public:
    static cChallengeLayerLoader* loader();
};
