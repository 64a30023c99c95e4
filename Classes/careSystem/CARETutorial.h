#pragma once
// The guide balloons of the care tutorial inside the scene: they point the player at the cat,
// the food button and the bonus while the first acts are done for real. Their plain form so
// far keeps the step, the name and whether the arrow and the glow show.
#include "engine/node/Layer.h"

#include <string>

class CARETutorial : public eng::Layer {
public:
    static CARETutorial* create();

    void setStep(int step);
    void setName(const char* name) { m_name = name ? name : ""; }
    void showArrow() { m_arrow = true; }
    void hideArrow() { m_arrow = false; }
    void hideGlow() { m_glow = false; }
    int getStep() const { return m_step; }
    const std::string& getName() const { return m_name; }
    bool isArrowShown() const { return m_arrow; }
    bool isGlowShown() const { return m_glow; }
    const char* getClassName() const override { return "CARETutorial"; }

private:
    CARETutorial() = default;
    int m_step = -1;
    std::string m_name;
    bool m_arrow = true;
    bool m_glow = true;
};
