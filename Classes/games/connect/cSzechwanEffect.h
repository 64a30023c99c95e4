#pragma once
// A small layout effect (a tile's clear sparkle, the board's shuffle and clear banners): runs a
// named timeline and hides itself at its end when asked.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cSzechwanEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cSzechwanEffect* create();
    ~cSzechwanEffect() override;
    void onEnter() override;
    void onExit() override;

    void Initccb(const char* file);
    void SetAni(const char* name, float delay, bool hideAtEnd);
    void SetAnibyDelay(float dt);
    void SetVisible(bool show);
    bool GetCCBNodeVisible() const { return m_node.node && m_node.node->isVisible(); }
    void completedAnimationSequenceNamed(const char* name) override;

    const std::string& getAniName() const { return m_aniName; }
    bool isPlaying() const { return m_playing; }
    const char* getClassName() const override { return "cSzechwanEffect"; }

private:
    sCCBINode m_node;
    std::string m_aniName;
    bool m_hideAtEnd = true;
    bool m_playing = false;
};
