#pragma once
// One machine of the gacha machine list: title, description, small machine picture, three prize
// pictures and, for an anniversary machine that was closed when the list was built, the time
// until it opens (written when the cell is filled, not counted down).
#include "Classes/gacha-shop/cGachaListLayer.h"

#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class ControlButton;
class LabelTTF;
class Sprite;
}

class cGachaListCell : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_select_machinecell.ccbi";
    enum {
        kTagMachine = 1000,
        kTagPrize1 = 1001,
        kTagTitle = 1004,
        kTagDesc = 1005,
        kTagTimeNode = 2000,
        kTagTimeLabel = 2001,
        kTagButton = 3000,
    };

    static cGachaListCell* create();
    ~cGachaListCell() override;
    bool init() override;

    void setTableLayer(cGachaListLayer* layer) { m_tableLayer = layer; }
    void onUpdate(const cGachaListLayer::sData& row);
    void onSelect(eng::Ref* sender, unsigned int event);

    const std::string& getGachaName() const { return m_gachaName; }
    eng::ControlButton* getButton() const { return m_button; }
    eng::Node* getTimeNode() const { return m_timeNode; }
    eng::LabelTTF* getTimeLabel() const { return m_timeLabel; }

    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "cGachaListCell"; }

private:
    eng::ControlButton* m_button = nullptr;
    eng::LabelTTF* m_titleLabel = nullptr;
    eng::LabelTTF* m_descLabel = nullptr;
    eng::Sprite* m_machineImage = nullptr;
    eng::Sprite* m_prizeImages[3] = {nullptr, nullptr, nullptr};
    eng::Node* m_timeNode = nullptr;
    eng::LabelTTF* m_timeLabel = nullptr;
    eng::Node* m_rootNode = nullptr;                           // a child; the parts live under it
    cGachaListLayer* m_tableLayer = nullptr;                   // not retained
    std::string m_gachaName;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};
