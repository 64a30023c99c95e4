#pragma once
// One bubble of the breakout field: a coloured bubble, a stone, a bomb, an assist line, a black
// or white hole, or an item block. It slides down to its row, answers a ball's touch (destroyed,
// or the ball bounces off), and when it dies takes its neighbours with it as a wave one block per
// 0.05 s: same-colour bubbles, or everything around a bomb. Only the first block of a group (its
// delegate) scores, drops its item and sounds, so a group gives one score whichever block is hit.
// One second after its death its row hands it back to the game layer's pool.
//
// A block is pooled and reused: its nodes are loaded once and only shown or hidden.
#include "Classes/core/cCCBIDataManager.h"
#include "games/breakout2/BreakoutRules.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}
class KP2HelloWorld;
class cKP2Ball;
class cKP2Blockline;
class cScoreFont;

class cKP2Block : public eng::Layer {
public:
    enum eBubble {
        kBlue = 0,
        kPink = 1,
        kYellow = 2,
        kStone = 3,
        kBomb = 4,
        kAssistLine = 5,
        kBlackHole = 6,
        kWhiteHole = 7,
        kItemBlock = 8,
        kTypes = 9,
    };
    struct sAttribute {
        int id = 0;
        int life = 0;
        int bubbleType = 0;
        int itemType = 0;
    };
    enum eFlag { kFlagMoving = 1 << 0, kFlagDead = 1 << 1, kFlagNoLink = 1 << 3 };
    static constexpr float kSlideSpeed = 450.0f;   // points per second, down and (round over) up
    static constexpr float kRowHeight = 45.0f;
    static constexpr float kSpreadDelay = 0.05f;
    static constexpr float kRemoveDelay = 1.0f;

    static cKP2Block* create();
    cKP2Block() : cKP2Block(kBreakoutRules29) {}
    const sBreakoutRules& getRules() const { return *m_rules; }
    // The running layer of this block's game.
    KP2HelloWorld* game() const { return m_rules->layer(); }
    ~cKP2Block() override;
    void onEnter() override;
    void onExit() override;

    // --- making and reuse ---
    void InitData(int type, int item);
    void resetObject();
    void Release();

    // --- placing and moving ---
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    void SetParent(cKP2Blockline* line) { m_line = line; }
    cKP2Blockline* GetParentLine() const { return m_line; }
    int getId() const { return m_attr.id; }
    const sAttribute& GetAttribute() const { return m_attr; }
    int GetBubbleType() const { return m_attr.bubbleType; }
    int GetItemType() const { return m_attr.itemType; }
    int GetLine() const { return m_lineNumber; }
    void MoveDown(int line);
    void MoveStop() { m_flags &= ~kFlagMoving; }
    bool IsMoveDown() const { return (m_flags & kFlagMoving) != 0; }
    void Update(float dt);
    static float GetBlockStartY();
    static float radius();

    // --- type tests ---
    bool IsStone() const { return m_attr.bubbleType == kStone; }
    bool IsAssistLine() const { return m_attr.bubbleType == kAssistLine; }
    bool IsBlackHall() const { return m_rules->holes && m_attr.bubbleType == kBlackHole; }
    bool IsWhiteHall() const { return m_rules->holes && m_attr.bubbleType == kWhiteHole; }
    bool IsAssist() const;
    bool IsBombo() const;
    bool IsDead() const { return (m_flags & kFlagDead) != 0; }
    bool IsSameBird(const cKP2Block* other) const;

    // --- hits ---
    bool IsEnableCollide() const;
    // 0 no touch, 1 destroyed, 2 the ball bounced and the block stays.
    int UpdateCollide(cKP2Ball* ball);
    int acceptdamage(cKP2Ball* ball);
    void showEffectBomb();

    // --- death ---
    void setDead();
    void setDeadState(bool spread);
    void damageAnimation(bool dying);
    void ActionEffectDestroyAround(float dt);
    void EffectDestroyAround(bool spread);
    void RemoveFromGameSceneLayer(float dt);
    void getAroundDestroyList(bool spread, std::vector<cKP2Block*>& out) const;
    void getAroundBlockList(std::vector<cKP2Block*>& out) const;
    void addScore();

    // --- links and groups ---
    bool IsLinked() const { return m_linked; }
    void ClearLinked();
    void SetLinked();
    bool IsLinkEnable() const { return (m_flags & kFlagNoLink) == 0; }
    void setDisableLink() { m_flags |= kFlagNoLink; }
    void NoGroup() { m_group = 0; }
    void SetGroupNo() { m_group = 0; }
    void SetGroupDelegate() { m_group = 1; }
    void SetGroupMember() { m_group = 2; }
    bool IsGroupNo() const { return m_group == 0; }
    bool IsGroupDelegate() const { return m_group == 1; }
    int GetGroupState() const { return m_group; }
    void CheckGroup();
    void SetGroupMemberByDelegate(cKP2Block* block);

    // The assist line's end points in field coordinates (assist lines only).
    const eng::Point& GetAssistPoint1() const { return m_assist[0]; }
    const eng::Point& GetAssistPoint2() const { return m_assist[1]; }
    void UpdateAssistSegment();
    // The role nodes (null when the type has none), for the tests.
    eng::Node* getMainNode() const { return m_main.node; }
    eng::Node* getEscapeNode() const { return m_escape.node; }
    eng::Node* getBurstNode() const { return m_burst.node; }
    eng::Node* getFlashNode() const { return m_flash.node; }
    eng::Sprite* getStonePicture() const { return m_stone; }
    cScoreFont* getScoreLabel() const { return m_scoreLabel; }

    const char* getClassName() const override { return "cKP2Block"; }

protected:
    explicit cKP2Block(const sBreakoutRules& rules) : m_rules(&rules) {}

private:
    bool gameIn(int state) const;
    void ChangeBubbleByAttribute();
    void loadNode(const char* file, sCCBINode& slot);
    void forNeighbours(std::vector<cKP2Block*>& out) const;
    void showBurst();
    static void releaseNode(sCCBINode& slot);

    const sBreakoutRules* m_rules;
    sAttribute m_attr;
    unsigned m_flags = 0;
    int m_lineNumber = 0;
    int m_index = 0;
    bool m_linked = false;
    cKP2Blockline* m_line = nullptr;   // not owned
    bool m_spread = false;
    int m_group = 0;
    sCCBINode m_main, m_escape, m_burst, m_flash;   // each node and manager retained
    eng::Sprite* m_stone = nullptr;                   // retained
    cScoreFont* m_scoreLabel = nullptr;               // a child
    eng::Point m_assist[2];
};
