#pragma once
// One bubble of the cutting game: built hidden with its wave, released to fly once along its
// path (slowed near the top of its arc), cut by swipes (once, or 15 times for the big bubble)
// and then removed. Its nodes come from the scene files the round has cached.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"

#include "engine/node/Layer.h"

class CUTGameLayer;
class cScoreFont;

extern const char* const CUT_BUBBLE_TYPE[8];

class CUTBubble : public eng::Layer {
public:
    enum { kBlue = 0, kYellow, kRed, kGreen, kPoo = 5, kBig = 7 };
    static constexpr int kBigHits = 15;
    static constexpr int kFlightTag = 1;
    static constexpr float kRadiusDivisor = 1.7f;

    CUTBubble() = default;
    ~CUTBubble() override;
    void onExit() override;

    void TurnCntSet(unsigned wave) { m_wave = wave; }
    unsigned GetComboTurn() const { return m_wave; }
    void SetColor(int colour) { m_colour = colour; }
    void InitBubble(int type, const eng::Point& start, const eng::Point& mid, const eng::Point& end, float flightTime);
    void ShowBubble();
    void MidAnimation(float dt);
    void ResumeBubble(float dt);
    void BubbleVisible(float dt);
    void BubbleActionPause();
    void BubbleActionResume();
    bool IsTouchIn(const eng::Point& p) const;
    void SuccessTouchBubble(int direction);
    void ScoreFontShow(int points, int multiplier);
    void PassBubble(float dt);
    void RemoveBubble(float dt);
    void InitRemoveBubble();
    int getBubbleType() const { return m_path.kind; }
    bool getSuccess() const { return m_cut; }

    // --- state, for the tests ---
    int getHitsLeft() const { return m_hitsLeft; }
    bool isFlying() const { return m_flying; }
    bool isPassedMid() const { return m_passedMid; }
    float getFlightTime() const { return m_flightTime; }
    float getTouchRadius() const { return m_radiusBase / kRadiusDivisor; }
    const CUTbubble_Pos& getPath() const { return m_path; }
    const sCCBINode& getBubbleNode() const { return m_bubble; }
    eng::Node* getPaintEffect() const { return m_paint.node; }
    eng::Point getBubblePosition() const;
    const char* getClassName() const override { return "CUTBubble"; }
    // Names the picture for the host (CUTBubbleHostAim.cpp; the round never does): a scripted
    // player tells the bubbles still to cut ("cut_open"), the big one ("cut_big") and the poo
    // ("cut_poo") from those cut ("cut_done") or not yet let go ("cut_waiting"), as a person
    // sees them.
    void aimForHost();

private:
    CUTGameLayer* round() const;
    void releaseNodes();

    sCCBINode m_paint;       // node: a child; manager: retained
    cScoreFont* m_scoreFont = nullptr;
    sCCBINode m_cutEffect;
    sCCBINode m_bigCutEffect;
    sCCBINode m_bubble;
    sCCBINode m_baseEffect;
    bool m_cut = false;
    bool m_released = false;   // let go by the round: it can be cut from now on
    bool m_passedMid = false;
    bool m_flying = false;
    int m_hitsLeft = 1;
    int m_colour = 0;
    unsigned m_wave = 0;
    float m_flightTime = 0;
    float m_speedFactor = 10;
    float m_stepInterval = 0;
    float m_stepTimer = 0;
    float m_baseFlightTime = 0;
    float m_radiusBase = 0;
    CUTbubble_Pos m_path;
};
