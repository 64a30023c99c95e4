#pragma once
// A missile of the tower: launched halfway between the tower's top and the helicopter, it crosses
// the air along the timeline of its scene file. A dropping block that touches it while it flies
// blows it up for bonus points (shown on the missile) and is blown away itself at the missile's
// reflect angle. Any end of the missile's timeline (the flight or the blast) finishes it.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class LabelBMFont;
}

class cTWRocket : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kCreated = 0, kFlying, kExploding, kFinished };

    static cTWRocket* create();
    ~cTWRocket() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void InitData(int kind);
    void Appear(float lowY, float highY, bool leftSide);
    void Explore(int points);
    void ShowPoint(int points);
    float getReflectAngleDegree() const;
    eng::Rect GetBox() const;
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    const eng::Point& getDirection() const { return m_direction; }
    eng::LabelBMFont* getPointLabel() const { return m_pointLabel; }
    const sCCBINode& getMissileNode() const { return m_missileNode; }
    const char* getClassName() const override { return "cTWRocket"; }

private:
    cTWRocket() = default;

    sCCBINode m_missileNode;   // nodes: children; managers: retained
    sCCBINode m_bonusNode;
    int m_state = kCreated;
    eng::LabelBMFont* m_pointLabel = nullptr;   // inside the bonus scene
    eng::Point m_direction;
};
