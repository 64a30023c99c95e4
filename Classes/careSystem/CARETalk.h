#pragma once
// A talk balloon with one line, read from "care_ccb/care_balloon.ccbi". The play layer keeps two:
// the room's talk balloon and the cat's own one (the cat flag), which says why an act is refused
// in a style of its own. An empty line hides the balloon.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelTTF;
}

class CARETalk : public eng::Layer {
public:
    static constexpr const char* kLayout = "care_ccb/care_balloon.ccbi";
    static constexpr int kTagText = 2000;

    static CARETalk* create();
    ~CARETalk() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAppear(const std::string& text);
    void setDisappear();
    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    void setIsCat(bool cat) { m_cat = cat; }
    bool isCat() const { return m_cat; }

    eng::LabelTTF* getLabel() const { return m_label; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_balloon.animationManager; }
    const char* getClassName() const override { return "CARETalk"; }

private:
    CARETalk() = default;
    int m_state = 0;
    bool m_cat = false;
    eng::LabelTTF* m_label = nullptr;   // owned by the balloon's tree
    sCCBINode m_balloon;
};
