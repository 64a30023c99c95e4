/*
 * Drives the character from two sides: the physics body decides its height, the picture decides
 * its sideways place, and Update copies each to the other. Collision launches the body upward
 * again by the combo level. SuperJump launches it with values of its own, and landings are ignored
 * until Update finds that the climb has topped out. The launch values are read from gCash by
 * index. The Box2D world must exist when Create runs, since without a body Update does nothing.
 */
#include "Classes/Jumper/JPGamePlayer.h"

#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <cstdio>

namespace {
const char* const kAnimations[4] = {"jump_down", "jump_up", "jump_fever", "jump_top"};
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
// The centre of one of four equal lanes: on a screen 640 wide, lane 2 lies at 160 * 2.5 = 400.
float laneX(int lane) { return winSize().width / 4 * (lane + 0.5f); }
} // namespace

JPGamePlayer* JPGamePlayer::create() {
    auto* p = new JPGamePlayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

void JPGamePlayer::Create() {
    char file[64];
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true));
    pNode_ = g_CCBIDataManager.load(file, this, &pAnimationManager_);
    if (!pNode_) {
        eng::log("JPGamePlayer: %s cannot be read; the character is drawn empty", file);
        pNode_ = eng::Node::create();
    }
    if (pAnimationManager_) pAnimationManager_->setDelegate(this);
    RunAnimations(kAniDown);
    pNode_->setAnchorPoint(eng::Point(0.5f, 0.8f));
    // The picture and the body both wait one screen height below the layer's origin.
    pNode_->setPosition(eng::Point(0, -winSize().height));
    addChild(pNode_);

    if (b2World* world = JPGameMain::GetBox2D()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, -winSize().height / kPtm);
        def.bullet = true;
        def.fixedRotation = true;
        pBody_ = world->CreateBody(&def);
        b2PolygonShape box;
        // Half sizes in metres: at 64 pixels a metre the box is 46 by 35 pixels.
        box.SetAsBox(0.359375f, 0.2734375f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0;
        pBody_->CreateFixture(&fixture);
    }
    nXLayer_ = nTargetXLayer_ = 2;
}

void JPGamePlayer::onExit() {
    DropBody();
    // The manager must not call back into a character that has left the scene.
    if (pAnimationManager_) pAnimationManager_->setDelegate(nullptr);
    eng::safeRelease(pAnimationManager_);
    eng::Layer::onExit();
}

void JPGamePlayer::DropBody() {
    if (pBody_) pBody_->GetWorld()->DestroyBody(pBody_);
    pBody_ = nullptr;
}

void JPGamePlayer::Update(float dt) {
    if (!pBody_ || !pNode_) return;
    b2Vec2 at = pBody_->GetPosition();
    // The body takes the picture's x from the last call, because the slide below moves the picture
    // afterwards.
    at.x = pNode_->getPositionX() / kPtm;
    pBody_->SetTransform(at, 0);
    pNode_->setPositionY(at.y * kPtm);

    // Only a climbing animation is tested, and kAniTop replaces it, so this happens once per jump.
    // It is also the only place in this class that ends a super jump.
    if ((nAnimation_ == kAniUp || nAnimation_ == kAniFever) && pBody_->GetLinearVelocity().y < kTopSpeed) {
        if (bBoostJumping_) {
            bBoostJumping_ = false;
            if (JPGameMain* world = GetGameMain()) world->BoostJump(false);
        }
        RunAnimations(kAniTop);
    }

    if (nXLayer_ != nTargetXLayer_) {
        fMoveTime_ += dt;
        const float d = gCash.GetXSpeed();
        if (d <= 0 || fMoveTime_ >= d) {
            // Holding the time at d makes the share exactly 1, so the slide ends on the lane's
            // centre. With d 0.2 and 0.15 passed, the share is 0.75: 120 of 160 pixels. A d of 0
            // or less finishes the move in one call.
            fMoveTime_ = d > 0 ? d : 1;
            OnMoveEnded();
        }
        const float share = d > 0 ? fMoveTime_ / d : 1;
        pNode_->setPositionX(fMoveStartX_ + share * fMoveDistance_);
    }
}

// The distance is in pixels and negative to the left. nXLayer_ keeps the old lane until the slide
// ends, which is how MoveLeft and MoveRight know to ignore a further request.
void JPGamePlayer::startMove(int target, float distance) {
    nTargetXLayer_ = target;
    fMoveStartX_ = pNode_ ? pNode_->getPositionX() : laneX(nXLayer_);
    fMoveTime_ = 0;
    fMoveDistance_ = distance;
}

void JPGamePlayer::MoveLeft() {
    if (nXLayer_ == nTargetXLayer_ && nTargetXLayer_ > 0) startMove(nTargetXLayer_ - 1, -winSize().width / 4);
}

void JPGamePlayer::MoveRight() {
    if (nXLayer_ == nTargetXLayer_ && nTargetXLayer_ < 3) startMove(nTargetXLayer_ + 1, winSize().width / 4);
}

void JPGamePlayer::launch(float gravityScale, float impulse) {
    if (!pBody_) return;
    pBody_->SetGravityScale(gravityScale);
    // Clearing the fall speed first makes the bounce equally strong from any height. The impulse
    // is divided by the body's mass, about 0.393 here, so 5.8 gives roughly 14.8 m/s.
    pBody_->SetLinearVelocity(b2Vec2(0, 0));
    pBody_->ApplyLinearImpulse(b2Vec2(0, impulse), pBody_->GetWorldCenter(), true);
}

void JPGamePlayer::Collision() {
    if (bBoostJumping_) return;
    RunAnimations(kAniUp);
    JPGameMain* world = GetGameMain();
    int level = world ? world->GetComboPhase() : 0;
    if (level < 0) level = 0;
    if (level > 3) level = 3;
    // Each level has a pair of values, gravity scale and then impulse: level 2 reads 4 and 5.
    launch(gCash.GetValue(2 * level), gCash.GetValue(2 * level + 1));
}

void JPGamePlayer::SuperJump(int fromPhase) {
    RunAnimations(kAniFever);
    // A call during a super jump only restarts the fever animation; the launch under way is left
    // alone.
    if (bBoostJumping_) {
        eng::ccbAssertMessage("Classes/Jumper/JPGamePlayer", __FUNCTION__, __LINE__);
        return;
    }
    if (fromPhase < 0) fromPhase = 0;
    if (fromPhase > 3) fromPhase = 3;
    bBoostJumping_ = true;
    if (JPGameMain* world = GetGameMain()) world->BoostJump(true);
    // Gravity scales stand at 10 to 13 and impulses at 14 to 17, so phase 1 reads 11 and 15.
    launch(gCash.GetValue(fromPhase + 10), gCash.GetValue(fromPhase + 14));
}

// Puts the character at the bottom edge of the screen, which is the layer's scroll with its sign
// turned. Both the picture and the body are moved, or the next Update would draw the picture at
// the body's old height. Equal lanes cancel a slide under way.
void JPGamePlayer::Revive(int lane) {
    nXLayer_ = nTargetXLayer_ = lane;
    const float x = laneX(lane);
    const float y = -getPositionY();
    if (pNode_) {
        pNode_->setPosition(eng::Point(x, y));
        pNode_->setVisible(true);
    }
    if (pBody_) {
        pBody_->SetTransform(b2Vec2(x / kPtm, y / kPtm), 0);
        launch(gCash.GetValue(0), kReviveImpulse);
    }
    RunAnimations(kAniUp);
}

void JPGamePlayer::Die() {
    if (pNode_) pNode_->setVisible(false);
    if (JPGameMain* world = GetGameMain()) world->Miss();
}

float JPGamePlayer::GetX() const { return pNode_ ? pNode_->getPositionX() : 0; }
float JPGamePlayer::GetY() const { return pNode_ ? pNode_->getPositionY() : 0; }

float JPGamePlayer::GetVelocityY() const {
    if (!pBody_) return 0;
    const float scale = pBody_->GetGravityScale();
    // A scale of 0 would divide by zero; such a body climbs unchecked, at its raw speed.
    if (scale == 0) return pBody_->GetLinearVelocity().y;
    // Speeds are brought to a gravity scale of 1.3 so that jumps of different scales can be
    // compared: 10 m/s at scale 2.6 reads as 5.
    return pBody_->GetLinearVelocity().y * 1.3f / scale;
}

void JPGamePlayer::RunAnimations(int index) {
    if (index < 0 || index > 3) return;
    // Recorded even without an animation manager, because Update relies on it to notice the top of
    // a jump.
    nAnimation_ = index;
    if (pAnimationManager_) pAnimationManager_->runAnimationsForSequenceNamed(kAnimations[index]);
}

// The fall animation follows the top one after a short delay, so it starts once this callback has
// returned to the manager.
void JPGamePlayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::string(name) == "jump_top")
        scheduleOnce(schedule_selector(JPGamePlayer::AnimationDown), 0.01f);
}

void JPGamePlayer::AnimationDown(float) { RunAnimations(kAniDown); }

JPGameMain* JPGamePlayer::GetGameMain() const { return dynamic_cast<JPGameMain*>(getParent()); }
