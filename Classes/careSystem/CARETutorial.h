#pragma once
// The guide balloons of the care tutorial inside the scene, read from
// "care_ccb/care_balloon_tutorial02.ccbi": they point the player at the cat, the food button and
// the bonus while the first acts are done for real. The care UI layer decides the steps; this
// node only shows the balloon of a step, the arrow and the glow.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelTTF;
}

class CARETutorial : public eng::Layer {
public:
    static constexpr const char* kLayout = "care_ccb/care_balloon_tutorial02.ccbi";
    static constexpr int kTagGlow = 4000;
    static constexpr int kTagArrow = 3000;
    static constexpr int kTagName = 1000;
    static constexpr int kTagText1 = 5000;
    static constexpr int kTagText2 = 6000;

    static CARETutorial* create();
    ~CARETutorial() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    // Steps 0 to 3 show the node and run that step's balloon; other values do nothing.
    void setStep(int step);
    void setName(const char* name);
    void showArrow();
    void hideArrow();
    void hideGlow();

    int getStep() const { return m_step; }
    const std::string& getName() const { return m_name; }
    bool isArrowShown() const;
    bool isGlowShown() const;
    eng::Node* getArrow() const { return m_arrow; }
    eng::Node* getGlow() const { return m_glow; }
    eng::LabelTTF* getNameLabel() const { return m_nameLabel; }
    eng::LabelTTF* getText1() const { return m_text1; }
    eng::LabelTTF* getText2() const { return m_text2; }
    const char* getClassName() const override { return "CARETutorial"; }

private:
    CARETutorial() = default;
    void applyName();

    // Found in the scene file by tag; owned by the loaded tree, null when the file lacks them.
    eng::Node* m_glow = nullptr;
    eng::Node* m_arrow = nullptr;
    eng::LabelTTF* m_nameLabel = nullptr;
    eng::LabelTTF* m_text1 = nullptr;
    eng::LabelTTF* m_text2 = nullptr;
    sCCBINode m_scene;
    int m_step = -1;
    std::string m_name;
    bool m_named = false;
};

// The name of the cat put into a text that the scene file holds with one "%s"; a text without
// that one conversion is kept as it is (logged when it holds another conversion).
std::string careNameInText(const std::string& text, const std::string& name);
