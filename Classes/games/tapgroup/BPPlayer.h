#pragma once
// The player's cat beside the match board, cheering while the end bonus runs.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class BPPlayer : public eng::Layer {
public:
    enum { kAniDefault = 0, kAniGood };
    static BPPlayer* create();
    ~BPPlayer() override { m_cat.ReleaseManager(); }
    bool init() override;
    void onExit() override;
    void setAnimation(int animation);
    const sCCBINode& getCat() const { return m_cat; }
    const char* getClassName() const override { return "BPPlayer"; }

private:
    sCCBINode m_cat;   // node: a child; manager: retained
};
