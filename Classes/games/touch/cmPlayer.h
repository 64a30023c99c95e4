#pragma once
// The player's character of the touch game: hidden, it jumps into view for one "rhythm_good"
// at each fever level-up and hides again when that sequence completes.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cmPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cmPlayer* create();
    ~cmPlayer() override;
    bool init() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setFeverAni();
    // "pc_ccb/pc_%03d.ccbi" of a character number (costume included).
    static std::string characterFile(unsigned character);
    eng::Node* getCharacterNode() const { return m_characterNode; }
    const char* getClassName() const override { return "cmPlayer"; }

private:
    eng::Node* m_characterNode = nullptr;                     // a child
    eng::CCBAnimationManager* m_characterAnimation = nullptr; // retained
};
