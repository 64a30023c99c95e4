#pragma once
// The two height goal markers beside the tower, one at every tenth floor, each showing its floor
// and the bonus it pays. From the fourth landing on they glide 50 points down per landing (at up
// to 280 points a second); one that has left the bottom comes back twenty floors higher.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class LabelBMFont;
}

class cTWHeightBonus : public eng::Layer {
public:
    static constexpr float kFloor = 50;
    static constexpr float kBase = 70;
    static constexpr float kGlideSpeed = 280;
    static constexpr int kRecycleFloors = 20;

    static cTWHeightBonus* create();
    ~cTWHeightBonus() override;
    void onEnter() override;
    void onExit() override;

    void InitPosition(int bonusValue);
    void Reset(int bonusValue);
    void SetNextBonus(int i, int value);
    void SetHeight(int i, int value);
    void UpdatePositionY(int height);
    void Update(float dt);
    void ShowEffect(int height);
    int getMarkerHeight(int i) const { return m_markerHeights[i]; }
    float getMarkerY(int i) const;
    float getDropLeft() const { return m_dropLeft; }
    const char* getClassName() const override { return "cTWHeightBonus"; }

private:
    cTWHeightBonus() = default;
    void load();

    sCCBINode m_markers[2];   // nodes: children; managers: retained
    eng::LabelBMFont* m_bonusLabels[2] = {nullptr, nullptr};
    eng::LabelBMFont* m_heightLabels[2] = {nullptr, nullptr};
    int m_markerHeights[2] = {10, 20};
    float m_dropLeft = 0;
    bool m_loaded = false;
};
