#pragma once
// The two trees of the picture quiz, in front of the running pictures: left
// ("game_ccb/grim_tree_l.ccbi") and right ("game_ccb/grim_tree_r.ccbi"). They have three looks
// (normal, fever, super fever; hyper fever keeps the super look) and shake when a run starts.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class PPCover : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static PPCover* create();
    ~PPCover() override;
    void onEnter() override;
    void onExit() override;
    bool init() override { return eng::Layer::init(); }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "PPCover"; }

    // 0 normal, 1 to fever, 2 to super fever, 3 (to hyper) nothing, 4 back from fever, 5 back
    // from super fever; on both trees.
    void setAnimation(int look);
    // The end of the fever of the level (-1 to 2) it had.
    void resetSize(int level);
    // One tree (0 left, 1 right) shakes in the look of the fever index (0 to 3).
    void shakeTree(int tree, int feverIndex);
    const sCCBINode& getTree(int tree) const { return m_trees[tree]; }

private:
    sCCBINode m_trees[2];
};
