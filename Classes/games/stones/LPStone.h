#pragma once
// One cat stone of the link-stones board: five colours (0 blue, 1 green, 2 red, 3 yellow,
// 4 purple), the rainbow (5) and the align stone (6). Built once for its type with its
// selection foot effect and reused through LPStoneMgr; the board resets, places and moves it.
// Its node name tells a player script what it sees ("lp_<colour>", "lp_rainbow", "lp_align").
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

class LPStone : public eng::Layer {
public:
    enum { kBlue = 0, kGreen, kRed, kYellow, kPurple, kRainbow, kAlign, kTypeCount };
    enum { kLookIdle = 0, kLookAppear, kLookDisappear, kLookMiss, kLookSelect };
    static constexpr float kDetonateDelay = 0.5f;
    static constexpr float kFootTime = 0.3f;

    static LPStone* create();
    ~LPStone() override { destroy(); }
    void onExit() override;
    static const char* fileOfType(int type);

    void setType(int type);
    int getType() const { return m_type; }
    bool IsColorStone() const { return m_type >= kBlue && m_type <= kPurple; }
    bool IsRainbow() const { return m_type == kRainbow; }
    bool IsAlign() const { return m_type == kAlign; }
    bool IsSpecialStone() const { return IsRainbow() || IsAlign(); }
    void setIndex(const eng::Point& cell) { m_cell = cell; }
    const eng::Point& getIndex() const { return m_cell; }
    bool getFalling() const { return m_isFalling; }
    void setFalling(bool falling) { m_isFalling = falling; }

    void reset();
    void setAnimation(int look);
    void setSelect();
    void hideEffect(float dt);
    void setGrey() { setAnimation(kLookMiss); }
    void setDetonate();
    void destroyByParent(float dt);
    void startFall(const eng::Point& target, float duration);
    void endFall();
    void destroy();
    const char* lastLook() const { return m_lastLook; }
    const sCCBINode& getFootEffect() const { return m_footEffect; }
    const char* getClassName() const override { return "LPStone"; }

private:
    void makeFootEffect();
    sCCBINode m_look;         // nodes: children; managers: retained
    sCCBINode m_footEffect;
    eng::Point m_cell;
    int m_type = 0;
    bool m_isFalling = false;
    const char* m_lastLook = "";
};
