#pragma once
// One object of the lane flyer's course (obstacle, big obstacle, bonus, alpha bonus, superpower
// item, or an invisible marker). It keeps its art nodes for all its lives in the pool and
// attaches the one its type shows; on contact it tells the world what the contact means. Each
// art node is built the first time the object needs it (a few microseconds from the cached
// file), so the 70 objects made before a round cost little on entry; every node shares the
// object's one position, except a rushing big obstacle's.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class FLYGameMain;

class FLYGamePlatform : public eng::Layer {
public:
    enum eType : int {
        kEmpty = 0,
        kBigObstacle = 1,
        kWarning = 2,
        kObstacle = 3,
        kBonus = 4,
        kSuperPower = 5,
        kAlphaBonus = 6,
        kStartTrigger = 7,
    };

    static FLYGamePlatform* create();
    ~FLYGamePlatform() override;
    bool init() override;

    void Create(int lane, int y, int type, bool isSuperBonus);
    void Destroy();
    float GetX() const;
    float GetY() const;
    int GetXLayer() const { return m_lane; }
    int GetItemType() const { return m_type; }
    FLYGameMain* GetGameMain() const;
    void Collision();
    void SpeedUp(float step);
    void ChangeSuperPower();

    int getVariant() const { return m_variant; }
    bool isHit() const { return m_isHit; }
    bool isRushing() const { return m_isRushing; }
    bool isSuperBonus() const { return m_isSuperBonus; }
    // Null until the object first showed that part.
    eng::Node* getObstacleNode() const { return m_nodes[kPartObstacle]; }
    eng::Node* getBigNode() const { return m_nodes[kPartBig]; }
    eng::Node* getBonusNode() const { return m_nodes[kPartBonus]; }
    eng::Node* getSuperNode() const { return m_nodes[kPartSuper]; }
    const char* getClassName() const override { return "FLYGamePlatform"; }

    // The x of a lane's centre (lanes 0 to 4 over the window's width).
    static int laneX(int lane);

private:
    enum ePart : int { kPartObstacle, kPartBig, kPartBonus, kPartSuper, kParts };
    // The part's node, built on first use and placed at the object's position.
    eng::Node* part(int which);
    void attach(int which);
    void detach(int which);
    static void run(eng::CCBAnimationManager* anim, const char* name);

    eng::Node* m_nodes[kParts] = {nullptr, nullptr, nullptr, nullptr};   // each retained once built
    eng::CCBAnimationManager* m_anims[kParts] = {nullptr, nullptr, nullptr, nullptr};   // each retained
    eng::Point m_at;      // the shared position
    float m_bigY = 0;     // the big obstacle's height, which its rush lowers
    int m_lane = 0;
    int m_type = kEmpty;
    int m_variant = 1;
    int m_lastVariant = 0;
    bool m_isHit = false;
    bool m_isRushing = false;
    bool m_isSuperBonus = false;
};
