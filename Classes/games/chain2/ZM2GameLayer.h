#pragma once
// The second path-chain shooter (game type 31): a chain of cat bubbles in four colours creeps
// along one of four paths; the shooter aims by a drag (a dotted guide follows the finger) and
// fires the loaded bubble on release. A shot that touches the chain is inserted; a run of
// "explode_min" touching bubbles of one colour bursts; the gap closes again, and when the two
// bubbles that meet have one colour the run through the joint bursts too (a chain reaction with
// the bind bonus). Every burst is one scoring act of the board-game shell's combo fever; each
// fever level puts a special bubble into the chain, speeds the chain up and brings obstacles up
// for a while. The chain never ends the round: at the path's end it is pulled back and the combo
// is lost. The clock alone ends the round.
//
// The layer runs its frame from the engine's per-frame update, scheduled by "ready" already, so
// the first chain rushes in under the banners; touches count only from "go".
//
// Files: ZM2GameLayer.cpp (set-up, round flow, data, aiming and shooting, scoring, obstacle
// waves), ZM2GameLayerChain.cpp (the chain: advance, fast forward, joins, insertion, specials,
// matching, bursts, refill, help rules).
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/boardshell/cBoardGameLayer.h"
#include "Classes/games/chain2/ZM2BubbleMgr.h"
#include "Classes/games/chain2/ZM2MapMgr.h"
#include "Classes/games/chain2/ZM2PatternMgr.h"

#include <vector>

namespace eng {
class LabelBMFont;
}

class ZM2Bubble;
class ZM2Guide;
class ZM2Obstacle;
class ZM2Player;

class ZM2GameLayer : public cBoardGameLayer {
public:
    static constexpr int kGameType = 31;
    static constexpr int kGameItemEffect = 25;
    static constexpr int kObstacles = 6;
    static constexpr int kNoBulletType = 10;
    static constexpr float kPitch = 42.0f;
    static constexpr float kHitRadius = 42.0f;
    static constexpr float kSpecialHitRadius = 63.0f;
    static constexpr float kObstacleHitRadius = 42.0f;
    static constexpr float kStackStep = 10.0f;
    static constexpr float kRollBackStep = 10.0f;
    static constexpr float kFastStep = 20.0f;
    static constexpr float kJoinRecoil = -20.0f;
    static constexpr float kWarningShare = 0.8f;
    static constexpr float kFinishPullBack = -1800.0f;
    static constexpr float kReturnPullBack = -1000.0f;
    static constexpr float kRefillRear = -200.0f;
    static constexpr float kLongFrame = 0.2f;
    // Children's depths.
    enum : int { kZBackground = 0, kZGuide = 1, kZPlayer = 2, kZBubble = 3, kZObstacle = 4, kZPaint = 5, kZBursting = 6, kZTop = 7 };
    enum Sound : int {
        kSndEndWarning = 0, kSndRollBack, kSndBomb, kSndPaint, kSndObstacleWave, kSndJoin, kSndUnused6, kSndRush,
        kSndObstacleHit, kSndRainbow, kSndShot, kSndMiss, kSndUnused12, kSndBurst, kSndFeverBurst0, kSndFeverBurst1,
        kSndFeverBurst2, kSndReady, kSndGo, kSndGameOver, kSndLastCount, kSoundCount
    };

    struct sOBSTACLE_GROUP {
        std::vector<int> member;
        int fever = 0;
        bool used = false;
    };
    struct sNEWBIE {
        int time = 0;
        int score = 0;
        int bonus = 0;
        bool done = false;
    };
    typedef std::vector<ZM2Bubble*> BubbleList;

    // The path chosen for the round (0..3).
    static int MapIndex;

    static ZM2GameLayer* create();
    // Whether the bytes are a data file a round can be played by: a JSON object with a path of
    // two points or more for each of the four path indices, a pattern of bubble types at some
    // level, a flight speed above 0 and a smallest burst of 1 or more.
    static bool isUsableScript(const unsigned char* bytes, size_t size);
    ZM2GameLayer();
    ~ZM2GameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    const char* getClassName() const override { return "ZM2GameLayer"; }

    // Names, when the host asks (ZM2GameLayerHostAim.cpp; the round never does), the bubbles
    // worth shooting for a scripted player and the scene dump: the shown chain bubbles of the
    // loaded bubble's colour "zm2_target", the others "zm2_bubble", and a bubble off the chain
    // (one playing its burst, the bullet) never "zm2_target"; the shooter's turning node
    // "zm2_pivot".
    bool aimForHost();

    // --- the round (ZM2GameLayer.cpp) ---
    void onStartReady() override;
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void ready() override;
    void start() override;
    void Update(float dt) override;
    void resetFever() override;
    void resetStage();
    void setGameStateReady(float dt);
    void setGameOver(unsigned int score);
    void createBase();
    // One hidden paint burst a call, for the fill behind the banners; false once all four are built.
    bool buildNextPaint();
    // Builds the burst of colour index 0-3 unless the fill behind the banners already made it.
    void buildPaint(int colourIndex);
    void destroyBase();
    void createCache();
    void destroyCache();
    void setMapData(const Json::Value& map);
    void processTouch(eng::Touch* touch) override;
    void processTouch(eng::Touch* touch, int phase);
    // The aim steps of a touch at a point of the scene (phase 1 began, 2 moved, 3 ended).
    void processPoint(const eng::Point& at, int phase);
    void shootBullet(const eng::Point& direction);
    void frameBullet(float dt);
    void reloadBullet();
    int getBulletType();
    void refreshBulletType();
    eng::Point getBulletPositionByRecent() const;
    bool isShooting() const;
    void checkCollision();
    void calcScore(const BubbleList& list);
    void frameObstacle(float dt);
    void appearObstacle();
    void hideObstacle();

    // --- the chain (ZM2GameLayerChain.cpp) ---
    void frameBubble(float dt);
    void setFastForward(float d);
    void frameFastForward();
    void checkBind();
    void checkExplode();
    void frameDetonate();
    void checkRebuild();
    void buildLine(bool rush, int count);
    void checkNewbie();
    void checkCollision_Obstacle();
    void checkCollision_Item();
    void checkCollision_Bubble();
    void checkCollision_Out();
    void explodeNear(ZM2Bubble* center, int count);
    void explodeMostType();
    void explodeType(int colour);
    void paintNear(ZM2Bubble* paint, int count, int colour);
    void addBubble(int type);
    ZM2Bubble* changeBubble(ZM2Bubble* old, int type);
    void changeLastBubble(int count, int type);
    ZM2Bubble* getNewBubble(int type);
    void destroyBubble(ZM2Bubble* bubble);
    void removeBubbleFromList(ZM2Bubble* bubble);
    void pushBubbleToMgr();
    static void bindBubble(ZM2Bubble* p, ZM2Bubble* q);
    static void bindBubbleUnbind(ZM2Bubble* p, ZM2Bubble* q);
    static void bindBubbleIfbind(ZM2Bubble* p, ZM2Bubble* q);
    static void pushPrev(ZM2Bubble* hit, ZM2Bubble* b);
    static void pushNext(ZM2Bubble* hit, ZM2Bubble* b);
    static void searchTypeBindPrev(BubbleList& list, ZM2Bubble* b);
    static void searchTypeBindNext(BubbleList& list, ZM2Bubble* b);
    void placeOnPath(ZM2Bubble* b) const;
    // The colours of the shown colour bubbles of the chain.
    std::vector<int> shownColours() const;

    // --- state, for the tests ---
    const BubbleList& getChain() const { return m_chainList; }
    const BubbleList& getSpecials() const { return m_specialList; }
    const BubbleList& getDetonateList() const { return m_detonateList; }
    const BubbleList& getBursting() const { return m_bursting; }
    BubbleList& chain() { return m_chainList; }
    BubbleList& specials() { return m_specialList; }
    ZM2Bubble* getBullet() const { return m_bullet; }
    const eng::Point& getBulletDirection() const { return m_bulletDirection; }
    ZM2Guide* getGuide() const { return m_guide; }
    ZM2Player* getPlayer() const { return m_player; }
    ZM2Obstacle* getObstacle(int i) const { return i >= 0 && i < kObstacles ? m_obstacles[i] : nullptr; }
    ZM2MapMgr& map() { return m_mapMgr; }
    ZM2PatternMgr& patterns() { return m_patternMgr; }
    ZM2BubbleMgr& pool() { return m_bubbleMgr; }
    std::vector<sOBSTACLE_GROUP>& obstacleGroups(int level) { return m_obstacleGroups[level < 0 ? 0 : level > 2 ? 2 : level]; }
    std::vector<sNEWBIE>& newbieRules() { return m_newbieRules; }
    const std::vector<float>& getObstacleTimers() const { return m_obstacleTimers; }
    eng::Node* getFeverBackground() const { return m_feverBackground; }
    eng::Node* getBonusScore() const { return m_bonusScore.node; }
    eng::LabelBMFont* getBonusLabel() const { return m_bonusLabel; }
    eng::Node* getPaintEffect(int colour) const { return colour >= 1 && colour <= 4 ? m_paintEffect[colour - 1].node : nullptr; }
    int getLevel() const { return m_level; }
    float getBulletSpeed() const { return m_bulletSpeed; }
    int getExplodeMin() const { return m_explodeMin; }
    int getBindScore() const { return m_bindScore; }
    const int* getSpeedNoItem() const { return m_speedNoItem; }
    const int* getSpeedUseItem() const { return m_speedUseItem; }
    int getRegenMin() const { return m_regenMin; }
    int getRegenMax() const { return m_regenMax; }
    int getStartLength() const { return m_startLength; }
    int getBuildDelay() const { return m_buildDelay; }
    bool hasGameItem() const { return m_hasGameItem; }
    bool isFastForward() const { return m_isFastForward; }
    float getFastForwardLeft() const { return m_fastForwardLeft; }
    bool isEndWarningArmed() const { return m_isEndWarningArmed; }
    int getNextBulletType() const { return m_nextBulletType; }
    // Test seams.
    void setTuning(int explodeMin, float bulletSpeed, int bindScore) {
        m_explodeMin = explodeMin, m_bulletSpeed = bulletSpeed, m_bindScore = bindScore;
    }
    void setSpeeds(const int noItem[4]) {
        for (int i = 0; i < 4; ++i) m_speedNoItem[i] = noItem[i];
    }
    void setRegen(int regenMin, int regenMax) { m_regenMin = regenMin, m_regenMax = regenMax; }
    void setBuildDelay(int frames) { m_buildDelay = frames; }
    void setLevel(int level) { m_level = level; }
    void setShields(int shields) { m_shieldCount = shields; }
    void setStartBonus(int bonus) { m_startBonus = bonus; }
    void setNextBulletType(int type) { m_nextBulletType = type; }
    void setBullet(ZM2Bubble* b) { m_bullet = b; }
    void setBulletDirection(const eng::Point& d) { m_bulletDirection = d; }
    void setScoreUnit(unsigned u) { m_scoreUnit = u; }
    void setScore(unsigned s) { m_score = s; }
    void setComboCount(int c) { m_comboCount = c; }
    void setFeverStateForTest(int s) { m_feverState = s; }
    void setFeverTable(const int mag[4], const int time[4], const int combo[4], int unitStep, int scoreStart);

protected:
    void loadGameKeys(const Json::Value& root) override;
    void loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) override;
    void onFeverLevelChanged(int level) override;

private:
    void shuffleObstacleGroups();
    void replaceBubble(ZM2Bubble* old, ZM2Bubble* fresh);

    bool m_hasGameItem = false;
    int m_bindScore = 0;
    int m_level = 0;
    float m_bulletSpeed = 0;
    int m_explodeMin = 0;
    int m_speedNoItem[4] = {0, 0, 0, 0};
    int m_speedUseItem[4] = {0, 0, 0, 0};
    int m_regenMin = 11;
    int m_regenMax = 25;
    int m_startLength = 20;
    int m_buildDelay = 60;
    sCCBINode m_background;   // nodes: children; managers: one reference until the exit
    sCCBINode m_bonusScore;
    sCCBINode m_paintEffect[4];   // built behind the banners, or at the first paint of a colour
    bool m_paintFailed[4] = {false, false, false, false};
    int m_paintsBuilt = 0;
    eng::Node* m_feverBackground = nullptr;
    eng::LabelBMFont* m_bonusLabel = nullptr;
    bool m_isFastForward = false;
    bool m_isEndWarningArmed = true;
    float m_fastForwardLeft = 0;
    int m_nextBulletType = kNoBulletType;
    eng::Point m_bulletDirection;
    ZM2Guide* m_guide = nullptr;     // a child
    ZM2Bubble* m_bullet = nullptr;   // a child while loaded or flying
    ZM2Player* m_player = nullptr;   // a child
    ZM2MapMgr m_mapMgr;
    ZM2BubbleMgr m_bubbleMgr;
    ZM2PatternMgr m_patternMgr;
    ZM2Obstacle* m_obstacles[kObstacles] = {};   // children, retained
    BubbleList m_specialList;
    BubbleList m_chainList;
    BubbleList m_detonateList;
    BubbleList m_bursting;   // off the chain, showing their burst until they go back to the pool
    std::vector<sOBSTACLE_GROUP> m_obstacleGroups[3];
    std::vector<sNEWBIE> m_newbieRules;
    std::vector<float> m_obstacleTimers;
    bool m_built = false;
};
