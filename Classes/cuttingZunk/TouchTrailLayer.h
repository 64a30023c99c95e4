#pragma once
// The layer of the cutting game that takes the player's fingers: a blade trail per touch, the
// swipe record of each touch id (where it began or last cut a big bubble, where it is now), the
// round's drag count, the tutorial pages a touch closes, and every point inside the play area
// handed to the game layer's hit test. Only one finger at a time is played: a touch set that
// holds several ids is not handled.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <map>

class CCBlade;
class CUTGameLayer;

class TouchTrailLayer : public eng::Layer {
public:
    struct sSwipe {
        float startTime = 0;
        float movedTime = 0;
        eng::Point start;
        eng::Point moved;
    };
    static constexpr int kBigBubbleCut = 7;

    static TouchTrailLayer* create();
    ~TouchTrailLayer() override;
    bool init() override;

    void ccTouchesBegan(eng::TouchSet* touches, eng::Event* event) override;
    void ccTouchesMoved(eng::TouchSet* touches, eng::Event* event) override;
    void ccTouchesEnded(eng::TouchSet* touches, eng::Event* event) override;
    // A cancelled touch ends like a lifted one, so its trail drains away.
    void ccTouchesCancelled(eng::TouchSet* touches, eng::Event* event) override;

    int GetDragCnt() const { return m_dragCount; }
    int GetTouchState() const { return m_touchState; }
    bool SetTouchStrTime(float time, int id, const eng::Point& p, int kind);
    bool SetTouchMovedTime(float time, int id, const eng::Point& p);
    eng::Point GetTouchStrDis(int id) const;
    eng::Point GetTouchMovedDis(int id) const;

    static bool inPlayArea(const eng::Point& p) { return p.x >= 42 && p.x <= 430 && p.y >= 104 && p.y <= 635; }
    size_t getBladeCount() const { return m_blades.size(); }
    CCBlade* getBlade(int id) const;
    const char* getClassName() const override { return "TouchTrailLayer"; }

private:
    TouchTrailLayer() = default;
    CUTGameLayer* game() const;
    // The id every touch of the set must carry to be played, or -1 for an empty set.
    static int lastId(const eng::TouchSet* touches);
    bool tutorialOpen() const;

    std::map<int, CCBlade*> m_blades;   // by touch id; each retained
    std::map<int, sSwipe> m_swipes;
    int m_touchState = 0;
    float m_firstTouchTime = 0;
    int m_dragCount = 0;
    int m_lastTouchId = 0;
};
