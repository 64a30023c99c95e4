#pragma once
// The path-chain shooter's play (game type 12): the line of bubbles rolling along the path,
// the stretches fed in at its entry, the character's bullet, and what hits, matches, gaps,
// specials, fever, obstacles and misses do. The shell ZMGameLayer feeds it the frame tick
// and the touches; it carries the round clock as its second base.
//
// The line is kept in a vector from its front (the tail, smallest distance) to its back (the
// head); each bubble also links to its neighbours (next toward the head) and, while the two
// touch, binds to them. Only the group bound to the front is pushed by the chain speed; the
// rest moves by the pushes play stores in its bubbles and pays out a frame at a time (the room
// made for a bubble shot into the line, a recoil), by gaps closing and by the fast-forward. A
// frame walks the line a few times and allocates nothing once the pool is warm.
//
// Sections of the sources: ZMGameMain.cpp holds set-up, the frame, the line and the bullet;
// ZMGameMainRules.cpp hits, matches, gaps, scoring, fever, obstacles and the clock.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/chain/ZMBubbleMgr.h"
#include "games/chain/ZMPatternMgr.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class CCBAnimationManager;
class Touch;
class Event;
} // namespace eng

class ZMBubble;
class ZMGameLayer;
class ZMMap;
class ZMObstacle;
class ZMPlayer;

class ZMGameMain : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 12;
    static constexpr int kGameItemEffect = 25;
    static constexpr float kSpacing = 42.0f;
    static constexpr float kHitRadius = 42.0f;
    static constexpr float kSpecialHitRadius = 63.0f;
    static constexpr float kBulletSpeed = 1200.0f;
    static constexpr float kBulletDrop = 35.0f;
    static constexpr float kStackSlide = 10.0f;
    static constexpr float kFastStep = 20.0f;
    static constexpr float kFinishRewind = -1800.0f;
    static constexpr float kGapPull = 10.0f;
    static constexpr float kRecoil = -20.0f;
    static constexpr int kObstacles = 6;
    static constexpr int kZunkCap = 30;
    static constexpr int kPointsCap = 3000;
    static constexpr float kLeafTop = 628.0f;

    // The chain speeds of the script, in points per second: normal, fever modes 0 to 2.
    struct Speeds {
        float noItem[4] = {0, 0, 0, 0};
        float useItem[4] = {0, 0, 0, 0};
        bool keepSpeed = false;
    };

    static ZMGameMain* create();
    ZMGameMain();
    ~ZMGameMain() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}

    // --- cGameTimer ---
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onStartReady() override;

    // --- the shell ---
    void start() { m_running = true; }
    void setPlayer(ZMPlayer* player) { m_player = player; }
    void setGameLayer(ZMGameLayer* layer) { m_shell = layer; }
    void setMap(ZMMap* map) { m_map = map; }
    void setBGAni(eng::CCBAnimationManager* manager) { m_bgManager = manager; }
    void FrameMove(float dt);

    // --- the character ---
    void setBulletPositionByAngle(float angle);
    bool canShootBullet() const { return !m_fastForward && isBulletLoaded(); }
    void shootBullet(const eng::Point& direction);
    void playEffect(int id, int flag);
    int getFeverModeByFeverCount() const;

    // --- the line ---
    ZMBubble* getNewBubble(int type);
    void destroyBubble(ZMBubble* bubble);
    void removeBubbleFromList(ZMBubble* bubble);
    void createCache();
    void pushBubbleToMgr();
    void destroyCache();
    static void bindBubble(ZMBubble* a, ZMBubble* b);
    static void bindBubbleIfbind(ZMBubble* a, ZMBubble* b);
    static void bindBubbleUnbind(ZMBubble* a, ZMBubble* b);
    static void pushPrev(ZMBubble* hit, ZMBubble* added);
    static void pushNext(ZMBubble* hit, ZMBubble* added);
    void buildLine(int unused, bool fastForward, int count);
    void rebuildLine();
    void addBubble(int type);
    void updateBubble(float dt);
    void setFastForward(float amount);
    bool getFastForward() const { return m_fastForward; }
    float getFastForwardRemaining() const { return m_fastRemaining; }
    void frameFastForward();
    float getChainSpeed() const;
    // Puts the bubble at the end of the line's front or after a given bubble (tests lay lines).
    void insertFront(ZMBubble* bubble);
    void insertBefore(ZMBubble* at, ZMBubble* bubble);
    void insertAfter(ZMBubble* at, ZMBubble* bubble);
    void placeOnPath(ZMBubble* bubble) const;

    // --- the bullet ---
    eng::Point getBulletPositionByAngle(float angle) const;
    eng::Point getBulletPositionByRecent() const { return getBulletPositionByAngle(m_recentAngle); }
    bool isBulletLoaded() const { return m_loaded; }
    void loadedBullet() { m_loaded = true; }
    int getBulletType();
    void readyBullet();
    void refreshBulletType();
    void updateBullet(float dt);
    void insertBullet(ZMBubble* hit);

    // --- the rules ---
    void checkCollision();
    void checkExplode();
    void checkBind();
    void frameDetonate();
    void explodeNear(ZMBubble* bubble, int count);
    void explodeType(int colour);
    void paintNear(ZMBubble* centre, int count, int colour);
    void searchTypeBindPrev(std::vector<ZMBubble*>& group, ZMBubble* bubble) const;
    void searchTypeBindNext(std::vector<ZMBubble*>& group, ZMBubble* bubble) const;
    float getFeverModePercent() const;
    int getMagPoint() const;
    void resetFever();
    void resetCombo();
    void setPlayerAni(int n);
    void initObstacle();
    void frameAppear(float dt);
    void AppearObstacle();
    void HideObstacle();
    // The colour the rainbow bomb takes: the most frequent among shown bubbles (ties low).
    int rainbowColour() const;

    // Names, when the host asks (ZMGameMainHostAim.cpp; the round never does), the bubbles
    // worth shooting for a scripted player and the scene dump: the shown line bubbles of the
    // held bullet's colour "zm_target", the other line bubbles "zm_bubble", and a bubble off
    // the line (one playing its burst, the bullet) never "zm_target". A round that stands still
    // (over, or extended and waiting) keeps the names the last ask gave. The character's pivot
    // is named "zm_pivot".
    bool aimForHost();

    // --- state, for the tests ---
    const std::vector<ZMBubble*>& getLine() const { return m_line; }
    const std::vector<ZMBubble*>& getSpecials() const { return m_specials; }
    const std::vector<ZMBubble*>& getDetonations() const { return m_detonations; }
    ZMBubble* getBullet() const { return m_bullet; }
    bool isInFlight() const { return m_inFlight; }
    const eng::Point& getBulletDirection() const { return m_direction; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getZunkCount() const { return m_zunkCount; }
    void setZunkCount(int count) { m_zunkCount = count; }
    int getScore() const { return m_score; }
    int getFeverCount() const { return m_feverCount; }
    void setFeverCount(int count) { m_feverCount = count; }
    int getFeverMode() const { return m_feverMode; }
    float getFeverTime() const { return m_feverTime; }
    int getShields() const { return m_shields; }
    void setShields(int shields) { m_shields = shields; }
    bool isGameItem() const { return m_gameItem; }
    bool isRunning() const { return m_running; }
    bool isOver() const { return m_over; }
    int getPendingColour() const { return m_pendingColour; }
    void setPendingColour(int colour) { m_pendingColour = colour; }
    float getRecentAngle() const { return m_recentAngle; }
    float getFinishDistance() const { return m_finish; }
    void setFinishDistance(float d) { m_finish = d; }
    const Speeds& getSpeeds() const { return m_speeds; }
    void setSpeeds(const Speeds& speeds) { m_speeds = speeds; }
    const ZMPatternMgr& getPatterns() const { return m_patterns; }
    const ZMBubbleMgr& getPool() const { return m_pool; }
    ZMObstacle* getObstacle(int i) const { return (i >= 0 && i < kObstacles) ? m_obstacles[i] : nullptr; }
    const std::vector<ZMObstacle*>& getObstacleOrder() const { return m_obstacleOrder; }
    const std::vector<float>& getObstacleTimers() const { return m_obstacleTimers; }
    eng::Node* getPaintEffect(int colour) const;
    eng::Node* getLeafEffect() const { return m_leaf.node; }
    ZMMap* getMap() const { return m_map; }
    ZMPlayer* getPlayer() const { return m_player; }
    // Where the obstacle of index i stands (the table place, 54 lower).
    static eng::Point obstaclePosition(int i);
    // The 20 effects by index, as the sound facade preloads them.
    static const char* const* soundTable();
    const char* getClassName() const override { return "ZMGameMain"; }

private:
    void LoadScript();
    void readyforgameOnce(float dt);
    void loadEffect(const char* file, sCCBINode& out);
    void replaceBubble(ZMBubble* old, ZMBubble* fresh);
    eng::Point pathPosition(float distance) const;
    void removeFromLine(ZMBubble* bubble);
    void endShot();
    static void releaseManager(sCCBINode& ccb);

    ZMBubble* m_bullet = nullptr;
    std::vector<ZMBubble*> m_line;
    std::vector<ZMBubble*> m_detonations;
    eng::Point m_direction;
    int m_level = 0;
    int m_zunkCount = 0;
    int m_startZunk = 0;
    int m_score = 0;
    int m_feverCount = 0;
    int m_feverMode = -1;
    float m_feverTime = 0;
    int m_shields = 0;
    bool m_gameItem = false;
    bool m_loaded = false;
    bool m_running = false;
    bool m_over = false;
    bool m_inFlight = false;
    bool m_fastForward = false;
    float m_fastRemaining = 0;
    float m_finish = 0;
    ZMPlayer* m_player = nullptr;
    ZMGameLayer* m_shell = nullptr;
    ZMMap* m_map = nullptr;
    ZMPatternMgr m_patterns;
    ZMBubbleMgr m_pool;
    std::vector<ZMBubble*> m_specials;
    ZMObstacle* m_obstacles[kObstacles] = {};   // children, in table order
    std::vector<ZMObstacle*> m_obstacleOrder;   // the order shots and waves walk them
    std::vector<float> m_obstacleTimers;
    int m_pendingColour = 0;
    float m_recentAngle = 0;
    sCCBINode m_paint[4];
    eng::CCBAnimationManager* m_bgManager = nullptr;   // not owned
    sCCBINode m_leaf;
    Speeds m_speeds;
    std::vector<ZMBubble*> m_group;   // the match search's scratch list
};
