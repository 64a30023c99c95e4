#pragma once
// One bubble of the bubble shooter: a cat of one of three colours, a rock, a bomb or a bead.
// The node is pooled by the board (STGameMain): made once per round, reset when taken, given
// back when its escape or burst timeline ends. It carries up to four scene-file nodes (main,
// escape, burst, wall) and a score pop-up for the points its burst earned; all but the main node
// are made after the bubble (makeEffects).
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <cstdlib>
#include <string>

class cScoreFont;

enum eSTBubbleKind : int {
    ST_KIND_PINK = 1,
    ST_KIND_BLUE = 2,
    ST_KIND_YELLOW = 3,
    ST_KIND_ROCK = 4,
    ST_KIND_BOMB = 5,
    ST_KIND_BEAD = 6,
};

// A cell of the hexagonal grid: column x, row y (row 0 at the top).
struct STPoint {
    int x = 0;
    int y = 0;
    STPoint() = default;
    STPoint(int x_, int y_) : x(x_), y(y_) {}
    STPoint(float x_, float y_) : x(static_cast<int>(x_)), y(static_cast<int>(y_)) {}
    int getDistance(const STPoint& o) const { return std::abs(x - o.x) + std::abs(y - o.y); }
    bool operator==(const STPoint& o) const { return x == o.x && y == o.y; }
};

class STBubbleLayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kKinds = 6;
    static bool isKind(int kind) { return kind >= 1 && kind <= kKinds; }
    static bool isColour(int kind) { return kind >= ST_KIND_PINK && kind <= ST_KIND_YELLOW; }
    // "pink", "blue", "yellow", "rock", "bomb", "bead"; "" for anything else.
    static const char* kindName(int kind);

    static STBubbleLayer* create();
    ~STBubbleLayer() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    // The main node only: the first board's bubbles are made in the scene's entry frame.
    void setType(int kind);
    // The hidden escape, burst and wall nodes and the score label, made behind the ready screen
    // (the board's fill) or, if still missing, at their first use; once per bubble.
    void makeEffects();
    bool hasEffects() const { return m_effectsMade; }
    void reset();
    void destroy();

    int getType() const { return m_kind; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }
    const STPoint& getCoord() const { return m_coord; }
    int getCoordX() const { return m_coord.x; }
    int getCoordY() const { return m_coord.y; }
    void setCoord(const STPoint& c) { m_coord = c; }
    void addCoordY(int n) { m_coord.y += n; }
    void setFullLine(bool full) { m_fullLine = full; }
    bool isFullLine() const { return m_fullLine; }
    void setDummy(bool dummy) { m_dummy = dummy; }
    bool isDummy() const { return m_dummy; }

    // --- leaving play ---
    void saveCat(float delay);
    float getSaveDelay() const { return m_saveDelay; }
    void setSaveAni();
    void setSaveAniPlay(float dt);
    void hideCat();
    void setShakeAni(const eng::Point& direction, const eng::Point& from);
    void setShakeEnd();
    void setZunkPoint(int points, int multiplier);
    int getZunkPoints() const { return m_zunkPoints; }
    int getZunkMultiplier() const { return m_zunkMultiplier; }
    void setExplodeBombEffect() { m_blastEffect = true; }
    bool isExplodeBombEffect() const { return m_blastEffect; }
    void destroyByParent();

    eng::Node* getMainNode() const { return m_main; }
    eng::Node* getEscapeNode() const { return m_escape; }
    eng::Node* getBurstNode() const { return m_burst; }
    eng::Node* getWallNode() const { return m_wall; }
    cScoreFont* getScoreLabel() const { return m_score; }

    std::string describe() const override;
    const char* getClassName() const override { return "STBubbleLayer"; }

private:
    STBubbleLayer() = default;
    eng::Node* loadNode(const char* file, eng::CCBAnimationManager** manager, bool colourCat);
    static void play(eng::Node* node, eng::CCBAnimationManager* manager);
    void releaseManagers();

    eng::Node* m_main = nullptr;     // children
    eng::Node* m_escape = nullptr;
    eng::Node* m_burst = nullptr;
    eng::Node* m_wall = nullptr;
    eng::CCBAnimationManager* m_mainManager = nullptr;   // retained
    eng::CCBAnimationManager* m_escapeManager = nullptr;
    eng::CCBAnimationManager* m_burstManager = nullptr;
    eng::CCBAnimationManager* m_wallManager = nullptr;
    cScoreFont* m_score = nullptr;   // a child
    bool m_valid = false;
    bool m_effectsMade = false;
    int m_kind = 0;
    STPoint m_coord;
    bool m_fullLine = true;
    bool m_dummy = false;
    float m_saveDelay = 0;
    bool m_blastEffect = false;
    int m_zunkPoints = 0;
    int m_zunkMultiplier = 0;
};
