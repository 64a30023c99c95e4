#pragma once
// One item on one floor of one lane: an empty sausage (a spring), a sausage with a cat, or a
// balloon. Its static box sits at the lane centre (only the picture is jittered); the world's
// contact listener lets the character land on it from above and pass through it from below.
// Platforms are pooled by the manager: built once, then placed, used and put away again.
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

namespace eng {
class CCBAnimationManager;
class Sprite;
} // namespace eng

class JPGameMain;
class JPGamePlayer;

class JPGamePlatform : public eng::Layer {
public:
    enum { kSausage = 1, kCatSausage = 2, kBalloon = 3 };
    static constexpr int kCatColors = 3;
    static constexpr float kPtm = 64.0f;

    // Builds the pictures of a platform whose cats are of the given colour; a platform placed
    // later with another colour builds that colour's cat then.
    static JPGamePlatform* create(int catColor);
    ~JPGamePlatform() override;
    bool init() override;
    void CreateCat(int color);
    void CreateCatEscape(int color);
    void CreateBursts();
    // The pictures a placed platform does not show until landed on or rescued, and the cats of
    // the colours the fever changes to; false when there was nothing left to build.
    bool CompletePictures();
    bool HasEveryPicture() const;
    bool HasCatPictures(int color) const { return color >= 0 && color < kCatColors && pCat_[color] != nullptr; }

    // Places the platform in a lane at a floor's height with its item (the cat of a colour).
    bool Create(int lane, int y, int type, int catColor);
    void SetBody(int x, int y, int type);
    // Put away: every picture taken off, the body switched off.
    void Destroy();
    // Destroys the body in its world, which must still exist (the world layer calls it for
    // every platform before it deletes the world).
    void DropBody();

    // The character lands on it (from inside the physics step).
    void Collision();
    // The character touched it from below.
    void CollisionDownEdge();
    void SaveCat();
    void GetBalloon();

    int GetItemType() const { return nItemType_; }
    bool HaveCat() const { return bHaveCat; }
    bool HaveSausage() const { return bHaveSausage; }
    bool HaveBalloon() const { return bHaveBalloon; }
    int GetXLayer() const { return nXLayer_; }
    int GetCatColor() const { return nCatColor_; }
    float GetX() const;
    float GetY() const;
    b2Body* GetBody() const { return pBody_; }
    eng::Node* GetSausage() const { return pSausage_; }
    eng::Node* GetCat() const { return pCat_[nCatColor_]; }
    JPGameMain* GetGameMain() const;
    const char* getClassName() const override { return "JPGamePlatform"; }
    // Names the platform and its pictures when the host asks (JPGameMainHostAim.cpp; the round
    // never does), for a scripted player: "jp_platform", "jp_sausage", "jp_balloon", "jp_cat"
    // and the rescued cat "jp_cat_saved".
    void aimForHost();

private:
    eng::Node* load(const char* file, eng::CCBAnimationManager** manager);

    eng::Node* pSausage_ = nullptr;
    eng::CCBAnimationManager* pSausageAni_ = nullptr;
    int nSausageKind_ = 0;
    b2Body* pBody_ = nullptr;
    b2Fixture* pFixture_ = nullptr;
    eng::Node* pCat_[kCatColors] = {};
    eng::CCBAnimationManager* pCatAni_[kCatColors] = {};
    eng::Node* pCatEsc_[kCatColors] = {};
    eng::CCBAnimationManager* pCatEscAni_[kCatColors] = {};
    eng::Node* pBubbleExp_ = nullptr;
    eng::CCBAnimationManager* pBubbleExpAni_ = nullptr;
    eng::Sprite* pBalloon_ = nullptr;
    eng::Node* pBalloonExp_ = nullptr;
    eng::CCBAnimationManager* pBalloonExpAni_ = nullptr;
    int nXLayer_ = 0;
    int nCatColor_ = 0;
    eng::Point ptItem_;   // where the cat or balloon sits
    int nItemType_ = kSausage;
    bool bHaveCat = false;
    bool bHaveSausage = false;
    bool bHaveBalloon = false;
};

// The one-way rule, decided before the solver runs: a platform holds the character only while
// it comes down onto it from above; balloons never hold it; nothing holds it in a super jump.
class JPContactListener : public b2ContactListener {
public:
    void Enable() { bEnable_ = true; }
    void Disable() { bEnable_ = false; }
    bool IsEnabled() const { return bEnable_; }
    void SetGamePlayer(JPGamePlayer* player) { pGamePlayer_ = player; }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    JPGamePlayer* pGamePlayer_ = nullptr;
    bool bEnable_ = true;
};
