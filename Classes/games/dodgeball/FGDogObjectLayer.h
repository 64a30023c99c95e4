#pragma once
// One dog of a dodgeball turn: its scene file, hit points (two for the big dog), the hit
// timelines by kind and side, and the labels that show what a hit earned. The controller
// (FGUILayer) builds, walks and removes it. Kinds: 0 normal, 1 big, 3 baby (the miss target).
//
// When the host asks (FGUILayerHostAim.cpp; the round never does) the dog is named for a scripted
// player by what a thrower can do with it: "fg_dog_stand" (a standing dog), "fg_dog_walk"
// (walking), "fg_babydog" (not to be hit) and "fg_dog_down".
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <string>

class cScoreFont;

class FGDogObjectLayer : public eng::Layer {
public:
    static constexpr int kNormal = 0, kBig = 1, kBaby = 3;
    static constexpr int kBonusLabelTag = 1000;
    static FGDogObjectLayer* create();
    ~FGDogObjectLayer() override;
    void cleanup() override;

    void createNodes(int kind, bool walking);
    void setDogDefaultAnimation(bool walking);
    bool isFirstHit(int throwNumber) const { return throwNumber != m_lastHitThrow; }
    void setDogAnimation(bool side, int throwNumber, bool fireBall);
    bool setIsReverseFlag(bool flag);
    int getTypeNum() const { return m_kind; }
    bool getIsReverseFlag() const { return m_down; }
    void ScoreFontShow(int points, int multiplier, int bonus, int chain, bool bigDog);
    // The kind's timeline of that index; null past its list.
    static const char* animationName(int kind, int index);

    // For tests.
    int getHitPoints() const { return m_hitPoints; }
    bool isWalking() const { return m_walking; }
    const std::string& getLastTimeline() const { return m_lastTimeline; }
    cScoreFont* getScoreLabel() const { return m_scoreLabel; }
    cScoreFont* getBonusLabel() const { return m_bonusLabel; }
    const sCCBINode& getChainEffect() const { return m_chain; }
    const sCCBINode& getBonusNode() const { return m_bonus; }
    const std::string& getChainTimeline() const { return m_chainTimeline; }
    const char* getClassName() const override { return "FGDogObjectLayer"; }
    // Names the dog for the host (see above).
    void aimForHost();

private:
    void runIndex(int index);

    int m_kind = kNormal;
    int m_hitPoints = 1;
    int m_lastHitThrow = -1;
    bool m_down = false;
    bool m_walking = false;
    cScoreFont* m_scoreLabel = nullptr;   // children
    cScoreFont* m_bonusLabel = nullptr;
    sCCBINode m_dog, m_bonus, m_chain;
    std::string m_lastTimeline, m_chainTimeline;
};
