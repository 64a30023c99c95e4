#pragma once
// The batter of the batting game: the player's current character dressed for batting (its own
// scene file per character), the square hit zone balls are tested against, and its swing and
// reaction animations. A character without its batting file still holds the hit zone.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class BAH2Cat : public eng::Layer {
public:
    enum eAni { kIdle = 0, kSwing = 1, kMiss = 2, kReady = 3, kHomerun = 4, kHomerunX3 = 5 };
    static constexpr const char* kFilePattern = "pc_ccb/pc_btnht_%03d.ccbi";

    static BAH2Cat* create();
    ~BAH2Cat() override;
    bool init() override;
    void onExit() override;

    void onTouch(const eng::Point&) { Swing(); }
    // Edges touching count as a hit.
    bool IsIn(const eng::Rect& box) const { return m_hitZone.intersectsRect(box); }
    void setBoundingBoxRect(const eng::Rect& zone) { m_hitZone = zone; }
    const eng::Rect& getHitZone() const { return m_hitZone; }
    // 0 to 5 as eAni; any other number does nothing.
    void SetAni(int ani);
    void Idle() { SetAni(kIdle); }
    void Swing() { SetAni(kSwing); }

    eng::Node* getCatNode() const { return m_catNode; }
    static const char* aniName(int ani);
    const char* getClassName() const override { return "BAH2Cat"; }

private:
    BAH2Cat() = default;
    void dress();

    eng::Rect m_hitZone;
    eng::Node* m_catNode = nullptr;   // a child
    eng::CCBAnimationManager* m_catAnimation = nullptr;   // retained
};
