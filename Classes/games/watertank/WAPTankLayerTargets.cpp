// The water tank's targets: the mermaid's cup and its big form, the crab, the bonus star and the
// star items. Contact handlers only count and flag; bodies go after the step.
#include "Classes/games/watertank/WAPTankLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPUtil.h"

#include "engine/label/LabelBMFont.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <string>

namespace {
// MakeItem uses one index for an entry here, for the body's user data and for the node arrays, so
// an item keeps the same number throughout. The units are those of the Box2D world, which the
// nodes share.
const b2Vec2 kItemPos[WAPTankLayer::kItems] = {b2Vec2(4, 15), b2Vec2(6, 10), b2Vec2(10, 10), b2Vec2(12, 15)};
const b2Vec2 kBonusPos[2] = {b2Vec2(2, 21.5f), b2Vec2(14, 21.5f)};
// A null node or one that is no particle system is ignored: dynamic_cast gives null for both.
void restartParticles(eng::Node* node) {
    if (auto* p = dynamic_cast<eng::ParticleSystem*>(node)) {
        p->setVisible(true);
        p->resetSystem();
    }
}
} // namespace

void WAPTankLayer::buildCup() {
    // The cup's node and the crab's (their bodies come with the tank).
    m_mermaid = loadNode("game_ccb/water_mermaid.ccbi", 1, 1 / kPtm, eng::Point(8, 13),
                         m_bonus ? "small_loop" : "Default Timeline", true);
    m_crab = loadNode("game_ccb/water_mermaid02.ccbi", 1, 1 / kPtm, eng::Point(8, 20.4f), "Default Timeline", false);
    m_crabEffect =
        loadNode("game_ccb/water_eff_mermaid02.ccbi", 1, 1 / kPtm, eng::Point(8, 21.7f), "Default Timeline", false);
}

void WAPTankLayer::buildTargets() {
    // The star and its effect wait hidden off the tank until UpdateBonusMake and UpdateBonusHit
    // move them to a place from kBonusPos.
    m_bonusStar = loadNode("game_ccb/water_star.ccbi", 5, 0.8f / kPtm, eng::Point(-100, -100), "hit1_loop", false);
    m_bonusStarEffect = loadNode("game_ccb/water_eff_star.ccbi", 5, 1 / kPtm, eng::Point(-100, -100), nullptr, false);
    m_timeBar = loadNode("game_ccb/water_timebar.ccbi", 100, 1 / kPtm, eng::Point(7.5f, 11.3f), nullptr, false);
    if (m_timeBar.node) {
        if (eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("water_timebar.png")) {
            m_timeBarProgress = eng::ProgressTimer::create(bar);
            m_timeBarProgress->setType(eng::kProgressTimerTypeBar);
            m_timeBarProgress->setMidpoint(eng::Point(0, 0));
            m_timeBarProgress->setBarChangeRate(eng::Point(1, 0));
            m_timeBarProgress->setPercentage(0);
            m_timeBarProgress->setVisible(false);
            eng::Node* holder = m_timeBar.node->getChildByTag(1000);
            (holder ? holder : m_timeBar.node)->addChild(m_timeBarProgress, 100);
        }
    }
}

// Builds a floor and two walls around x = 8, the walls at the floor's ends: 8 - 1.5 = 6.5 and 8 +
// 1.5 = 9.5 for the small cup, 5.5 and 10.5 for the big one. The three fields are overwritten, so
// an existing cup must go through destroyCupBodies first, or its bodies stay in the world with
// nothing pointing at them.
void WAPTankLayer::makeCupBodies(bool big) {
    if (big) {
        m_cupBottom = makeStaticBox(b2Vec2(8, 12.3f), 2.5f, 0.1f, newUserData(WAP_UserData::kCup, 0));
        m_cupLeft = makeStaticBox(b2Vec2(5.5f, 12.8f), 0.1f, 0.5f, newUserData(WAP_UserData::kCup, 0));
        m_cupRight = makeStaticBox(b2Vec2(10.5f, 12.8f), 0.1f, 0.5f, newUserData(WAP_UserData::kCup, 0));
    } else {
        m_cupBottom = makeStaticBox(b2Vec2(8, 12.3f), 1.5f, 0.1f, newUserData(WAP_UserData::kCup, 0));
        m_cupLeft = makeStaticBox(b2Vec2(6.5f, 13.3f), 0.1f, 1.0f, newUserData(WAP_UserData::kCup, 0));
        m_cupRight = makeStaticBox(b2Vec2(9.5f, 13.3f), 0.1f, 1.0f, newUserData(WAP_UserData::kCup, 0));
    }
}

void WAPTankLayer::destroyCupBodies() {
    destroyBody(m_cupBottom);
    destroyBody(m_cupLeft);
    destroyBody(m_cupRight);
}

void WAPTankLayer::makeCrabBodies() {
    m_crabBottom = makeStaticBox(b2Vec2(m_crabOffset + 8, 19.9f), 1.5f, 0.1f, newUserData(WAP_UserData::kCrab, 0));
    m_crabLeft = makeStaticBox(b2Vec2(m_crabOffset + 6.5f, 20.5f), 0.1f, 0.5f, newUserData(WAP_UserData::kCrab, 0));
    m_crabRight = makeStaticBox(b2Vec2(m_crabOffset + 9.5f, 20.5f), 0.1f, 0.5f, newUserData(WAP_UserData::kCrab, 0));
}

void WAPTankLayer::destroyCrabBodies() {
    destroyBody(m_crabBottom);
    destroyBody(m_crabLeft);
    destroyBody(m_crabRight);
}

// Puts the crab back to waiting with a full stay, but leaves its clock, offset and bodies alone; a
// caller with bodies standing must destroy them itself. Index 5 means the last scheduled crab has
// come out, and 6 makes UpdateCrab return at once from then on.
void WAPTankLayer::resetCrab() {
    m_crabAppearTimer = 0;
    m_crabStayTime = 5;
    m_crabDue = m_crabAppearing = m_crabActive = false;
    if (m_crabIndex == 5) m_crabIndex = 6;
}

void WAPTankLayer::normalCupAgain() {
    m_mermaidBig = false;
    m_bigTimer = 0;
    m_mermaid.SetAni("back", false);
    m_crab.SetAni("Default Timeline", false);
    m_timeBar.SetVisible(false);
    if (m_timeBarProgress) m_timeBarProgress->setVisible(false);
    destroyCupBodies();
    makeCupBodies(false);
}

// Classifies a ball position: 0 is no goal, 1 the cup, 2 the crab; in the bonus round only the cup
// counts and gives 1 or 2. A fever ball in the cup also grows it. That swaps bodies, which Box2D
// forbids while the world is stepping, so this must not be called from a contact callback.
int WAPTankLayer::CheckGoal(const b2Vec2& p, bool feverBall) {
    const bool big = m_mermaidBig && !m_bonus;
    const float x0 = big ? 5.0f : 6.5f, x1 = big ? 11.0f : 9.5f;
    if (p.x >= x0 && p.x <= x1 && p.y > 12.5f && p.y <= 14.3f) {
        if (m_bonus) return feverBall ? 2 : 1;   // a ruby or a coin
        if (feverBall) ChangeMermaid();
        return 1;
    }
    // The crab's window moves with it: at m_crabOffset 1 it spans x 7 to 11. It is closed while
    // the cup is big.
    if (!m_bonus && !m_mermaidBig && m_crabActive && p.x >= m_crabOffset + 6 && p.x <= m_crabOffset + 10 &&
        p.y > 20.2f && p.y <= 22)
        return 2;
    return 0;
}

void WAPTankLayer::ChangeMermaid() {
    if (isNearTheEnd()) return;
    // Already big: only the two clocks restart, so a fever ball after 3 seconds makes the big form
    // last 7 in all, and the bodies stay.
    if (m_mermaidBig) {
        m_bigTimer = 0;
        m_bigTimeLeft = 4;
        return;
    }
    m_mermaidBig = true;
    m_mermaid.SetAni("big", false);
    playSound(kSndGrowth, 1);
    m_bigTimeLeft = 4;
    m_timeBar.SetVisible(true);
    if (m_timeBarProgress) m_timeBarProgress->setVisible(true);
    destroyCupBodies();
    if (m_crabDue || m_crabAppearing) {
        m_crab.SetVisible(false);
        resetCrab();
    } else if (m_crabActive) {
        // The bodies must go here, because resetCrab clears m_crabActive and UpdateCrab would then
        // no longer reach its own destroyCrabBodies.
        m_crab.SetAni("disappear", false);
        destroyCrabBodies();
        resetCrab();
    }
    makeCupBodies(true);
}

// m_bigTimer decides when the big form ends, while m_bigTimeLeft only feeds the bar. Near the end
// of the round the timer stands still, so a big cup stays big.
void WAPTankLayer::UpdateMermaidBig(float dt) {
    if (isNearTheEnd() || !m_mermaidBig) return;
    m_bigTimer += dt;
    if (m_bigTimer > 4) normalCupAgain();
}

void WAPTankLayer::UpdateTimeBar(float dt) {
    m_bigTimeLeft -= dt;
    if (m_timeBarProgress) {
        // The share of the 4 seconds that is left: 3 seconds give 75 percent.
        m_timeBarProgress->setPercentage(std::min(100.0f, m_bigTimeLeft * 100 / 4));
        if (m_bigTimeLeft <= 0) m_timeBarProgress->setVisible(false);
    }
}

void WAPTankLayer::HitMermaid() { playSound(kSndCup, 1); }

// Takes the crab through due, appearing, active and gone. m_crabIndex counts the crabs that have
// come out and so picks the next entry of m_crabSchedule: at 2 the third entry is awaited. At 5 no
// entry is left and the last crab finishes its stay.
void WAPTankLayer::UpdateCrab(float dt) {
    if (m_crabIndex > 5) return;
    m_crabClock += dt;
    // The index moves only when a crab comes out, so an entry reached while the cup is big is not
    // lost: if resetCrab clears the flag, the next frame sets it again, and the crab follows once
    // the cup is small.
    if (m_crabIndex <= 4 && m_crabClock >= static_cast<float>(m_crabSchedule[m_crabIndex])) m_crabDue = true;
    if (m_crabDue && !m_mermaidBig) {
        m_crabIndex += 1;
        m_crabDue = false;
        m_crabAppearing = true;
        m_crab.SetVisible(true);
        m_crab.SetAni("appear", false);
        if (m_crab.node) {
            restartParticles(m_crab.node->getChildByTag(123));
            restartParticles(m_crab.node->getChildByTag(124));
        }
        playSound(kSndCrabAppear, 1);
    }
    if (m_crabAppearing) {
        m_crabAppearTimer += dt;
        if (m_crabAppearTimer >= 1) {
            m_crabAppearTimer = 0;
            m_crabAppearing = false;
            m_crabActive = true;
            makeCrabBodies();
        }
    }
    if (m_crabActive) {
        m_crabStayTime -= dt;
        if (m_crabStayTime <= 0) {
            m_crabStayTime = 5;
            m_crabActive = false;
            m_crab.SetAni("disappear", false);
            destroyCrabBodies();
            if (m_crabIndex == 5) m_crabIndex = 6;
        }
    }
}

void WAPTankLayer::UpdateMoveMiss(float dt) {
    if (m_mermaidBig || !m_crabActive) return;
    // At 2 units a second the 6.6 units between the turning points take about 3.3 seconds. Offset
    // and direction outlive a visit, so the next crab starts where the last one stopped.
    m_crabOffset += (m_crabMovingRight ? 2.0f : -2.0f) * dt;
    if (m_crab.node) m_crab.node->setPosition(eng::Point(m_crabOffset + 8, 20.4f));
    if (m_crabEffect.node) m_crabEffect.node->setPosition(eng::Point(m_crabOffset + 8, 21.7f));
    if (m_crabBottom) m_crabBottom->SetTransform(b2Vec2(m_crabOffset + 8, 19.7f), 0);
    if (m_crabLeft) m_crabLeft->SetTransform(b2Vec2(m_crabOffset + 6.5f, 20.3f), 0);
    if (m_crabRight) m_crabRight->SetTransform(b2Vec2(m_crabOffset + 9.5f, 20.3f), 0);
    const float x = m_crabOffset + 8;
    if (!m_crabMovingRight && x < 4.7f) m_crabMovingRight = true;
    else if (m_crabMovingRight && x > 11.3f) m_crabMovingRight = false;
}

// The sound plays only while the field is -1; the 0 set here blocks it until the field is -1
// again, so repeated contacts do not repeat it.
void WAPTankLayer::HitCrab() {
    if (m_crabSoundCooldown == -1) {
        playSound(kSndCrab, 1);
        m_crabSoundCooldown = 0;
    }
}

void WAPTankLayer::removeBonusStar() {
    destroyBody(m_bonusBody);
    // Without this, contacts with the old star would make UpdateBonusHit pay for the next one.
    if (m_contactListener) m_contactListener->SetHitCount(0);
    m_bonusStar.SetVisible(false);
}

void WAPTankLayer::UpdateBonusMake(float dt) {
    if (isNearTheEnd()) return;
    m_bonusTimer += dt;
    if (m_bonusTimer <= 10) return;
    removeBonusStar();
    int s = RandomIntRange(0, 1);
    // A draw equal to the current side is flipped: from side 0 both draws, 0 and 1, end at 1, so
    // the star changes sides each time.
    if (s == m_bonusSide) s = (m_bonusSide + 1) % 2;
    m_bonusSide = s;
    m_bonusBody = makeStaticCircle(kBonusPos[s], 0.9f, newUserData(WAP_UserData::kBonus, 0), 1.0f);
    if (m_bonusStar.node) m_bonusStar.node->setPosition(eng::Point(kBonusPos[s].x, kBonusPos[s].y));
    m_bonusStar.SetVisible(true);
    m_bonusStar.SetAni("appear", false);
    m_bonusTimer = 0;
}

void WAPTankLayer::HitBonus(int) {
    // m_bonusTimer restarts when a star appears, so a ball already in its place does not collect
    // it in the first 0.2 seconds.
    if (m_bonusTimer < 0.2f && m_contactListener) m_contactListener->SetHitCount(0);
}

void WAPTankLayer::UpdateBonusHit() {
    // A hit item goes after its step whatever the time, so a late contact cannot pay again.
    for (int i = 0; i < kItems; ++i) {
        if (!m_itemHit[i]) continue;
        destroyBody(m_itemBodies[i]);
        m_itemStars[i].SetVisible(false);
        m_itemHit[i] = false;
    }
    if (isNearTheEnd()) return;
    // However many contacts a step brought, the star pays once: the count is only compared with 0,
    // then cleared together with the body.
    if (m_contactListener && m_contactListener->GetHitCount() > 0 && m_bonusBody) {
        // A negative value is raised to 0 first, since the cast would turn -1 into a huge unsigned
        // number.
        m_score += static_cast<unsigned>(std::max(0, m_bonusValue));
        playSound(kSndBonus, 1);
        if (m_bonusScoreLabel) m_bonusScoreLabel->setString(std::to_string(m_bonusValue));
        if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
        // Read before destroyBody below, as a destroyed body can no longer be asked.
        const b2Vec2 at = m_bonusBody->GetPosition();
        if (m_bonusScore.node) m_bonusScore.node->setPosition(eng::Point(at.x, at.y));
        m_bonusScore.SetVisible(true);
        m_bonusScore.SetAni("touch", false);
        if (m_bonusStarEffect.node) m_bonusStarEffect.node->setPosition(eng::Point(at.x, at.y));
        m_bonusStarEffect.SetVisible(true);
        m_bonusStarEffect.SetAni("Default Timeline", false);
        destroyBody(m_bonusBody);
        m_contactListener->SetHitCount(0);
        m_bonusStar.SetVisible(false);
    }
}

void WAPTankLayer::MakeItem() {
    if (m_itemsMade || m_bonus) return;
    m_itemsMade = true;
    for (int i = 0; i < kItems; ++i) {
        const eng::Point at(kItemPos[i].x, kItemPos[i].y);
        // Nodes are loaded once and reused; bodies are made anew, because UpdateBonusHit destroys
        // them after a hit.
        if (!m_itemStars[i].node) {
            m_itemStars[i] = loadNode("game_ccb/water_star.ccbi", 5, 0.8f / kPtm, at, "hit1_loop", true);
            if (m_itemStars[i].node)
                if (eng::Node* glow = m_itemStars[i].node->getChildByTag(111)) glow->setVisible(false);
            m_itemStarEffects[i] = loadNode("game_ccb/water_eff_star.ccbi", 5, 1 / kPtm, at, nullptr, false);
            m_itemScores[i] = loadNode("game_ccb/sky_bonusscore.ccbi", 6, 1 / kPtm, at, "touch", false);
            if (m_itemScores[i].node) {
                m_itemScores[i].node->setAnchorPoint(eng::Point(0, 0));
                m_itemScoreLabels[i] = dynamic_cast<eng::LabelBMFont*>(m_itemScores[i].node->getChildByTag(1000));
            }
        }
        destroyBody(m_itemBodies[i]);
        m_itemBodies[i] = makeStaticCircle(kItemPos[i], 0.9f, newUserData(WAP_UserData::kItem, i), 1.0f);
        m_itemHit[i] = false;
        m_itemStars[i].SetVisible(true);
        m_itemStars[i].SetAni("appear", false);
    }
}

void WAPTankLayer::HitItem(int i) {
    if (m_bonus || i < 0 || i >= kItems || !m_itemBodies[i]) return;
    m_score += static_cast<unsigned>(std::max(0, m_bonusValue));
    playSound(kSndBonus, 1);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    if (m_itemScoreLabels[i]) m_itemScoreLabels[i]->setString(std::to_string(m_bonusValue));
    m_itemScores[i].SetVisible(true);
    m_itemScores[i].SetAni("touch", false);
    m_itemStarEffects[i].SetVisible(true);
    m_itemStarEffects[i].SetAni("Default Timeline", false);
    // Only a flag, because Box2D does not allow a body to be destroyed inside a contact callback;
    // UpdateBonusHit removes it after the step.
    m_itemHit[i] = true;
}
