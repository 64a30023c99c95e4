/*
 * Runs one bubble from loading to removal. InitBubble picks the kind and loads its nodes,
 * ShowBubble starts the flight, and MidAnimation retimes that flight while it lasts. A bubble
 * leaves either through SuccessTouchBubble, when its hits are used up, or through ResumeBubble,
 * when the flight is over; both lead to PassBubble, which hands it back to the round. The round is
 * the parent node, looked up at each use and checked for null.
 */
#include "Classes/cuttingZunk/CUTBubble.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"

#include "engine/actions/ActionSpline.h"
#include "engine/actions/Actions.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>

// Apart from kBig, which is mapped to entry 6, a kind is used directly as the index here, so the
// order must agree with the kinds.
const char* const CUT_BUBBLE_TYPE[8] = {
    "game_ccb/cut_bubble_blue.ccbi", "game_ccb/cut_bubble_yellow.ccbi", "game_ccb/cut_bubble_red.ccbi",
    "game_ccb/cut_bubble_green.ccbi", "game_ccb/cut_paint_eff.ccbi",   "game_ccb/cut_poo.ccbi",
    "game_ccb/cut_bigbubble.ccbi",    "game_ccb/bubblebomb.ccbi"};

namespace {
// The touch radius when the sheet lacks the reference frame: about a bubble's width.
constexpr float kFallbackWidth = 85;

// Indexed by cut direction, in the same order as the table below; SuccessTouchBubble limits the
// index to 0 to 3.
const char* const kBigCutTimelines[4] = {"cut_eff_0", "cut_eff_45", "cut_eff_-45", "cut_eff_90"};
const char* const kBigCut2Timelines[4] = {"Default Timeline_0", "Default Timeline_45", "Default Timeline_-45",
                                          "Default Timeline_90"};
const char* const kPaintTimelines[4] = {"Default Timeline_blue", "Default Timeline_yellow", "Default Timeline_red",
                                        "Default Timeline_green"};

// On failure the slot's node stays null, which later code checks before use. A loaded node starts
// hidden.
void loadEffect(sCCBINode& slot, const char* file, eng::Node* owner, int z, bool withZ) {
    slot.node = g_CCBIDataManager.loadbyCache(file, owner, &slot.animationManager);
    if (!slot.node) {
        eng::log("CUTBubble: %s cannot be read", file);
        return;
    }
    if (withZ) owner->addChild(slot.node, z);
    else owner->addChild(slot.node);
    slot.node->setVisible(false);
}

void restartAt(sCCBINode& slot, const eng::Point& at) {
    if (!slot.node) return;
    slot.node->setVisible(false);
    slot.node->setVisible(true);
    slot.node->setPosition(at);
}
} // namespace

CUTBubble::~CUTBubble() { releaseNodes(); }

CUTGameLayer* CUTBubble::round() const { return dynamic_cast<CUTGameLayer*>(getParent()); }

// The flight moves the inner node, not this layer, so touches, effects and score all go by the
// node's position.
eng::Point CUTBubble::getBubblePosition() const { return m_bubble.node ? m_bubble.node->getPosition() : eng::Point(); }

void CUTBubble::InitBubble(int type, const eng::Point& start, const eng::Point& mid, const eng::Point& end,
                           float flightTime) {
    m_flying = false;
    m_hitsLeft = 1;
    if (type == 1) {
        m_path.kind = kBig;
        m_hitsLeft = kBigHits;
        loadEffect(m_bigCutEffect, "game_ccb/cut_big_eff2.ccbi", this, 6, true);
        loadEffect(m_cutEffect, "game_ccb/cut_eff.ccbi", this, 6, true);
    } else if (type == 3) {
        m_path.kind = kPoo;
    } else {
        // The mask keeps the colour within 0 to 3, the four coloured bubbles. m_colour must be set
        // before this call.
        m_path.kind = m_colour & 3;
    }
    m_cut = false;
    m_released = false;
    m_path.start = start;
    m_path.mid = mid;
    m_path.end = end;
    // The base time stays as given, while m_flightTime is worked out from it again and again
    // during the flight.
    m_flightTime = m_baseFlightTime = flightTime;

    if (m_path.kind <= kGreen) {
        loadEffect(m_baseEffect, "game_ccb/cut_base_eff.ccbi", this, 1, true);
        loadEffect(m_paint, "game_ccb/cut_paint_eff.ccbi", this, 0, false);
    } else if (m_path.kind == kBig) {
        // The big bubble uses the m_paint slot for a different file, whose timeline is played at
        // each hit.
        loadEffect(m_paint, "game_ccb/cut_big_eff.ccbi", this, 0, false);
    }

    const int entry = m_path.kind == kBig ? 6 : m_path.kind;
    loadEffect(m_bubble, CUT_BUBBLE_TYPE[entry], this, 0, false);
    m_bubble.SetAni("Default Timeline", false);

    m_scoreFont = cScoreFont::create();
    if (m_scoreFont) addChild(m_scoreFont, 1);

    // All four colours take their size from one red frame, so they share the same touch radius.
    const char* frame = m_path.kind == kBig ? "cut_bigbubble02.png" : m_path.kind == kPoo ? "poo.png" : "cut_bigbubble_red01.png";
    eng::SpriteFrame* reference = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    m_radiusBase = reference ? reference->getOriginalSize().width : kFallbackWidth;
}


void CUTBubble::ShowBubble() {
    m_released = true;
    CUTGameLayer* game = round();
    if (game && m_path.kind == kPoo) game->playSound(CUTGameLayer::kSndSpc02, 1);
    if (game && m_path.kind == kBig) game->playSound(CUTGameLayer::kSndSpc01, 1);

    std::vector<eng::Point> points{m_path.start};
    // A middle point without both coordinates above zero counts as absent, and the path then has
    // just its start and end.
    if (m_path.mid.x > 0 && m_path.mid.y > 0) points.push_back(m_path.mid);
    points.push_back(m_path.end);

    m_passedMid = false;
    // 10 stands for the unchanged speed: MidAnimation works out base / 10 * factor, which gives
    // the base time at first.
    m_speedFactor = 10;
    // One hundredth of the flight time: a flight of 2 seconds is retimed about every 0.02 seconds,
    // or each frame if frames are longer.
    m_stepInterval = m_flightTime / 10 * 0.1f;
    m_stepTimer = m_stepInterval;
    schedule(schedule_selector(CUTBubble::MidAnimation));
    m_flying = true;

    if (!m_bubble.node) return;
    m_bubble.node->stopAllActions();
    eng::CardinalSplineBy* flight = eng::CardinalSplineBy::create(m_baseFlightTime, points, 0);
    // One turn forward and one back, each half the flight time, fill the whole flight.
    eng::RotateBy* turn = eng::RotateBy::create(m_flightTime / 2, 360);
    eng::Spawn* spin = eng::Spawn::create(eng::Sequence::create(turn, turn->reverse(), nullptr), nullptr);
    if (m_path.kind == kBig) scheduleOnce(schedule_selector(CUTBubble::BubbleVisible), 0.1f);
    else m_bubble.node->setVisible(true);
    if (flight) {
        // ResumeBubble finds the flight by this tag, to change its duration or to notice that it
        // has ended.
        flight->setTag(kFlightTag);
        m_bubble.node->runAction(flight);
    }
    if (spin) m_bubble.node->runAction(spin);
}

void CUTBubble::BubbleVisible(float) {
    if (m_bubble.node) m_bubble.node->setVisible(true);
}

// Within 10 of the middle height the timing is left alone and the timer held full. Before that,
// the band from 60 to 10 below the middle slows the flight and other heights speed it up;
// afterwards heights outside the band speed it up more strongly.
void CUTBubble::MidAnimation(float dt) {
    const float y = getBubblePosition().y;
    const float m = m_path.mid.y;
    const float unit = m_flightTime / 10;
    if (y + 10 >= m && y - 10 < m) {
        m_passedMid = true;
        m_stepTimer = m_stepInterval;
    } else if (m_stepTimer <= 0) {
        const bool slowBand = y >= m - 60 && y < m - 10;
        if (!m_passedMid) m_speedFactor += slowBand ? unit * 0.4f : -unit * 0.25f;
        else if (!slowBand) m_speedFactor -= unit * 0.6f;
        // A larger factor means a longer and so slower flight. With a base of 2 seconds, the first
        // slow step adds 0.2 * 0.4 = 0.08, which makes the factor 10.08 and the time 2.016
        // seconds.
        m_flightTime = m_baseFlightTime / 10 * m_speedFactor;
        ResumeBubble(0);
        m_stepTimer = m_stepInterval;
    }
    m_stepTimer -= dt;
}

void CUTBubble::ResumeBubble(float) {
    // A finished action is no longer on the node, so a null here usually means that the flight is
    // over.
    auto* flight = m_bubble.node ? dynamic_cast<eng::CardinalSplineTo*>(m_bubble.node->getActionByTag(kFlightTag)) : nullptr;
    if (flight && !flight->isDone()) {
        flight->changeDuration(m_flightTime);
        return;
    }
    // The retiming must stop first, or the next step would find the flight ended and arrange the
    // removal again.
    unschedule(schedule_selector(CUTBubble::MidAnimation));
    if (m_path.kind == kBig) RemoveBubble(0);
    else scheduleOnce(schedule_selector(CUTBubble::RemoveBubble), 1.0f);
}

void CUTBubble::BubbleActionPause() {
    if (m_bubble.node) m_bubble.node->pauseSchedulerAndActions();
    if (m_flying) unschedule(schedule_selector(CUTBubble::MidAnimation));
}

void CUTBubble::BubbleActionResume() {
    if (m_bubble.node) m_bubble.node->resumeSchedulerAndActions();
    // The step timer and speed factor were left as they were, so the retiming goes on from where
    // it paused.
    if (m_flying) schedule(schedule_selector(CUTBubble::MidAnimation));
}

bool CUTBubble::IsTouchIn(const eng::Point& p) const {
    const eng::Point at = getBubblePosition();
    // The touch area is a circle round the node; a point exactly on its edge is outside.
    return std::hypot(p.x - at.x, p.y - at.y) < m_radiusBase / kRadiusDivisor;
}

// Takes one hit. The effects play at each hit, but the bubble ends only when m_hitsLeft reaches
// zero, so the big one takes kBigHits cuts.
void CUTBubble::SuccessTouchBubble(int direction) {
    CUTGameLayer* game = round();
    --m_hitsLeft;
    if (m_bubble.node) m_bubble.node->setVisible(true);
    if (game) game->playSound(eng::Random::rand() % 2 == 0 ? CUTGameLayer::kSndDrag01 : CUTGameLayer::kSndDrag02, 1);
    const eng::Point at = getBubblePosition();
    // Any direction outside 0 to 2 uses entry 3, the 90 degree timelines.
    const int d = direction >= 0 && direction <= 2 ? direction : 3;

    if (m_path.kind == kBig) {
        restartAt(m_cutEffect, at);
        restartAt(m_bigCutEffect, at);
        if (game) game->BigBubbleBgChange();
        m_cutEffect.SetAni(kBigCutTimelines[d], false);
        m_bigCutEffect.SetAni(kBigCut2Timelines[d], false);
        m_paint.SetAni("Default Timeline", false);
    } else if (m_path.kind == kPoo) {
        if (!game || game->GetShieldCnt() < 1) m_bubble.SetAni("pushed", false);
    } else {
        // The splash is scaled by 1.0 to 1.4 in steps of 0.1.
        if (m_paint.node) m_paint.node->setScale(1 + static_cast<float>(eng::Random::rand() % 5) / 10);
        m_paint.SetAni(kPaintTimelines[m_path.kind & 3], false);
    }
    if (m_hitsLeft > 0) return;

    if (game) game->BigBubbleTimeRePlay();
    if (game && m_path.kind == kBig) game->BigBubbleBgReSet();
    // Tells RemoveBubble that the background has already been reset.
    m_cut = true;
    if (m_path.kind != kPoo) {
        if (m_paint.node) {
            m_paint.node->setVisible(true);
            m_paint.node->setPosition(at);
        }
        if (m_bubble.node) m_bubble.node->setVisible(false);
        if (m_path.kind <= kGreen) {
            restartAt(m_baseEffect, at);
            m_baseEffect.SetAni("Default Timeline", false);
        }
        // The bubble is hidden but stays with the round for one second, so that the splash can be
        // seen.
        scheduleOnce(schedule_selector(CUTBubble::PassBubble), 1.0f);
        return;
    }
    const bool shielded = game && game->GetShieldCnt() > 0;
    if (shielded) {
        // The round may drop this bubble now: nothing of it is touched after, so the combo
        // reset runs first.
        game->ResetCombo();
        PassBubble(0);
        return;
    }
    scheduleOnce(schedule_selector(CUTBubble::PassBubble), 1.0f);
    if (game) game->ResetCombo();
}

void CUTBubble::ScoreFontShow(int points, int multiplier) {
    if (!m_scoreFont) return;
    m_scoreFont->setPosition(getBubblePosition());
    m_scoreFont->Show(points, multiplier, false, 0, false);
}

void CUTBubble::PassBubble(float) {
    CUTGameLayer* game = round();
    // While the round reports this, the bubble is neither stopped nor handed back.
    if (game && game->getPassBubbleOver()) return;
    unschedule(schedule_selector(CUTBubble::MidAnimation));
    if (m_bubble.node) m_bubble.node->stopAllActions();
    // Must stay last, as the round may let go of this bubble here.
    if (game) game->RemoveBubble(this);
}

void CUTBubble::RemoveBubble(float) {
    // Reached without a final cut, for example when a big bubble flies out: the background still
    // has to be reset, once.
    if (!m_cut) {
        m_cut = true;
        CUTGameLayer* game = round();
        if (game && m_path.kind == kBig) game->BigBubbleBgReSet();
    }
    PassBubble(0);
}

// Takes the bubble out at once, without asking getPassBubbleOver. The waiting PassBubble is
// cancelled first so that it does not hand the bubble back a second time.
void CUTBubble::InitRemoveBubble() {
    unschedule(schedule_selector(CUTBubble::PassBubble));
    unschedule(schedule_selector(CUTBubble::MidAnimation));
    if (m_bubble.node) m_bubble.node->stopAllActions();
    CUTGameLayer* game = round();
    if (game) game->RemoveBubble(this);
}

// Only the animation managers are released here; the nodes belong to their parent.
void CUTBubble::releaseNodes() {
    for (sCCBINode* n : {&m_bigCutEffect, &m_cutEffect, &m_baseEffect, &m_bubble, &m_paint})
        eng::safeRelease(n->animationManager);
}

void CUTBubble::onExit() {
    eng::Layer::onExit();
    for (sCCBINode* n : {&m_bigCutEffect, &m_cutEffect, &m_baseEffect, &m_bubble, &m_paint}) {
        if (n->node) n->node->removeFromParentAndCleanup(true);
        // Cleared so that the null checks in the other methods skip a node that has been removed.
        n->node = nullptr;
    }
    if (m_scoreFont) m_scoreFont->removeFromParentAndCleanup(true);
    m_scoreFont = nullptr;
    releaseNodes();
}
