#pragma once
// The character beside a keypad game's board: the player's current character file
// ("pc_ccb/pc_%03d.ccbi", read from the file, not the scene cache), scaled to 0.7 at
// (-70, -115), reacting to each answer with its rhythm timelines.
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class KPPlayer : public eng::Layer {
public:
    ~KPPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // "rhythm_default", "rhythm_left", "rhythm_right", "rhythm_good", "rhythm_fail".
    void setAnimation(const char* name);
    void removeAniMgr();
    eng::Node* getCharacter() const { return m_character; }

private:
    eng::Node* m_character = nullptr;                // child
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
};
