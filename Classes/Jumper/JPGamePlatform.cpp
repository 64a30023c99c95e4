/*
 * Builds and runs one platform of the climb, a sausage with or without a cat or else a balloon,
 * and decides which physics contacts count as landings. The pictures and the body are made once
 * and kept: Create places them in a lane, Destroy takes them off the screen, and the platform can
 * then be placed again. During a physics step the listener's PreSolve filters the contact and
 * calls Collision, which reports the catch, bonus or miss to JPGameMain and swaps the pictures.
 * The have-flags set by Create and cleared by a catch decide what a landing means.
 */
#include "Classes/Jumper/JPGamePlatform.h"

#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/Jumper/JPGamePlayer.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/WidgetLoaders.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>

namespace {
// The index is the colour number used throughout, and the word completes the cat file names, so
// the order and spelling must match both.
const char* const kCatColorNames[JPGamePlatform::kCatColors] = {"blue", "pink", "yellow"};
constexpr float kItemRaise = 45;   // the cat and the balloon sit this far above the sausage

// A picture that could not be loaded may have no animation manager, and its timelines are then
// skipped.
void play(eng::CCBAnimationManager* manager, const char* timeline) {
    if (manager) manager->runAnimationsForSequenceNamed(timeline);
}

// The platform holds its own reference to its pictures, so taking one off the screen does not free
// it.
void takeOff(eng::Node* node, bool cleanup) {
    if (node && node->getParent()) node->removeFromParentAndCleanup(cleanup);
}
} // namespace

JPGamePlatform* JPGamePlatform::create(int catColor) {
    auto* p = new JPGamePlatform();
    // A colour outside the table becomes 0, which keeps the array lookups below in range.
    p->nCatColor_ = (catColor >= 0 && catColor < kCatColors) ? catColor : 0;
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The extra retain keeps the picture alive while it is off the screen; the destructor gives it
// back.
eng::Node* JPGamePlatform::load(const char* file, eng::CCBAnimationManager** manager) {
    eng::Node* node = g_CCBIDataManager.loadbyCache(file, this, manager);
    if (!node) {
        // A missing picture leaves an empty node: the platform still plays.
        eng::log("JPGamePlatform: %s cannot be read", file);
        node = eng::Node::create();
    }
    node->retain();
    return node;
}

bool JPGamePlatform::init() {
    if (!eng::Layer::init()) return false;
    // Kinds 0 to 3 map to the files numbered 01 to 04, and the kind stays the same however often
    // the platform is placed again.
    nSausageKind_ = RandomIntRange(0, 3);
    char file[64];
    std::snprintf(file, sizeof file, "game_ccb/soseji_0%d.ccbi", nSausageKind_ + 1);
    pSausage_ = load(file, &pSausageAni_);
    pBalloon_ = eng::Sprite::createWithSpriteFrameName("balloon.png");
    if (!pBalloon_) pBalloon_ = eng::Sprite::create();
    pBalloon_->retain();

    b2World* world = JPGameMain::GetBox2D();
    if (pBody_) eng::ccbAssertMessage("Classes/Jumper/JPGamePlatform", __FUNCTION__, __LINE__);
    // Without a world the platform still shows its pictures but has no body, and SetBody then does
    // nothing.
    if (world && !pBody_) {
        // A default body definition is static, so gravity and landings do not move the platform.
        b2BodyDef def;
        pBody_ = world->CreateBody(&def);
        // PreSolve finds the platform through this pointer, so the body must not outlive the
        // object.
        pBody_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        // Kept out of the simulation until Create has given it a shape and a place.
        pBody_->SetEnabled(false);
    }
    // What a placed platform shows: its sausage, the perched cat of the colour laid out and the
    // balloon. The rescue and burst pictures and the other colours' cats, two thirds of a
    // platform's build, come behind the ready screen (CompletePictures).
    CreateCat(nCatColor_);
    return true;
}

// Returns whether anything was still missing when called, so a caller can tell real work from a
// pass that found everything built. What exists already is left alone.
bool JPGamePlatform::CompletePictures() {
    bool built = false;
    for (int i = 0; i < kCatColors; ++i) {
        built |= pCat_[i] == nullptr || pCatEsc_[i] == nullptr;
        CreateCat(i);
        CreateCatEscape(i);
    }
    built |= pBubbleExp_ == nullptr || pBalloonExp_ == nullptr;
    CreateBursts();
    return built;
}

bool JPGamePlatform::HasEveryPicture() const {
    for (int i = 0; i < kCatColors; ++i)
        if (!pCat_[i] || !pCatEsc_[i]) return false;
    return pBubbleExp_ && pBalloonExp_;
}

void JPGamePlatform::CreateCat(int color) {
    // A colour already built returns at once, so callers can ask for a cat whenever they need one.
    if (color < 0 || color >= kCatColors || pCat_[color]) return;
    char file[64];
    // The perched cats are drawn by the bubble games' cat class.
    std::snprintf(file, sizeof file, "game_ccb/bubblecat_%s.ccbi", kCatColorNames[color]);
    pCat_[color] = g_CCBIDataManager.loadbyCache(file, this, &pCatAni_[color], "cmBubbleCat",
                                                 eng::CustomNodeLoader<eng::Sprite, eng::SpriteLoader>::loader());
    // The same fallback and retain as in load, repeated here because this file needs its own node
    // loader.
    if (!pCat_[color]) pCat_[color] = eng::Node::create();
    pCat_[color]->retain();
}

void JPGamePlatform::CreateCatEscape(int color) {
    if (color < 0 || color >= kCatColors || pCatEsc_[color]) return;
    char file[64];
    std::snprintf(file, sizeof file, "game_ccb/bubble_esc_%s.ccbi", kCatColorNames[color]);
    pCatEsc_[color] = load(file, &pCatEscAni_[color]);
}

void JPGamePlatform::CreateBursts() {
    if (!pBubbleExp_) pBubbleExp_ = load("game_ccb/bubble_exp.ccbi", &pBubbleExpAni_);
    if (!pBalloonExp_) pBalloonExp_ = load("game_ccb/balloon_exp.ccbi", &pBalloonExpAni_);
}

JPGamePlatform::~JPGamePlatform() {
    // The body goes first, while the object its user data points to is still whole.
    DropBody();
    auto drop = [](eng::Node*& node) {
        if (!node) return;
        takeOff(node, true);
        node->release();
        node = nullptr;
    };
    drop(pSausage_);
    drop(pBubbleExp_);
    drop(pBalloonExp_);
    // The helper takes a reference to a node pointer, which a sprite pointer cannot bind to, so a
    // copy is dropped and the field is cleared by hand.
    eng::Node* balloon = pBalloon_;
    drop(balloon);
    pBalloon_ = nullptr;
    for (int i = 0; i < kCatColors; ++i) {
        drop(pCat_[i]);
        drop(pCatEsc_[i]);
        eng::safeRelease(pCatAni_[i]);
        eng::safeRelease(pCatEscAni_[i]);
    }
    eng::safeRelease(pSausageAni_);
    eng::safeRelease(pBubbleExpAni_);
    eng::safeRelease(pBalloonExpAni_);
}

// Must run while the world is alive, which is why JPGameMain releases the platforms before
// deleting it. The world is taken from the body itself, since the shared pointer may already
// belong to another layer. A second call does nothing.
void JPGamePlatform::DropBody() {
    if (pBody_) pBody_->GetWorld()->DestroyBody(pBody_);   // its fixture goes with it
    pBody_ = nullptr;
    pFixture_ = nullptr;
}

bool JPGamePlatform::Create(int lane, int y, int type, int catColor) {
    nXLayer_ = lane;
    nCatColor_ = (catColor >= 0 && catColor < kCatColors) ? catColor : 0;
    CreateCat(nCatColor_);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The centre of one of four equal lanes: on a width of 640, lanes 0 to 3 give 80, 240, 400 and
    // 560.
    const int x = static_cast<int>(win.width / 4 * (lane + 0.5f));
    // The shift of up to 10 points and the tilt are for the picture alone; the body stays level at
    // the lane's centre.
    pSausage_->setPosition(eng::Point(static_cast<float>(x + RandomIntRange(-10, 10)), static_cast<float>(y)));
    pSausage_->setRotation(RandomFloatRange(-10, 10));
    SetBody(x, y, type);
    const eng::Point at(static_cast<float>(static_cast<int>(pSausage_->getPositionX())),
                        static_cast<float>(static_cast<int>(pSausage_->getPositionY()) + kItemRaise));
    pCat_[nCatColor_]->setPosition(at);
    // Kept for the escape and burst pictures, which must appear where the cat or balloon was.
    ptItem_ = at;
    pBalloon_->setPosition(eng::Point(at.x, at.y - 20));
    nItemType_ = type;
    // A balloon platform has no sausage to show or bounce on, though the sausage was still
    // positioned above because GetX and GetY read it.
    bHaveCat = type == kCatSausage;
    bHaveSausage = type == kSausage || type == kCatSausage;
    bHaveBalloon = type == kBalloon;
    play(pSausageAni_, "idle");
    // A picture may still be attached from an earlier placing, and adding it a second time would
    // be an error, hence the parent checks.
    if (bHaveSausage && !pSausage_->getParent()) addChild(pSausage_);
    if (bHaveCat) {
        if (!pCat_[nCatColor_]->getParent()) addChild(pCat_[nCatColor_]);
        play(pCatAni_[nCatColor_], "stay air");
    }
    if (bHaveBalloon && !pBalloon_->getParent()) addChild(pBalloon_);
    return true;
}

// Sizes are half extents in points, divided by kPtm for the physics. With y at 500, a balloon's
// box runs from 440 to 560, while a sausage's is centred at 455 and runs from 430 to 480. Box2D
// refuses fixture changes during a step, so this cannot be called from a contact callback.
void JPGamePlatform::SetBody(int x, int y, int type) {
    if (!pBody_) return;
    // The box depends on the type, so the old one is removed; otherwise a reused platform would
    // collide with both shapes.
    if (pFixture_) pBody_->DestroyFixture(pFixture_);
    pFixture_ = nullptr;
    b2PolygonShape box;
    b2Vec2 centre;
    if (type == kBalloon) {
        centre.Set(x / kPtm, y / kPtm);
        box.SetAsBox(70.5f / kPtm, 60.0f / kPtm);
    } else {
        centre.Set(x / kPtm, (y - kItemRaise) / kPtm);
        box.SetAsBox(70.5f / kPtm, 25.0f / kPtm);
    }
    b2FixtureDef def;
    def.shape = &box;
    def.density = 0;
    pFixture_ = pBody_->CreateFixture(&def);
    pBody_->SetTransform(centre, 0);
    pBody_->SetEnabled(true);
}

// Takes the platform out of play without freeing anything. The body is disabled and remains in the
// world for the next Create.
void JPGamePlatform::Destroy() {
    takeOff(pSausage_, true);
    takeOff(pBalloon_, true);
    takeOff(pBalloonExp_, true);
    takeOff(pBubbleExp_, false);
    for (int i = 0; i < kCatColors; ++i) {
        takeOff(pCat_[i], true);
        takeOff(pCatEsc_[i], true);
    }
    if (pBody_) pBody_->SetEnabled(false);
}

void JPGamePlatform::Collision() {
    JPGameMain* world = GetGameMain();
    JPGameLayer* layer = world ? world->GetGameLayer() : nullptr;
    if (bHaveSausage) {
        cRoundWatch::shot();   // every landing on a sausage is one of the player's tries
        play(pSausageAni_, "bounce");
        if (layer) layer->PlaySFX(JPGameLayer::kSndBoundNest, 1);
    }
    // CatchCat comes before AddScore because it sets the score to be paid. A sausage without a cat
    // is a miss, and that includes one whose cat was caught on an earlier landing.
    bool superJump = false;
    if (bHaveBalloon) {
        GetBalloon();
        if (layer) layer->PlaySFX(JPGameLayer::kSndBalloon, 1);
        if (world) world->AddBonusScore(false, static_cast<int>(GetX()), static_cast<int>(GetY()));
    } else if (bHaveCat) {
        superJump = world && world->CatchCat();
        SaveCat();
        if (world) world->AddScore(false, static_cast<int>(GetX()), static_cast<int>(GetY()));
    } else if (bHaveSausage) {
        if (world) world->Miss();
    }
    // A super jump has already launched the character, so the ordinary bounce is left out. A
    // balloon gives no bounce either.
    if (bHaveSausage && !superJump && world) world->JumpPlayer();
}

void JPGamePlatform::CollisionDownEdge() { play(pSausageAni_, "graze"); }

void JPGamePlatform::SaveCat() {
    // bHaveCat is cleared at the end, so a second call for the same cat stops here.
    if (!bHaveCat) {
        eng::ccbAssertMessage("Classes/Jumper/JPGamePlatform", __FUNCTION__, __LINE__);
        return;
    }
    // Made behind the ready screen; a platform made while climbing makes them here.
    CreateCatEscape(nCatColor_);
    CreateBursts();
    eng::Node* esc = pCatEsc_[nCatColor_];
    esc->setPosition(ptItem_);
    // The escape and burst may still be attached from an earlier catch, so they are added again
    // only if they are off the screen.
    if (!esc->getParent()) addChild(esc);
    takeOff(pCat_[nCatColor_], true);
    esc->setRotation(RandomFloatRange(-30, 30));
    play(pCatEscAni_[nCatColor_], "Default Timeline");
    if (!pBubbleExp_->getParent()) addChild(pBubbleExp_);
    pBubbleExp_->setPosition(esc->getPosition());
    play(pBubbleExpAni_, "Default Timeline");
    bHaveCat = false;
}

// The body is left alone, as it cannot be changed during the step this runs in. Clearing
// bHaveBalloon is what stops later contacts from scoring again. The burst sits 20 points below the
// item point, where Create put the balloon.
void JPGamePlatform::GetBalloon() {
    takeOff(pBalloon_, true);
    CreateBursts();
    pBalloonExp_->setPosition(eng::Point(ptItem_.x, ptItem_.y - 20));
    if (!pBalloonExp_->getParent()) addChild(pBalloonExp_, 1);
    play(pBalloonExpAni_, "Default Timeline");
    bHaveBalloon = false;
}

// Read from the picture, so scores appear at its shifted place and not at the lane's centre.
float JPGamePlatform::GetX() const { return pSausage_->getPositionX(); }
float JPGamePlatform::GetY() const { return pSausage_->getPositionY(); }

// The platform sits in the manager and the manager in the world layer. Off the screen this is
// null, and Collision then plays its animations without scoring.
JPGameMain* JPGamePlatform::GetGameMain() const {
    eng::Node* manager = getParent();
    return manager ? dynamic_cast<JPGameMain*>(manager->getParent()) : nullptr;
}

// --- the one-way rule ---

void JPContactListener::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    // Box2D switches a contact back on at each step, so a contact to be ignored has to be disabled
    // again every time this is called. During a boosted jump that applies to all of them.
    if (!bEnable_ || !pGamePlayer_ || pGamePlayer_->CheckBoostJumping()) {
        contact->SetEnabled(false);
        return;
    }
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    // Box2D may give the two bodies in either order, so the one whose user data is set is taken as
    // the platform.
    auto* platform = reinterpret_cast<JPGamePlatform*>(a->GetUserData().pointer);
    bool platformIsA = platform != nullptr;
    if (!platform) platform = reinterpret_cast<JPGamePlatform*>(b->GetUserData().pointer);
    b2Body* character = platformIsA ? b : a;
    if (!platform || character != pGamePlayer_->GetBody()) {
        contact->SetEnabled(false);
        return;
    }
    // A balloon is never solid. The overlap can last several steps, and HaveBalloon lets just the
    // first one score.
    if (platform->GetItemType() == JPGamePlatform::kBalloon) {
        contact->SetEnabled(false);
        if (platform->HaveBalloon()) platform->Collision();
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The manifold's normal points from fixture A to fixture B; turned so it points from the
    // character to the platform, a y above 0.5 means the platform is above the character.
    const float ny = platformIsA ? -manifold.normal.y : manifold.normal.y;
    // Hitting the underside gives about 1, landing on top about -1, and a side hit about 0, which
    // goes on to the speed test.
    if (ny > 0.5f) {
        platform->CollisionDownEdge();
        contact->SetEnabled(false);
        return;
    }
    // A character still rising passes through; one that is falling or level can land.
    if (character->GetLinearVelocity().y > 0) {
        contact->SetEnabled(false);
        return;
    }
    // The contact stays enabled here, so the platform is solid for this landing.
    platform->Collision();
}
