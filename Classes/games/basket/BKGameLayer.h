#pragma once
// The basket-toss game (game type 32): three lanes of four baskets cross the upper screen, the top
// and bottom lanes to the right, the middle lane to the left. A touch picks a lane by its height
// and a spot by its x; the thrower tosses the ball in an arc to 50 px above that lane, where it
// becomes a physics ball that may drop through a basket and on through baskets of the lower lanes.
// A goal scores a combo (x2 baskets count the step twice, a slow basket halves the lanes' speed
// for 5 s), a clean goal and a ball's second and later baskets pay bonuses, and a drop into a miss
// basket breaks a running combo. A new ball is ready about a second after each throw.
//
// The layer is scaled 30 times: its children are placed in metres (1 m = 30 px) and scaled 1/30.
// Box2D steps the balls and the rims at a fixed 1/60 s a frame; lanes move by the row's metres per
// frame. The board and the lanes live in BKGameLayer.cpp, the throw, the goals and the clearing
// in BKGameLayerPlay.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/basket/BKPatternMaker.h"
#include "Classes/games/basket/BKUserData.h"
#include "Classes/games/pattern/cPatternGameLayer.h"

#include <vector>

class BKBasket;
class BKContactListener;
class BKPlayer;
class b2Body;
class b2World;
class cScoreFont;

enum eBK_GAME_STATE {
    BK_GAME_STATE_READY = 0,
    BK_GAME_STATE_GO,
    BK_GAME_STATE_START,
    BK_GAME_STATE_PLAY,
    BK_GAME_STATE_OVER
};

class BKGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 32;
    static constexpr int kGameItem = 48;
    static constexpr int kLines = 3;
    static constexpr int kSlots = 4;
    static constexpr int kSoundCount = 26;
    static constexpr float kPtm = 30;
    static constexpr float kSlowTime = 5;
    static constexpr float kRingSoundLock = 0.2f;
    static constexpr float kShotReady = 0.8f;
    static constexpr float kPitch = 6.9f;
    enum {
        kSndSecondBasket = 16, kSndThirdBasket, kSndClean, kSndGood, kSndShot, kSndBounceMiss, kSndBounce,
        kSndSlow, kSndBonus, kSndHint
    };
    // A ball in flight: its body, its record and its node, kept together.
    struct sBall {
        b2Body* body = nullptr;
        BK_UserData* data = nullptr;   // owned by m_userDataList
        sCCBINode node;
    };

    BKGameLayer();
    ~BKGameLayer() override;

    // --- the board and the lanes ---
    void ResetStage();
    void UpdateTimer(float dt) override;
    void MoveButton();
    void ButtonMove(int slot, int line, int way, const eng::Point& pos);
    static float lineY(int line) { return 20.0f - 5.0f * static_cast<float>(line); }
    static int lineWay(int line) { return line == 1 ? 0 : 1; }
    static eng::Point startPos(int slot, int line);
    void draw() override {}

    // --- the throw ---
    bool CheckTouch(const eng::Point& target) override;
    // The throw's target for a touch in screen pixels: x as touched, 50 px above the lane picked
    // by the touch's height.
    static eng::Point targetOf(const eng::Point& touch);
    void MakeFallingBall();
    void MakeNewBall();
    void UpdateShot(float dt);
    void UpdateBallDestroy(float dt);

    // --- goals ---
    void UpdateEffSound(float dt);
    void UpdateRingHit(float dt);
    void UpdateBallGoalCheck(float dt);
    void UpdateSlow(float dt);
    int CheckGoalType(const eng::Point& ballPos, int ballIndex, int goalCount);
    void Correct(int slot, int line, int ballIndex, int goalCount);
    void PlayGoalAni(int line, int slot);
    void Miss();
    void AddCombo(int slot, int line) { cPatternGameLayer::AddCombo(hitOn(slot, line)); }
    // The balls gone before the time offer: no body, node or record is left.
    void ClearBalls();
    void onShowTimePopup() override { ClearBalls(); }

    // Names, when the host asks (BKGameLayerHostAim.cpp; the round never does), the back halves
    // a throw straight down the centre line would meet now, while a ball is ready ("bk_open"),
    // for a scripted player; the others are "bk_basket", the front halves "bk_basket_front" and
    // the balls in flight "bk_ball".
    bool aimForHost();

    // --- state, for the tests ---
    BKPatternMaker& patterns() { return m_patternMaker; }
    const BKPattern* getCurPattern() const { return m_curPattern; }
    void setCurPattern(const BKPattern* p) { m_curPattern = p; }
    int getLinePos(int line) const { return m_linePos[line]; }
    void setLinePos(int line, int pos) { m_linePos[line] = pos; }
    BKBasket* basket(int line, int slot) const { return m_baskets[line][slot]; }
    BKBasket* basketFront(int line, int slot) const { return m_basketFronts[line][slot]; }
    const sCCBINode& goalEffect(int line, int slot) const { return m_goalEffects[line][slot]; }
    const sCCBINode& comboEffect(int line, int slot) const { return m_comboEffects[line][slot]; }
    cScoreFont* scoreFont(int line, int slot) const { return m_scoreFonts[line][slot]; }
    BKPlayer* player() const { return m_player; }
    const sCCBINode& handBall() const { return m_handBall; }
    const sCCBINode& nextBall() const { return m_nextBall; }
    b2World* world() const { return m_world; }
    BKContactListener* contactListener() const { return m_contactListener; }
    const std::vector<sBall>& balls() const { return m_ballNodes; }
    const std::vector<BK_UserData*>& ballRecords() const { return m_userDataList; }
    b2Body* lastBall() const { return m_ballBody; }
    int getBallCount() const { return m_ballCount; }
    bool isShot() const { return m_isShot; }
    bool isSlow() const { return m_isSlow; }
    float getSlowTime() const { return m_slowTime; }
    bool isRingSound() const { return m_isRingSound; }
    bool isSmallBall() const { return m_isSmallBall; }
    const eng::Point& targetPos() const { return m_targetPos; }
    void setShieldCount(int n) { m_shieldCount = n; }
    void setCombo(int n) { m_combo = n; }
    // A ball body at a point with a speed, as the throw makes one (tests drive goals with it).
    b2Body* MakeBall(const eng::Point& at, const eng::Point& velocity);
    const char* getClassName() const override { return "BKGameLayer"; }

    // Makes the goal and combo effects and score pop-ups of up to count more baskets.
    void buildEffects(int count);
    bool effectsBuilt() const { return m_effectsBuilt >= kLines * kSlots; }
    static constexpr int kEffectsPerFrame = 2;

protected:
    void buildStage() override;
    bool touchGateOpen() const override { return !m_isShot; }
    eng::Point touchPoint(const eng::Point& location) const override { return targetOf(location); }
    bool canPlay() const override { return m_patternMaker.isValid(); }
    void useGameItem() override;
    void placeSigns() override;
    void onReadyState() override;
    void extendBefore() override { MakeNewBall(); }
    void extendAfter() override;
    int hitPoints(const sPatternHit& hit) const override;
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    void onComboBreakFirst() override { m_firstHit = true; }
    void onFeverStateAfter(int level) override;

private:
    void buildSlotEffects(int line, int slot);
    void buildEffectsStep(float dt);
    static sPatternHit hitOn(int slot, int line) {
        sPatternHit h;
        h.slot = slot;
        h.line = line;
        return h;
    }
    BKBasket* loadBasket(const char* file);
    void loadEffect(sCCBINode& node, const char* file, int z, bool cached);
    void loadBall(sCCBINode& node, int z);
    // The kind at the line's reading position, which then moves on (wrapping).
    int nextKind(int line);
    void showKind(int line, int slot, int kind);
    float lineSpeed(int line) const;
    float restScale() const;
    float flightScale() const;
    void setBallPicture(eng::Node* ball);
    void removeBall(size_t i);

    b2World* m_world = nullptr;                        // owned
    BKContactListener* m_contactListener = nullptr;    // owned
    BKPatternMaker m_patternMaker;
    const BKPattern* m_curPattern = nullptr;
    int m_linePos[kLines] = {0, 0, 0};

    sCCBINode m_bgNode;
    BKBasket* m_baskets[kLines][kSlots] = {};
    BKBasket* m_basketFronts[kLines][kSlots] = {};
    sCCBINode m_goalEffects[kLines][kSlots];
    sCCBINode m_comboEffects[kLines][kSlots];
    cScoreFont* m_scoreFonts[kLines][kSlots] = {};
    sCCBINode m_handBall;
    sCCBINode m_nextBall;
    BKPlayer* m_player = nullptr;
    bool m_built = false;
    int m_effectsBuilt = 0;   // baskets whose goal, combo and pop-up are made, line by line

    bool m_isShot = false;
    float m_shotTime = 0;
    eng::Point m_targetPos;
    b2Body* m_ballBody = nullptr;
    int m_ballCount = 0;
    std::vector<BK_UserData*> m_userDataList;   // owned
    std::vector<sBall> m_ballNodes;
    bool m_isSlow = false;
    float m_slowTime = 0;
    bool m_isRingSound = false;
    float m_ringSoundTime = 0;
    bool m_isSmallBall = false;
};
