// The basket game's throw, rim contacts, goals and scoring, and the clearing of the balls (see
// BKGameLayer.h).
#include "Classes/games/basket/BKBasket.h"
#include "Classes/games/basket/BKContactListener.h"
#include "Classes/games/basket/BKGameLayer.h"
#include "Classes/games/basket/BKPlayer.h"

#include "Classes/GameUI/cGameUILayer.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"

#include <box2d/box2d.h>

namespace {
// BKGameLayer.cpp has its own copies of these two points. Change them together, or a round reset
// and a new ball would put the hand ball in different places.
const eng::Point kHandPos(8, 5);
const eng::Point kReservePos(8, -1.6666666f);
// The arc has to end before a new ball is ready: 0.5 s against kShotReady 0.8 s plus the 0.2 s
// rise. If it took longer, MakeNewBall would stop the hand's actions and the callback that drops
// the ball would not run.
constexpr float kJumpTime = 0.5f;
constexpr float kReserveRise = 0.2f;
constexpr float kBallRadius = 1;
constexpr float kSmallBallRadius = 1 / 1.15f;
constexpr float kRightEdge = 480.0f / 30 + 1;   // W/30 + 1 m
} // namespace

// --- the throw ---

eng::Point BKGameLayer::targetOf(const eng::Point& touch) {
    // The rows are the lanes' heights plus 50 px: lineY gives 20, 15 and 10 m, or 600, 450 and 300
    // px. A touch at (240, 400) picks the middle lane and gives the target (8, 16.67) in metres.
    const float row = touch.y >= 510 ? 650.0f : (touch.y >= 360 ? 500.0f : 350.0f);
    return eng::Point(touch.x / kPtm, row / kPtm);
}

// Takes a target already in metres from targetOf. Raising m_isShot shuts the touch gate until
// MakeNewBall lowers it, so one throw is under way at a time.
bool BKGameLayer::CheckTouch(const eng::Point& target) {
    if (m_player) m_player->SetAni(BKPlayer::kRight);
    playSound(kSndShot, 1);
    m_isShot = true;
    // Kept in a member because the callback at the end of the arc takes no arguments.
    m_targetPos = target;
    if (eng::Node* hand = m_handBall.node) {
        hand->setScale(restScale());
        hand->stopAllActions();
        // The hand ball itself flies the arc, shrinking on the way, and MakeFallingBall then swaps
        // it for a physics ball at the same point.
        auto* flight = eng::Spawn::createWithTwoActions(
            eng::JumpTo::create(kJumpTime, target, target.y / kPtm + 2, 1), eng::ScaleTo::create(kJumpTime, flightScale()));
        hand->runAction(eng::Sequence::createWithTwoActions(
            flight, eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BKGameLayer::MakeFallingBall))));
    } else {
        MakeFallingBall();
    }
    return true;
}

b2Body* BKGameLayer::MakeBall(const eng::Point& at, const eng::Point& velocity) {
    if (!m_world) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // A bullet body gets continuous collision against moving bodies too, so a fast ball does not
    // skip through one between two steps.
    def.bullet = true;
    def.position.Set(at.x, at.y);
    def.angle = 0;
    b2Body* body = m_world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = m_isSmallBall ? kSmallBallRadius : kBallRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 2;
    fixture.restitution = 0.6f;
    // Box2D clones the shape, so the local circle may go out of scope.
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));

    auto* record = new BK_UserData();
    // This index is how the baskets tell balls apart: RingHit, IsGoalCheck and IsPerfectCheck all
    // receive it.
    record->m_ballIndex = m_ballCount;
    m_userDataList.push_back(record);
    // The body holds a bare pointer, so the record has to live as long as contacts on this body
    // can be reported.
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);

    sBall ball;
    ball.body = body;
    ball.data = record;
    ball.node.node = g_CCBIDataManager.loadbyCache("game_ccb/basket_ball.ccbi", this, &ball.node.animationManager);
    if (ball.node.node) {
        addChild(ball.node.node, 3);
        ball.node.node->setScale(flightScale());
        if (m_isSmallBall) setBallPicture(ball.node.node);
        ball.node.SetAni("ball", false);
        ball.node.node->setPosition(at);
        ball.node.node->setVisible(true);
    }
    // The copy in the vector takes over the animation manager reference, which removeBall or
    // ClearBalls releases.
    m_ballNodes.push_back(ball);
    m_ballBody = body;
    ++m_ballCount;
    return body;
}

void BKGameLayer::MakeFallingBall() {
    eng::Node* hand = m_handBall.node;
    if (hand) hand->setVisible(false);
    if (IsTimeOver()) {
        // The clock ran out during the arc: no ball; the hand ball waits at rest.
        if (hand) {
            hand->setPosition(kHandPos);
            hand->setScale(restScale());
        }
        return;
    }
    // The ball keeps drifting away from the thrower at x = 8: a target of (12, 16.67) gives a
    // speed of (4, -5.56), and one straight above gives no sideways speed.
    MakeBall(m_targetPos, eng::Point(m_targetPos.x - 8, -m_targetPos.y / 3));
}

void BKGameLayer::UpdateShot(float dt) {
    if (!m_isShot) return;
    m_shotTime += dt;
    if (m_shotTime < kShotReady) return;
    // m_isShot stays up while the reserve ball rises, so the timer starts again from 0; the rise
    // takes 0.2 s and ends well before 0.8 s could trigger a second one.
    m_shotTime = 0;
    eng::Node* reserve = m_nextBall.node;
    if (!reserve) {
        MakeNewBall();
        return;
    }
    reserve->stopAllActions();
    reserve->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(kReserveRise, kHandPos),
        eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BKGameLayer::MakeNewBall))));
}

// Swaps the risen reserve ball for the hand ball and opens the touch gate. A round extension calls
// it too, possibly in mid-throw, so both balls' actions are stopped first to keep a pending
// callback from firing later.
void BKGameLayer::MakeNewBall() {
    if (m_nextBall.node) {
        m_nextBall.node->stopAllActions();
        m_nextBall.node->setPosition(kReservePos);
    }
    if (eng::Node* hand = m_handBall.node) {
        hand->stopAllActions();
        hand->setVisible(true);
        hand->setPosition(kHandPos);
        hand->setScale(restScale());
    }
    m_shotTime = 0;
    m_isShot = false;
}

// Must not run inside a world step, during which Box2D does not allow bodies to be destroyed. The
// ball's record stays in m_userDataList until ClearBalls or the destructor.
void BKGameLayer::removeBall(size_t i) {
    sBall& ball = m_ballNodes[i];
    if (ball.node.node) {
        ball.node.node->setVisible(false);
        ball.node.node->removeFromParent();
    }
    eng::safeRelease(ball.node.animationManager);
    // Compared before the body is destroyed, so lastBall() does not return a dead body.
    if (m_ballBody == ball.body) m_ballBody = nullptr;
    if (ball.body && m_world) m_world->DestroyBody(ball.body);
    m_ballNodes.erase(m_ballNodes.begin() + static_cast<std::ptrdiff_t>(i));
}

void BKGameLayer::UpdateBallDestroy(float) {
    for (size_t i = 0; i < m_ballNodes.size(); ++i) {
        const b2Vec2 p = m_ballNodes[i].body->GetPosition();
        // There is no upper limit, since a ball that bounces high still comes down. Sideways it
        // may go 1 m past either edge: below -1 or above 17.
        if (p.y < 0 || p.x < -1 || p.x > kRightEdge) {
            removeBall(i);
            return;   // one a frame
        }
    }
}

void BKGameLayer::ClearBalls() {
    // The records can go before their bodies: destroying a body may raise EndContact, but the
    // listener overrides only BeginContact, where the records are read.
    for (BK_UserData* record : m_userDataList) delete record;
    m_userDataList.clear();
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) m_baskets[line][slot]->ResetBasketState();
    if (m_world) {
        for (b2Body* body = m_world->GetBodyList(); body;) {
            // The next body is fetched first because DestroyBody frees this one. Only dynamic
            // bodies go, the type MakeBall creates.
            b2Body* next = body->GetNext();
            if (body->GetType() == b2_dynamicBody) m_world->DestroyBody(body);
            body = next;
        }
    }
    for (sBall& ball : m_ballNodes) {
        if (ball.node.node) {
            ball.node.node->setVisible(false);
            ball.node.node->removeFromParent();
        }
        eng::safeRelease(ball.node.animationManager);
    }
    m_ballNodes.clear();
    m_ballBody = nullptr;
    // Forgets queued contacts, which would otherwise credit rim hits to balls that are gone.
    if (m_contactListener) m_contactListener->SetHit(false);
    setScale(kPtm);
}

// --- rim contacts ---

void BKGameLayer::UpdateEffSound(float dt) {
    if (!m_isRingSound) return;
    m_ringSoundTime += dt;
    if (m_ringSoundTime >= kRingSoundLock) {
        m_isRingSound = false;
        m_ringSoundTime = 0;
    }
}

void BKGameLayer::UpdateRingHit(float) {
    if (!m_contactListener || !m_contactListener->GetHit()) return;
    // A copy, not a reference: SetHit(false) on the next line empties the listener's own list.
    const std::vector<BKContactListener::sContact> contacts = m_contactListener->contacts();
    m_contactListener->SetHit(false);
    for (const BKContactListener::sContact& c : contacts) {
        if (c.type != BK_UserData::kLeftRim && c.type != BK_UserData::kRightRim) continue;
        if (c.line < 0 || c.line >= kLines || c.index < 0 || c.index >= kSlots) continue;
        BKBasket* back = m_baskets[c.line][c.index];
        back->RingHit(c.ballIndex);
        const int kind = back->GetBasketType();
        back->SetAni(kind + 12);
        m_basketFronts[c.line][c.index]->SetAni(kind + 12);
        // The lock mutes the sound only; the rim hit is still recorded and animated for each
        // contact.
        if (!m_isRingSound) {
            m_isRingSound = true;
            playSound(kind == BKBasket::kMiss ? kSndBounceMiss : kSndBounce, 1);
        }
    }
}

// --- goals ---

void BKGameLayer::UpdateBallGoalCheck(float) {
    for (size_t i = 0; i < m_ballNodes.size(); ++i) {
        sBall& ball = m_ballNodes[i];
        const b2Vec2 p = ball.body->GetPosition();
        // The result is 0 for a goal, 1 for a miss basket and 2 for neither. The goal count passed
        // in is the number of baskets before this one, as it is raised only afterwards.
        const int r = CheckGoalType(eng::Point(p.x, p.y), ball.data->m_ballIndex, ball.data->m_goalCount);
        if (m_gameState == BK_GAME_STATE_OVER) return;   // a miss after the time ended the round
        if (r == 0) {
            // A ball's first goal pays nothing extra here, its second adds m_bonusValue[1], and
            // the third and later ones add m_bonusValue[2] each.
            if (ball.data->m_goalCount >= 2) {
                m_score += static_cast<unsigned>(m_bonusValue[2]);
                if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
                playSound(kSndThirdBasket, 1);
            } else if (ball.data->m_goalCount == 1) {
                m_score += static_cast<unsigned>(m_bonusValue[1]);
                if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
                playSound(kSndSecondBasket, 1);
            }
            ++ball.data->m_goalCount;
        } else if (r == 1) {
            // A miss basket starts the ball's run again, so its next goal counts as a first one.
            ball.data->m_goalCount = 0;
        }
        if (ball.node.node) {
            ball.node.node->setPosition(eng::Point(p.x, p.y));
            ball.node.node->setRotation(ball.body->GetAngle() / 3.14159265f * 180);
        }
    }
}

// Stops at the first basket that accepts the ball, so a ball scores at most once a frame. A miss
// basket returns before Correct and gives no goal effect or combo.
int BKGameLayer::CheckGoalType(const eng::Point& p, int ballIndex, int goalCount) {
    for (int slot = 0; slot < kSlots; ++slot)
        for (int line = 0; line < kLines; ++line) {
            BKBasket* back = m_baskets[line][slot];
            if (!back->IsGoalCheck(p, ballIndex)) continue;
            const int kind = back->GetBasketType();
            back->SetAni(kind + 6);
            m_basketFronts[line][slot]->SetAni(kind + 6);
            switch (kind) {
            case BKBasket::kMiss: Miss(); return 1;
            case BKBasket::kSlow:
                // A second slow basket while the lanes are already slow neither plays the sound
                // nor restarts the 5 s.
                if (!m_isSlow) playSound(kSndSlow, 1);
                m_isSlow = true;
                break;
            case BKBasket::kX2: playSound(kSndBonus, 1); break;
            default: break;
            }
            Correct(slot, line, ballIndex, goalCount);
            return 0;
        }
    return 2;
}

void BKGameLayer::PlayGoalAni(int line, int slot) {
    buildEffects(kLines * kSlots);   // a goal before the frames behind the ready screen made them
    sCCBINode& eff = m_goalEffects[line][slot];
    if (eff.node) eff.node->setPosition(m_baskets[line][slot]->getPosition());
    eff.SetVisible(true);
    eff.SetAni("eff", false);
}

void BKGameLayer::Correct(int slot, int line, int ballIndex, int goalCount) {
    // Comes first because it builds any effects still missing, the combo effect used below among
    // them.
    PlayGoalAni(line, slot);
    sCCBINode& combo = m_comboEffects[line][slot];
    // The second and third baskets of one ball have their own animation; from the fourth on none
    // is shown.
    if (goalCount == 1 || goalCount == 2) {
        combo.SetVisible(true);
        combo.SetAni(goalCount == 1 ? "double" : "double copy", false);
    }
    if (m_baskets[line][slot]->IsPerfectCheck(ballIndex)) {
        m_score += static_cast<unsigned>(m_bonusValue[0]);
        if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
        playSound(kSndClean, 1);
    } else {
        playSound(kSndGood, 1);
    }
    AddCombo(slot, line);
}

void BKGameLayer::Miss() {
    // With no combo running a miss basket costs nothing and the thrower does not react.
    if (m_combo <= 0) return;
    if (m_player) m_player->SetAni(BKPlayer::kFail);
    resetCombo();
}

void BKGameLayer::UpdateSlow(float dt) {
    if (!m_isSlow) return;
    m_slowTime += dt;
    if (m_slowTime >= kSlowTime) {
        m_isSlow = false;
        m_slowTime = 0;
    }
}
