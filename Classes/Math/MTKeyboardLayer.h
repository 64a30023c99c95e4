#pragma once
// The math game's answer keys ("game_ccb/math_key.ccbi", whose root class is named
// "TPKeyboardLayer"): three key positions, of which a set of one key uses the middle one, two
// keys the outer ones and three keys all. Between two questions it runs its clear timeline,
// asks the round for the next set when that ends, shows the set, and enables the keys when
// the show timeline ends. It also holds the score pop-ups that rise from a touched key.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

class MTKeyLayer;
class cScoreFont;

class MTKeyboardLayer : public eng::Layer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kPositions = 3;
    static constexpr float kShowDelay = 0.05f;

    // Builds the keyboard from its scene file with the owner; null when the file is missing.
    static MTKeyboardLayer* load(eng::Ref* owner);
    static MTKeyboardLayer* create();
    // Whether a set of count keys uses position (0-based).
    static bool usesPosition(int count, int position);

    ~MTKeyboardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setKeys(const std::vector<std::string>& texts);
    // 1 "show_%d_button", 2 "clear_%d_button", others "default_%d_button" (the key count).
    void setAnimation(int n);
    void setAnimationMgr(eng::CCBAnimationManager* manager);
    void setEnableKeys(bool on);
    void clearKeys();
    void showKeys();
    void showKeys(float dt);
    void onHint(int answer);
    MTKeyLayer* getKeyLayer(const std::string& text) const;
    void showClearEffect();
    void showZunkPoint(int points, int multiplier, bool zunkBonus, MTKeyLayer* key, bool signBonus);
    void resetTimeExtend(int n);

    int getKeyCount() const { return m_keyCount; }
    MTKeyLayer* getKey(int position) const { return inRange(position) ? m_keys[position] : nullptr; }
    eng::Node* getPlaceholder(int position) const { return inRange(position) ? m_placeholders[position] : nullptr; }
    cScoreFont* getPointsPopup(int position) const { return inRange(position) ? m_points[position] : nullptr; }
    cScoreFont* getSignPopup(int position) const { return inRange(position) ? m_signBonus[position] : nullptr; }
    eng::Node* getClearEffect(int position) const { return inRange(position) ? m_clearEffects[position] : nullptr; }

    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "MTKeyboardLayer"; }

private:
    static bool inRange(int p) { return p >= 0 && p < kPositions; }
    int positionOf(const MTKeyLayer* key) const;

    MTKeyLayer* m_keys[kPositions] = {nullptr, nullptr, nullptr};             // retained
    eng::Node* m_placeholders[kPositions] = {nullptr, nullptr, nullptr};      // retained
    cScoreFont* m_points[kPositions] = {nullptr, nullptr, nullptr};           // retained
    cScoreFont* m_signBonus[kPositions] = {nullptr, nullptr, nullptr};        // retained
    eng::Node* m_clearEffects[kPositions] = {nullptr, nullptr, nullptr};      // children
    eng::CCBAnimationManager* m_clearManagers[kPositions] = {nullptr, nullptr, nullptr};   // retained
    eng::CCBAnimationManager* m_manager = nullptr;   // retained
    int m_keyCount = 2;
};

class MTKeyboardLayerBuilderLoader : public eng::CustomLayerLoader<MTKeyboardLayer> {
public:
    static MTKeyboardLayerBuilderLoader* loader();
};
