#pragma once
// The per-game what-is-new notice, shown at the round start to a player who knows the game.
// Its texts live in the update string table, five entries per game type t (0 to 40) at 5t to
// 5t+4: the notice's time in the twelve-digit date-time form, the title, and three lines; a
// game has a notice exactly when line 1 is not empty. Built from "gm_etc_ccb/update_text.ccbi"
// (root class "cGameUpdate", labels mTitle and mText1..mText3 bound to the root); a touch closes it.
#include "Classes/GameUI/cGamePageLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class cGameUpdateLayer : public cGamePageLayer, public eng::CCBMemberVariableAssigner {
public:
    // True for every type above 40; otherwise whether entry 5t+2 is not empty.
    static bool IsUpdateExist(int gameType);
    // Entry 5t (the notice's time text); empty above 40.
    static std::string GetUpdateTime(int gameType);

    static cGameUpdateLayer* create();
    ~cGameUpdateLayer() override;
    // Kept (retained) for the notice's timelines.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    // The title and the lines of the game's notice.
    void show(int gameType);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cGameUpdateLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelTTF* mTitle = nullptr;
    eng::LabelTTF* mText[3] = {nullptr, nullptr, nullptr};
};

class cGameUpdateLayerBuilderLoader : public eng::CustomLayerLoader<cGameUpdateLayer> {
public:
    static cGameUpdateLayerBuilderLoader* loader();
};
