#pragma once
// One flying target of the clay game: a layer carrying the target's look, its hit effect and its
// floating score. The controller keeps it hidden in its pool until its launch, when the layer
// itself flies the path's four points (screen positions: the layer stays at the origin until
// then) with the engine's stepped cardinal spline over the flight time. While it flies it pulls
// the reticles up or down to its path; it leaves at the end point's x, or 1.5 s after a clay's
// destruction, 2.2 s after a UFO's.
//
// When the host asks (TGPUILayerHostAim.cpp; the round never does) its look is named for a
// scripted player by what a player sees: "tgp_in_left", "tgp_in_right" or "tgp_in_both" while
// shown inside a reticle's reach, "tgp_target" otherwise.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/targetZunk/TGPPatternLayer.h"

#include "engine/node/Layer.h"

class TGPScore;
class TGPTargetNode;
class TGPUILayer;

class TGPTargetLayer : public eng::Layer {
public:
    static constexpr int kFlightTag = 1;
    enum Side { kLeft = 1, kRight = 2, kBoth = 3 };

    static TGPTargetLayer* create();
    ~TGPTargetLayer() override;
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override;
    bool init() override;

    // Builds the look, the effect and the score label of the record; returns the hit points.
    int CreateTarget(const target& record);
    // The target's part of a launch: shown, its flight pulls the reticles; returns the gap.
    float PushTarget(float flightTime);
    void ShowTimer(float dt);
    void AmingMovingTest();
    bool IsTargetIn(int side);
    void succAct(int side);
    void ScoreFontShow(int points, int multiplier);
    void RemoveTarget(float dt);

    int getType() const { return m_target.kind; }
    float getSpeed() const { return m_target.flightTime; }
    float getGap() const { return m_target.gap; }
    int getTarHP() const { return m_hitPoints; }
    bool getIsSuccessed() const { return m_succeeded; }
    bool isShow() const { return m_shown; }
    move_pos getMoveline() const { return m_target.path; }
    void setStrPos(const eng::Point& point) { m_startPos = point; }
    bool isLeftTaken() const { return m_leftTaken; }
    bool isRightTaken() const { return m_rightTaken; }
    float getAimWidth() const { return m_aimWidth; }
    TGPTargetNode* getNode() const { return m_node; }
    TGPScore* getScore() const { return m_score; }
    const sCCBINode& getEffect() const { return m_effect; }
    const char* getClassName() const override { return "TGPTargetLayer"; }
    // Names the look for the host (see above).
    void aimForHost();

private:
    TGPUILayer* controller() const;

    TGPTargetNode* m_node = nullptr;   // children
    sCCBINode m_effect;
    TGPScore* m_score = nullptr;
    target m_target;
    bool m_shown = false, m_leftTaken = false, m_rightTaken = false, m_succeeded = false;
    eng::Point m_startPos;
    float m_aimWidth = 80;
    int m_hitPoints = 1;
};
