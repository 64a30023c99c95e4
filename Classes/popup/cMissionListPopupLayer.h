#pragma once
// The mission list popup ("lb_ccb/dailymission.ccbi"): a modal list of the player's missions
// with their reward claims. The table is made behind the opening timeline, a part a frame, and
// shown when the timeline has ended; "onOk" closes the popup 0.01 s later. On exit the mission
// new marks are cleared unless the lobby queue opened it (setNewCheck(false)), and the lobby's
// marks are refreshed.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstddef>

class cMissionListTable;

class cMissionListPopupLayer : public cPopupLayer,
                               public eng::CCBMemberVariableAssigner,
                               public eng::CCBSelectorResolver,
                               public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/dailymission.ccbi";
    static constexpr int kTagFrame = 20000;

    static cMissionListPopupLayer* create();
    // Built unattached with owner as the layout's owner; nullptr when the layout does not
    // give the popup.
    static cMissionListPopupLayer* load(eng::Node* owner);

    cMissionListPopupLayer();
    ~cMissionListPopupLayer() override;
    bool init() override;

    void setNewCheck(bool on) { m_newCheck = on; }
    bool getNewCheck() const { return m_newCheck; }
    void setAnimation(eng::CCBAnimationManager* manager);
    cMissionListTable* getTable() const { return m_table; }

    // Shows the table (made at once when the frames behind the opening have not made it yet).
    void insertChild();
    // The opening's frames: the table, then its first view's cells, a part a frame.
    void buildTableAhead(float dt);
    static constexpr size_t kCellsAheadPerFrame = 2;
    // Adds a mission detail popup without a mission (empty texts) to the list popup.
    void ShowPopup();
    void onBack(eng::Ref* sender, unsigned int event);
    void onClose(float dt);
    void updateCell(eng::Ref* object);
    void onNotify_BingoClosed(eng::Ref* object);
    void Release();

    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cMissionListPopupLayer"; }

private:
    void makeTable();
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cMissionListTable* m_table = nullptr;                     // retained
    eng::Node* m_frame = nullptr;                             // the layout's node tagged 20000
    bool m_newCheck = true;
};

class cMissionListPopupLayerBuilderLoader : public eng::CustomLayerLoader<cMissionListPopupLayer> {
public:
    static cMissionListPopupLayerBuilderLoader* loader();
};
