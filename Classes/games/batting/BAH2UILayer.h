#pragma once
// The batting game's layer above play: the swing button (pressed while a finger is down), the
// zunk point of the last hit with its fever multiplier, the home-run banner and the special
// ball's bonus, and the round's HUD, added last so it is drawn over them. A scene file without
// its tagged labels still shows and animates its node, without the numbers.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class LabelBMFont;
class Sprite;
} // namespace eng
class cGameUILayer;

class BAH2UILayer : public eng::Layer {
public:
    static constexpr int kPointTag = 1000;
    static constexpr int kMultiplierTag = 1001;
    static constexpr int kBonusTag = 1000;

    static BAH2UILayer* create();
    ~BAH2UILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showZunkPoint(int points, int multiplier);
    void showHomeRun();
    void showBonusPoint(int bonus);
    void SetScore(unsigned score);
    void touchBegan();
    void touchEnd();

    eng::Sprite* getButtonOn() const { return m_buttonOn; }
    eng::Sprite* getButtonOff() const { return m_buttonOff; }
    eng::Node* getPointNode() const { return m_pointNode.node; }
    eng::Node* getBonusNode() const { return m_bonusNode.node; }
    eng::Node* getHomerunNode() const { return m_homerunNode.node; }
    eng::LabelBMFont* getPointLabel() const { return m_pointLabel; }
    eng::LabelBMFont* getMultiplierLabel() const { return m_multiplierLabel; }
    eng::LabelBMFont* getBonusLabel() const { return m_bonusLabel; }
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "BAH2UILayer"; }

    // The batting layer, registered with the HUD beside this one when the layer enters.
    void setGameLayer(eng::Layer* game) { m_game = game; }

private:
    BAH2UILayer() = default;
    eng::Node* loadNode(const char* file, sCCBINode& out);
    void releaseManagers();

    eng::Sprite* m_buttonOn = nullptr;   // children
    eng::Sprite* m_buttonOff = nullptr;
    sCCBINode m_pointNode;
    eng::LabelBMFont* m_pointLabel = nullptr;   // below m_pointNode
    eng::LabelBMFont* m_multiplierLabel = nullptr;
    sCCBINode m_bonusNode;
    eng::LabelBMFont* m_bonusLabel = nullptr;   // below m_bonusNode
    sCCBINode m_homerunNode;
    cGameUILayer* m_hud = nullptr;   // a child
    eng::Layer* m_game = nullptr;    // a sibling in the scene
};

// The running batting round's score layer; null when none exists.
extern BAH2UILayer* g_BAH2UILayer;
