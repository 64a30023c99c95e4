#pragma once
// The look of a clay target ("game_ccb/clay_target.ccbi") or a UFO ("game_ccb/clay_ufo.ccbi"),
// class "mNode": its picture "mSprite", the UFO's hit-point gauge "mGage", its kind and hit
// points (10 for a UFO, 1 for the others).
#include "Classes/targetZunk/TGPCcbNode.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class Sprite;
}

class TGPTargetNode : public TGPCcbNode {
public:
    static constexpr int kUfoHitPoints = 10;
    static TGPTargetNode* create() { return tgpCreate<TGPTargetNode>(); }
    ~TGPTargetNode() override;
    void onEnter() override { TGPCcbNode::onEnter(); }
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;

    void InitTarget(int kind);
    // 0 "ufo_idle", 1 "left", 2 "right", 3 "up".
    void SetAni(int n);
    // Marks the node shown; true on the first call.
    bool IsShow();
    int getTargetHP() const { return m_hitPoints; }
    void setMinusTargetHP() { --m_hitPoints; }
    // The gauge's x scale: hit points x 0.1.
    void setUFOgage(int hitPoints);
    // The first side hit of a UFO shows its damaged picture, once.
    void showDamaged();
    int getKind() const { return m_kind; }
    eng::Sprite* getSprite() const { return m_sprite; }
    eng::Sprite* getGage() const { return m_gage; }
    const char* getClassName() const override { return "TGPTargetNode"; }

private:
    eng::Sprite* m_sprite = nullptr;   // retained
    eng::Sprite* m_gage = nullptr;     // retained
    bool m_shownOnce = false;
    bool m_damaged = false;
    int m_kind = 0;
    int m_hitPoints = 1;
};

using TGPTargetLoader = eng::CustomNodeLoader<TGPTargetNode>;
