/*
 * Carries one target from its creation to its removal. CreateTarget builds the parts, PushTarget
 * starts a timer that watches for the end of the path and pulls the reticles, and succAct takes
 * the hits. Every way out goes through RemoveTarget, which hands the layer back to the controller.
 * The controller is found as the parent node, so the rules that need it work only while this layer
 * is its child.
 */
#include "Classes/targetZunk/TGPTargetLayer.h"

#include "Classes/targetZunk/TGPScore.h"
#include "Classes/targetZunk/TGPTargetNode.h"
#include "Classes/targetZunk/TGPUILayer.h"

#include "engine/actions/Actions.h"

#include <cmath>

namespace {
constexpr float kPullReach = 1.3f;
constexpr float kClayRemoveDelay = 1.5f;
constexpr float kUfoRemoveDelay = 2.2f;
} // namespace

TGPTargetLayer* TGPTargetLayer::create() {
    auto* layer = new TGPTargetLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TGPTargetLayer::~TGPTargetLayer() { eng::safeRelease(m_effect.animationManager); }

bool TGPTargetLayer::init() {
    if (!eng::Layer::init()) return false;
    // The target is a point that flies: the layer's own box would cover the window.
    setContentSize(eng::Size(0, 0));
    return true;
}

// The three child pointers are cleared as the children are removed, so the getters return null
// after the exit.
void TGPTargetLayer::onExit() {
    unscheduleAllSelectors();
    eng::Layer::onExit();
    if (m_score) m_score->removeFromParentAndCleanup(true);
    if (m_node) m_node->removeFromParentAndCleanup(true);
    if (m_effect.node) m_effect.node->removeFromParentAndCleanup(true);
    m_score = nullptr;
    m_node = nullptr;
    m_effect.node = nullptr;
    eng::safeRelease(m_effect.animationManager);
}

TGPUILayer* TGPTargetLayer::controller() const { return dynamic_cast<TGPUILayer*>(getParent()); }

int TGPTargetLayer::CreateTarget(const target& record) {
    m_shown = m_leftTaken = m_rightTaken = m_succeeded = false;
    const bool ufo = record.kind == 2;
    eng::CCBAnimationManager* manager = nullptr;
    m_node = dynamic_cast<TGPTargetNode*>(g_CCBIDataManager.loadbyCache(
        ufo ? "game_ccb/clay_ufo.ccbi" : "game_ccb/clay_target.ccbi", this, &manager, "mNode", TGPTargetLoader::loader()));
    if (!m_node) m_node = TGPTargetNode::create();   // a bare look keeps the target's rules where the file gives none
    if (m_node) {
        m_node->SetAniMgr(manager);
        // Runs after the load because for a UFO it sets the frame of the picture that the load has
        // bound.
        m_node->InitTarget(record.kind);
        m_node->setVisible(false);
        addChild(m_node, 0);
    }
    eng::safeRelease(manager);
    m_target = record;
    if ((m_score = TGPScore::create())) {
        m_score->load();
        addChild(m_score, 3);
    }
    m_effect.node = g_CCBIDataManager.loadbyCache(ufo ? "game_ccb/clay_eff_ufo.ccbi" : "game_ccb/hit_eff_homerun.ccbi",
                                                  this, &m_effect.animationManager);
    if (m_effect.node) {
        addChild(m_effect.node, 1);
        m_effect.node->setVisible(false);
    }
    // A UFO starts with 10 points, other kinds with 1. Without a node the layer counts down its
    // own single point in succAct.
    m_hitPoints = m_node ? m_node->getTargetHP() : 1;
    return m_hitPoints;
}

float TGPTargetLayer::PushTarget(float) {
    if (m_node) {
        m_node->setVisible(true);
        m_node->SetAni(0);
        m_node->IsShow();
    }
    m_shown = true;
    if (TGPUILayer* ui = controller()) m_aimWidth = ui->getAmingWidth();
    schedule(schedule_selector(TGPTargetLayer::ShowTimer));
    return m_target.gap;
}

void TGPTargetLayer::ShowTimer(float) {
    // Arrival is read from the position, not from the end of the flight action: x has to equal the
    // end point's x exactly, and y is not looked at.
    if (getPositionX() == m_target.path.endPos.x) {
        RemoveTarget(0);
        return;
    }
    AmingMovingTest();
}

void TGPTargetLayer::AmingMovingTest() {
    TGPUILayer* ui = controller();
    // Each reticle is pulled once per flight, so nothing is left to do when both are taken.
    if (!ui || (m_leftTaken && m_rightTaken)) return;
    // A start at x 10 or less counts as coming from the left. The reticle on the entry side is
    // then pulled first, to the height of the first middle point, and the opposite one second, to
    // the height of the second.
    const bool fromLeft = m_startPos.x <= 10;
    int side;   // 0 left reticle, 1 right
    float pairedY;
    if (fromLeft) {
        side = m_leftTaken ? 1 : 0;
        pairedY = m_leftTaken ? m_target.path.mid2Pos.y : m_target.path.mid1Pos.y;
    } else {
        side = m_rightTaken ? 0 : 1;
        pairedY = m_rightTaken ? m_target.path.mid2Pos.y : m_target.path.mid1Pos.y;
    }
    const eng::Point reticle = side == 0 ? ui->getLeftAmingPosition() : ui->getRightAmingPosition();
    // With an aim width of 80 the reach is 104, so a target coming from the left starts to pull a
    // reticle at x 170 once it has passed x 66.
    if (std::fabs(reticle.x - getPositionX()) >= m_aimWidth * kPullReach) return;
    ui->setAmingMovingAction(side, eng::Point(reticle.x, pairedY));
    (side == 0 ? m_leftTaken : m_rightTaken) = true;
}

bool TGPTargetLayer::IsTargetIn(int side) {
    TGPUILayer* ui = controller();
    if (!ui) return false;
    // An aim width of 80 gives a hit radius of 80, or about 94.5 in the last stage.
    const float radius = m_aimWidth / 1.1f * (ui->getIsLastStage() ? 1.3f : 1.1f);
    const eng::Point at = getPosition();
    const bool left = at.distance(ui->getLeftAmingPosition()) < radius;
    const bool right = at.distance(ui->getRightAmingPosition()) < radius;
    // One reticle on the target is enough here; it need not be inside both.
    if (side == kBoth) return left || right;
    if (side == kLeft) return left;
    if (side == kRight) return right;
    return false;
}

void TGPTargetLayer::succAct(int side) {
    TGPUILayer* ui = controller();
    m_effect.SetVisible(true);
    if (m_node) {
        m_node->setMinusTargetHP();
        m_hitPoints = m_node->getTargetHP();
    } else {
        --m_hitPoints;
    }
    if (m_target.kind == 2) {
        if (m_node) {
            if (side == kLeft || side == kRight) m_node->showDamaged();
            m_node->SetAni(side == kLeft ? 1 : side == kRight ? 2 : 3);
        }
        // Only a UFO that survives the hit freezes the round; a destroyed one ends the freeze
        // further down.
        if (ui && m_hitPoints > 0) ui->UFOTimePause();
        if (m_node) m_node->setUFOgage(m_hitPoints);
        m_effect.SetAni("Default Timeline", false);
    } else {
        m_effect.SetAni("hit_eff_foul", false);
    }
    if (m_hitPoints > 0) return;
    m_shown = false;
    m_succeeded = true;
    if (m_node) m_node->setVisible(false);
    // In the last stage the timer runs on until the removal, so a destroyed target can still pull
    // a reticle it has not taken yet.
    if (!ui || !ui->getIsLastStage()) unschedule(schedule_selector(TGPTargetLayer::ShowTimer));
    if (m_target.kind == 2) {
        // Comes before the delayed removal is scheduled: earlier hits have paused this layer's
        // scheduler, and this call resumes it.
        if (ui) ui->UFOActionRePlay();
        scheduleOnce(schedule_selector(TGPTargetLayer::RemoveTarget), kUfoRemoveDelay);
    } else {
        scheduleOnce(schedule_selector(TGPTargetLayer::RemoveTarget), kClayRemoveDelay);
    }
}

void TGPTargetLayer::ScoreFontShow(int points, int multiplier) {
    TGPUILayer* ui = controller();
    if (ui) {
        // A UFO with one point or less left gets the explosion sound, one with more the plain hit
        // sound.
        if (m_target.kind == 2) ui->playSound(m_hitPoints <= 1 ? TGPUILayer::kSndUfoExplode : TGPUILayer::kSndUfoHit, 1);
        else ui->playSound(TGPUILayer::kSndDiscHit, 1);
    }
    // Only kind 1 passes a bonus on; a bonus of 0 keeps the second label hidden.
    if (m_score) m_score->ShowScore(points, multiplier, false, 0, m_target.kind == 1 && ui ? ui->getBonusScore() : 0);
}

void TGPTargetLayer::RemoveTarget(float) {
    // Stops the flight timer and any delayed removal, so a target is not handed back twice.
    unscheduleAllSelectors();
    // The controller lets go of the layer: nothing of it may be touched after this.
    if (TGPUILayer* ui = controller()) ui->RemoveTarget(this);
}
