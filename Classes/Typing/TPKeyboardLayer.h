#pragma once
// The typing game's keyboard ("game_ccb/typing_keyboard.ccbi"): five key holders mKey1..mKey5
// of which a word of three keys uses 1, 3, 5, four keys 1, 2, 4, 5 and five keys all. Between
// two words it runs its clear timeline, asks the round for the next word 0.05 s after that
// ends, shows it, and enables the keys when the show timeline ends; the rainbow bonus item
// then stands over the bonus key. It also holds a points pop-up and a clear effect per slot.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

class TPKeyLayer;
class cScoreFont;

class TPKeyboardLayer : public eng::Layer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kSlots = 5;
    static constexpr float kShowDelay = 0.05f;
    static constexpr float kAboveHolder = 100;
    // The pop-ups, clear effects, rainbow effects and rainbow made behind the ready screen.
    static constexpr int kEffectItems = 3 * kSlots + 1;

    // Builds the keyboard from its scene file with the owner; null when the file is missing.
    static TPKeyboardLayer* load(eng::Ref* owner);
    static TPKeyboardLayer* create();
    // Whether a word of count keys uses the slot (0-based); false for counts other than 3-5.
    static bool usesSlot(int count, int slot);

    ~TPKeyboardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Lays out a word of 3 to 5 keys (other counts are refused with a log line); a key whose
    // text is the bonus text becomes the bonus key.
    void setKeys(const std::vector<std::string>& texts, const std::string& bonus);
    // 1 "show_%d_button", 2 "clear_%d_button", others "Default_%d_button" (the key count).
    void setAnimation(int n);
    void setAnimationMgr(eng::CCBAnimationManager* manager);
    void showKeys();
    void showKeys(float dt);
    void clearKeys();
    void setEnableKeys(bool on);
    void clearInputingKey();
    void completeInputingKey();
    void showClearEffect();
    void showZunkPoint(int points, int multiplier, bool bonus, TPKeyLayer* key);
    // Over every visible key holder; returns how many pop-ups it showed.
    int showZunkPoint(int points, int multiplier);
    TPKeyLayer* getKeyLayer(const std::string& text) const;
    void moveBonusItem(const std::string& text);
    void moveBonusItem(TPKeyLayer* key);
    void showBonusItem(const eng::Point& point);
    void touchBonusItem(TPKeyLayer* key);
    void explodeBonusItem(float dt);
    void hideBonus();
    void reset(int count);
    void showHint(const std::string&) {}
    // Makes at once whatever of the pop-ups and effects is not made yet.
    void ensureEffects();
    // Makes at once the hidden slots' keys not made yet.
    void ensureKeys();
    bool areKeysMade() const;
    int getEffectsMade() const { return m_effectsMade; }

    int getKeyCount() const { return m_keyCount; }
    TPKeyLayer* getKey(int slot) const { return inRange(slot) ? m_keys[slot] : nullptr; }
    eng::Node* getHolder(int slot) const { return inRange(slot) ? m_holders[slot] : nullptr; }
    cScoreFont* getPointsPopup(int slot) const { return inRange(slot) ? m_points[slot] : nullptr; }
    eng::Node* getClearEffect(int slot) const { return inRange(slot) ? m_clearEffects[slot] : nullptr; }
    eng::Node* getRainbow() const { return m_rainbow; }

    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "TPKeyboardLayer"; }

private:
    static bool inRange(int s) { return s >= 0 && s < kSlots; }
    int slotOf(const TPKeyLayer* key) const;
    eng::Point aboveHolder(int slot) const;
    // Makes the next pop-up or effect; false once all are made.
    bool makeEffect();
    void makeKey(int slot);

    TPKeyLayer* m_keys[kSlots] = {};                              // retained
    eng::Node* m_holders[kSlots] = {};                            // retained
    cScoreFont* m_points[kSlots] = {};                            // retained
    eng::Node* m_clearEffects[kSlots] = {};                       // children
    eng::CCBAnimationManager* m_clearManagers[kSlots] = {};       // retained
    eng::Node* m_rainbowEffects[kSlots] = {};                     // retained
    eng::CCBAnimationManager* m_rainbowEffectManagers[kSlots] = {};   // retained
    eng::Node* m_rainbow = nullptr;                               // retained
    eng::CCBAnimationManager* m_rainbowManager = nullptr;         // retained
    eng::CCBAnimationManager* m_manager = nullptr;                // retained
    int m_keyCount = 3;
    int m_effectsMade = 0;
    bool m_keyMade[kSlots] = {};
    bool m_built = false;
};

class TPKeyboardLayerBuilderLoader : public eng::CustomLayerLoader<TPKeyboardLayer> {
public:
    static TPKeyboardLayerBuilderLoader* loader();
};
