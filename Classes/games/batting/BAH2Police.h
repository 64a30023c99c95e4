#pragma once
// One of the three pitchers of the batting game: a thin wrapper of its scene file, which throws
// and reacts to the batter's home runs and misses.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

class BAH2Police : public eng::Layer {
public:
    enum eAni { kIdle = 0, kThrow = 1, kHomerun = 2, kHomerunX3 = 3, kMiss = 4 };
    static constexpr const char* kFile = "game_ccb/hitzunk2_dog.ccbi";

    static BAH2Police* create();
    ~BAH2Police() override;
    bool init() override;
    void onExit() override;

    // The frame the layer places the pitchers by.
    static eng::Size getRect() { return eng::Size(350, 280); }
    // 0 to 4 as eAni; any other number does nothing.
    void SetAni(int ani);
    void Idle() { SetAni(kIdle); }
    void Throw() { SetAni(kThrow); }

    eng::Node* getPitcherNode() const { return m_pitcherNode.node; }
    static const char* aniName(int ani);
    const char* getClassName() const override { return "BAH2Police"; }

private:
    BAH2Police() = default;
    sCCBINode m_pitcherNode;
};
