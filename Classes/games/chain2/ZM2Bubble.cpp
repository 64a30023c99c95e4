/*
 * Gives a pooled bubble its art, its slide along the path and its burst. setType loads a hidden
 * burst and a visible body that stay with the bubble through every reuse, while reset clears the
 * state of the last use. Detonate shows the burst and the score, then schedules destroyByParent,
 * which hands the bubble to the game layer; destroy is for the end of the pool and drops the art
 * itself.
 */
#include "Classes/games/chain2/ZM2Bubble.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/chain2/ZM2GameLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/WidgetLoaders.h"

namespace {
struct Art {
    const char* body;
    const char* burst;
};

// Indexed by type - 1, so the rows must keep the order of the type constants: kBomb is 5 and reads
// row 4, line_bomb.ccbi.
const Art kArt[ZM2Bubble::kLastType] = {
    {"game_ccb/bubblecat_blue.ccbi", "game_ccb/bubble_exp.ccbi"},
    {"game_ccb/bubblecat_pink.ccbi", "game_ccb/bubble_exp.ccbi"},
    {"game_ccb/bubblecat_yellow.ccbi", "game_ccb/bubble_exp.ccbi"},
    {"game_ccb/bubblecat_green.ccbi", "game_ccb/bubble_exp.ccbi"},
    {"game_ccb/line_bomb.ccbi", "game_ccb/line_eff_bomb.ccbi"},
    {"game_ccb/line_rainbow_bomb.ccbi", "game_ccb/line_eff_rainbow.ccbi"},
    {"game_ccb/line_paintbubble.ccbi", "game_ccb/line_paint_pink.ccbi"},
    {"game_ccb/line2_return.ccbi", "game_ccb/bubble_exp.ccbi"},
};

// Nulling the pointer lets destroy and the destructor both call this with a single release.
void dropManager(sCCBINode& art) {
    if (!art.animationManager) return;
    art.animationManager->release();
    art.animationManager = nullptr;
}

} // namespace

const char* ZM2Bubble::bodyFile(int type) { return isValidType(type) ? kArt[type - 1].body : ""; }
const char* ZM2Bubble::burstFile(int type) { return isValidType(type) ? kArt[type - 1].burst : ""; }

ZM2Bubble* ZM2Bubble::create() {
    auto* bubble = new ZM2Bubble();
    if (!bubble->init()) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

ZM2Bubble::~ZM2Bubble() {
    dropManager(m_body);
    dropManager(m_burst);
}

// The node fields are simply overwritten, so a second call would lose track of the first set of
// art. An invalid type is stored but gets no art.
void ZM2Bubble::setType(int type) {
    m_type = type;
    if (!isValidType(type)) return;
    // The cat bubbles' files name the touch game's class; here they are plain sprites.
    m_body.node = g_CCBIDataManager.loadbyCache(bodyFile(type), this, &m_body.animationManager, "cmBubbleCat",
                                                eng::SpriteLoader::loader());
    if (m_body.node) {
        addChild(m_body.node);
        m_body.node->setVisible(true);
    }
    m_burst.node = g_CCBIDataManager.loadbyCache(burstFile(type), this, &m_burst.animationManager);
    if (m_burst.node) {
        addChild(m_burst.node);
        m_burst.node->setVisible(false);
    }
    m_score = cScoreFont::create();
    if (m_score) {
        addChild(m_score, 1);
        m_score->setVisible(false);
    }
}

// The type and the loaded art stay. Cancelling the schedules and clearing m_burstPending belong
// together: with the flag left on, the next Detonate would never schedule the removal. The links
// are only dropped here; neighbours that still point at this bubble are not told.
void ZM2Bubble::reset() {
    stopAllActions();
    unscheduleAllSelectors();
    m_burstPending = false;
    if (m_score) m_score->setVisible(false);
    m_points = m_multiplier = 0;
    setPosition(eng::Point(0, 0));
    m_body.SetVisible(true);
    setAni("line_move");
    m_burst.SetVisible(false);
    m_distance = 0;
    m_storeStep = kStoreStep;
    m_distanceStore = m_velocityStore = 0;
    m_stacking = m_explodable = m_forced = m_rainbow = m_reverse = m_bindBonus = false;
    m_prev = m_next = m_bindPrev = m_bindNext = nullptr;
}

void ZM2Bubble::setAni(const char* name) {
    if (m_body.animationManager) m_body.animationManager->runAnimationsForSequenceNamed(name);
}

// Works off one frame of both stores. A distance store of 25 adds 10, 10 and 5 over three calls. A
// velocity store of 5 adds 5, 3 and 1, losing 2 each time until it is 0. Negative stores mirror
// this and move the bubble back.
void ZM2Bubble::moveStore() {
    const float s = m_distanceStore, k = m_storeStep;
    if (s >= 0) {
        if (s <= k) m_distance += s, m_distanceStore = 0;
        else m_distance += k, m_distanceStore -= k;
    } else {
        if (-s <= k) m_distance += s, m_distanceStore = 0;
        else m_distance -= k, m_distanceStore += k;
    }
    const float v = m_velocityStore;
    m_distance += v;
    if (v >= 0) m_velocityStore = v < kVelocityDecay ? 0 : v - kVelocityDecay;
    else m_velocityStore = v > -kVelocityDecay ? 0 : v + kVelocityDecay;
}

void ZM2Bubble::Detonate() {
    setSaveAniPlay(0);
    // Asked again while pending, the removal keeps its first time.
    if (m_burstPending) return;
    m_burstPending = true;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&ZM2Bubble::destroyByParent), kBurstTime);
}

// A rainbow burst keeps the body on screen with its own sequence; otherwise the body is hidden.
// The score shows only for positive points, and the bubble is then reordered in its parent to the
// bursting layer.
void ZM2Bubble::setSaveAniPlay(float) {
    if (m_rainbow) setAni("line_rainbow");
    else m_body.SetVisible(false);
    if (m_burst.animationManager) {
        m_burst.SetVisible(true);
        // The burst's sparks (its child of tag 0) start over with each burst.
        m_burst.SetAni("Default Timeline", true);
    }
    if (m_score && m_points > 0) {
        m_score->setPosition(eng::Point(0, 0));
        m_score->setVisible(true);
        m_score->Show(m_points, m_multiplier, false, 3, false);
        if (getParent()) getParent()->reorderChild(this, ZM2GameLayer::kZBursting);
    }
}

// The flag is cleared before the hand-over. Under a parent that is not the game layer nothing more
// happens.
void ZM2Bubble::destroyByParent(float) {
    m_burstPending = false;
    if (auto* layer = dynamic_cast<ZM2GameLayer*>(getParent())) layer->destroyBubble(this);
}

void ZM2Bubble::destroy() {
    dropManager(m_body);
    dropManager(m_burst);
    if (m_body.node) m_body.node->removeFromParentAndCleanup(true);
    if (m_burst.node) m_burst.node->removeFromParentAndCleanup(true);
    m_body.node = m_burst.node = nullptr;
}
