#pragma once
// The per-game what-is-new notice, shown at the round start to a player who knows the game.
// Its texts live in the update string table, five entries per game type t (0 to 40) at 5t to
// 5t+4: the notice's time in the twelve-digit date-time form, the title, and three lines; a
// game has a notice exactly when line 1 is not empty. Built from "gm_etc_ccb/update_text.ccbi"
// (root class "cGameUpdate", labels mTitle and mUpdate1..mUpdate3 bound to the root, timeline
// "memory_update"). It holds the game scene still while it is up; the first touch closes it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class cGameUpdateLayer : public cPopupLayer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kTouchPriority = 127;
    // Texts are shown through a buffer of this many bytes (the terminator included).
    static constexpr size_t kTextBuffer = 256;

    // True for every type above 40; otherwise whether entry 5t+2 is not empty.
    static bool IsUpdateExist(int gameType);
    // Entry 5t (the notice's time text); empty above 40.
    static std::string GetUpdateTime(int gameType);
    // Entry 5t+1; empty above 40.
    static std::string GetUpdateTitle(int gameType);
    // Entry 5t+2+line (line 0 to 2); empty above 40 or for another line.
    static std::string GetUpdateDesc(int gameType, int line);
    // text cut to at most kTextBuffer - 1 bytes, never inside a UTF-8 character.
    static std::string clip(const std::string& text);

    static cGameUpdateLayer* create();
    cGameUpdateLayer();
    ~cGameUpdateLayer() override;
    bool init() override;
    void onExit() override;
    // Kept (retained) until the notice leaves the scene.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    // The title and the lines of the game's notice, then "memory_update".
    void show(int gameType);
    int getGameType() const { return m_gameType; }

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    virtual void completedAnimationSequenceNamed(const char*) {}
    const char* getClassName() const override { return "cGameUpdateLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelTTF* mTitle = nullptr;
    eng::LabelTTF* mUpdate[3] = {nullptr, nullptr, nullptr};
    int m_gameType = 0;
};

class cGameUpdateLayerBuilderLoader : public eng::CustomLayerLoader<cGameUpdateLayer> {
public:
    static cGameUpdateLayerBuilderLoader* loader();
};
