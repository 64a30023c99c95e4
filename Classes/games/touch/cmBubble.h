#pragma once
// One bubble of the touch game: a cat (blue, yellow, pink) or a stone, flying one pattern's
// curved path. The bubble itself stands at the game layer's origin; its main node flies, so the
// main node's position is the bubble's position. Bubbles are pooled by the bubble manager and
// reused with their loaded scene files.
#include "engine/node/Layer.h"
#include "engine/sprites/Sprite.h"

#include <vector>

namespace eng {
class CCBAnimationManager;
}

class cmGameLayer;

// The flying body of a cat: a sprite of its own class, so a scripted player can aim at the live
// cats by class (stones keep the plain sprite class).
class cmBubbleCat : public eng::Sprite {
public:
    static cmBubbleCat* create();
    const char* getClassName() const override { return "cmBubbleCat"; }
};

class cmBubble : public eng::Layer {
public:
    enum Type { kBlue = 0, kYellow, kPink, kStone, kTypeCount };
    enum State { kFlying = 0, kEscaping, kRemoving };
    static constexpr float kRemoveDelay = 0.8f;
    static constexpr float kCatScale = 1.4f;
    static constexpr float kEscapeScale = 1.1f;
    static constexpr float kPopScale = 1.3f;
    // Tag of the flight action on the main node.
    static constexpr int kFlightTag = 0x7101;

    static const char* const BUBBLE_CAT[3];
    static const char* const BUBBLE_ESC[3];
    static const char* const BUBBLE_ESP;
    static const char* const BUBBLE_ROCK;
    static const char* const BUBBLE_ROCK_S;

    static cmBubble* create();
    ~cmBubble() override;
    // Loads the scene files of a bubble of that type from the cache; small: the small stone.
    void create(int type, bool small);

    void InitData();
    void InitPattern(const std::vector<eng::Point>& path, float gap, int orderIdx, float speedBonus, float actiontime,
                     int tension, float startdelay, int stageNum);
    void PassBubble();
    void Remove();
    void setEscape(const eng::Point& point);
    void DestoryBubble();
    void ShowStoneAnimation();
    void reset();

    bool isCollision() const { return m_state == kFlying; }
    int isItem() const { return m_isStone; }
    int GetBubbleType() const { return m_bubbleType; }
    int getState() const { return m_state; }
    int getStageNum() const { return m_stageNum; }
    int getOrderIdx() const { return m_orderIdx; }
    eng::Node* GetNode() const { return m_mainNode; }
    eng::Node* getEscapeNode() const { return m_escapeNode; }
    eng::Node* getPopNode() const { return m_popNode; }
    bool isInGameView(int left, int bottom, int right, int top) const;
    cmGameLayer* GetGameLayer() const;
    const char* getClassName() const override { return "cmBubble"; }

private:
    void scheduleRemove();
    void finish(bool countCat);

    eng::Node* m_mainNode = nullptr;
    eng::Node* m_escapeNode = nullptr;
    eng::Node* m_popNode = nullptr;
    int m_state = kFlying;
    int m_isStone = 0;
    int m_bubbleType = kBlue;
    int m_orderIdx = 0;
    int m_stageNum = 0;
    eng::CCBAnimationManager* m_mainAnimation = nullptr;
    eng::CCBAnimationManager* m_escapeAnimation = nullptr;
    eng::CCBAnimationManager* m_popAnimation = nullptr;
};
