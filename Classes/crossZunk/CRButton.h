#pragma once
// A log of the river-crossing game ("game_ccb/river_log.ccbi", class name "CRButton"): its
// colour (0 red, 1 yellow, 2 green), its way (0 to the left, 1 to the right), its fifteen
// sequences and the hit test of a tap. The log of the colour of the cat that jumps next takes
// touches in a box half as large again, so a hurried tap beside it still counts.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

#include <string>

namespace eng {
class Sprite;
}

class CRButton : public eng::Node, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kSequences = 15;
    static int idleSequence(int colour) { return colour; }
    static int waveRightSequence(int colour) { return 3 + 3 * colour; }
    static int waveLeftSequence(int colour) { return 4 + 3 * colour; }
    static int touchSequence(int colour) { return 5 + 3 * colour; }
    static int hintSequence(int colour) { return 12 + colour; }
    static const char* sequenceName(int n);

    static CRButton* create();
    ~CRButton() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetButtonType(int type) { m_buttonType = type; }
    int GetButtonType() const { return m_buttonType; }
    void SetWay(int way) { m_way = way; }
    int GetWay() const { return m_way; }
    // Runs sequence n (0 to 14); other n do nothing.
    void SetAni(int n);
    bool IsTouchIn(const eng::Point& point, int curLine, int bankCatType, int ridingCatType) const;

    int getLastSequence() const { return m_lastSequence; }
    eng::Sprite* getPicture() const { return m_Gabege; }
    std::string describe() const override;
    const char* getClassName() const override { return "CRButton"; }

private:
    void releaseAll();
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    eng::Sprite* m_Gabege = nullptr;                // retained
    int m_buttonType = 0;
    int m_way = 0;
    int m_lastSequence = -1;
};

using CRButtonLoader = eng::CustomNodeLoader<CRButton>;
