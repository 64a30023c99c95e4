#pragma once
// One object of the lane flyer's course (obstacle, big obstacle, bonus, alpha bonus, superpower
// item, or an invisible marker). It keeps the four art nodes for all its lives in the pool and
// attaches the one its type shows; on contact it tells the world what the contact means.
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
    eng::Node* getObstacleNode() const { return m_obstacleNode; }
    eng::Node* getBigNode() const { return m_bigNode; }
    eng::Node* getBonusNode() const { return m_bonusNode; }
    eng::Node* getSuperNode() const { return m_superNode; }
    const char* getClassName() const override { return "FLYGamePlatform"; }

    // The x of a lane's centre (lanes 0 to 4 over the window's width).
    static int laneX(int lane);

private:
    void attach(eng::Node* node);
    static void run(eng::CCBAnimationManager* anim, const char* name);

    eng::Node* m_obstacleNode = nullptr;   // each retained
    eng::Node* m_bigNode = nullptr;
    eng::Node* m_bonusNode = nullptr;
    eng::Node* m_superNode = nullptr;
    eng::CCBAnimationManager* m_obstacleAnim = nullptr;   // each retained
    eng::CCBAnimationManager* m_bigAnim = nullptr;
    eng::CCBAnimationManager* m_bonusAnim = nullptr;
    eng::CCBAnimationManager* m_superAnim = nullptr;
    int m_lane = 0;
    int m_type = kEmpty;
    int m_variant = 1;
    int m_lastVariant = 0;
    bool m_isHit = false;
    bool m_isRushing = false;
    bool m_isSuperBonus = false;
};
