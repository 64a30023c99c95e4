#pragma once
// The hint bubble of the care scene: the act's hint text, shown while its first timeline runs.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelTTF;
}

class CAREHint : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static const int kLabelTag = 1000;
    static CAREHint* create();
    ~CAREHint() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override { setVisible(false); }
    void setAppear(const std::string& text);
    const std::string& getText() const { return m_text; }
    const char* getClassName() const override { return "CAREHint"; }

private:
    CAREHint() = default;
    sCCBINode m_node;
    eng::LabelTTF* m_label = nullptr;   // not owned
    std::string m_text;
};
