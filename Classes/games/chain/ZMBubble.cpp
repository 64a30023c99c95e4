/*
 * Loads a bubble's scene nodes for its kind, turns stored pushes into distance along the path, and
 * plays its explosion. setType does the loading once; reset then makes the same nodes ready for
 * another use without loading again. Detonate takes the bubble out of play at once and starts a
 * timer, after which the parent ZMGameMain is asked to take it away.
 */
#include "games/chain/ZMBubble.h"

#include "Classes/GameUI/cScoreFont.h"
#include "games/chain/ZMGameMain.h"

#include "engine/ccb/WidgetLoaders.h"

namespace {
struct Kind {
    const char* main;
    const char* effect;
    int prewarm;
};

// Row is type - 1, so the rows follow the type numbers: kBlue (1) reads row 0 and kPaint (7) row
// 6. A new kind needs its row here and a higher kLastType.
const Kind kKinds[ZMBubble::kLastType] = {
    {"game_ccb/bubblecat_blue.ccbi", "game_ccb/bubble_exp.ccbi", 20},
    {"game_ccb/bubblecat_pink.ccbi", "game_ccb/bubble_exp.ccbi", 20},
    {"game_ccb/bubblecat_yellow.ccbi", "game_ccb/bubble_exp.ccbi", 20},
    {"game_ccb/bubblecat_green.ccbi", "game_ccb/bubble_exp.ccbi", 20},
    {"game_ccb/line_bomb.ccbi", "game_ccb/line_eff_bomb.ccbi", 5},
    {"game_ccb/line_rainbow_bomb.ccbi", "game_ccb/line_eff_rainbow.ccbi", 5},
    {"game_ccb/line_paintbubble.ccbi", "game_ccb/line_paint_pink.ccbi", 5},
};

// A type outside 1 to 7 gives null; prewarmCount then answers 0 and setType loads nothing.
const Kind* kindOf(int type) {
    return (type >= ZMBubble::kFirstType && type <= ZMBubble::kLastType) ? &kKinds[type - 1] : nullptr;
}

// The delegate is cleared before the release because others may still hold the manager, which
// would otherwise call back into a deleted bubble. Setting the pointer to null lets the destructor
// run this again after destroy without a second release.
void releaseManager(sCCBINode& ccb) {
    if (!ccb.animationManager) return;
    if (ccb.animationManager->getDelegate()) ccb.animationManager->setDelegate(nullptr);
    ccb.animationManager->release();
    ccb.animationManager = nullptr;
}

} // namespace

int ZMBubble::prewarmCount(int type) { return kindOf(type) ? kindOf(type)->prewarm : 0; }

ZMBubble* ZMBubble::create() {
    auto* bubble = new ZMBubble();
    if (!bubble->init()) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

ZMBubble::~ZMBubble() {
    releaseManager(m_main);
    releaseManager(m_effect);
}

void ZMBubble::onExit() {
    if (m_main.animationManager && m_main.animationManager->getDelegate() == this)
        m_main.animationManager->setDelegate(nullptr);
    if (m_effect.animationManager && m_effect.animationManager->getDelegate() == this)
        m_effect.animationManager->setDelegate(nullptr);
    eng::Layer::onExit();
}

// A repeated call would add a second set of children and lose the pointers to the first, which is
// why a bubble keeps one kind for life.
void ZMBubble::setType(int type) {
    m_type = type;
    const Kind* kind = kindOf(type);
    if (!kind) return;
    // The cat bubbles' files name the touch game's class; here they are plain sprites.
    m_main.node = g_CCBIDataManager.loadbyCache(kind->main, this, &m_main.animationManager, "cmBubbleCat",
                                                eng::SpriteLoader::loader());
    if (m_main.node) addChild(m_main.node);
    if (kind->effect[0]) {
        m_effect.node = g_CCBIDataManager.loadbyCache(kind->effect, this, &m_effect.animationManager);
        if (m_effect.node) {
            m_effect.node->setVisible(false);
            addChild(m_effect.node);
        }
    }
    m_score = cScoreFont::create();
    if (m_score) {
        m_score->setVisible(false);
        addChild(m_score, 1);
    }
}

void ZMBubble::reset() {
    // A destroyByParent timer left over from the last explosion would take the bubble away in the
    // middle of its new use. The type is not reset, since the pool files the bubble by it.
    unscheduleAllSelectors();
    if (m_score) m_score->setVisible(false);
    m_zunkPoints = 0;
    m_multiplier = 0;
    setPosition(eng::Point(0, 0));
    m_main.SetVisible(true);
    m_effect.SetVisible(false);
    setAni("line_move");
    m_distance = 0;
    m_storeStep = kStoreStep;
    m_distanceStore = 0;
    m_velocityStore = 0;
    m_stacking = m_explodable = m_forced = m_rainbow = m_active = m_reverse = false;
    m_prev = m_next = m_bindPrev = m_bindNext = nullptr;
}

void ZMBubble::setAni(const char* name) {
    if (m_main.animationManager) m_main.animationManager->runAnimationsForSequenceNamed(name);
}

bool ZMBubble::moveBasic(float delta) {
    if (!m_active) return false;
    m_distance += delta;
    return true;
}

// Moves at most m_storeStep per call from the distance store: 25 is worked off as 10, 10 and 5,
// and -25 the same way backwards. It does not look at m_active, unlike moveBasic.
void ZMBubble::moveStore() {
    if (m_distanceStore < 0) {
        if (m_storeStep < -m_distanceStore) {
            m_distance -= m_storeStep;
            m_distanceStore += m_storeStep;
        } else {
            m_distance += m_distanceStore;
            m_distanceStore = 0;
        }
    } else if (m_distanceStore > m_storeStep) {
        m_distance += m_storeStep;
        m_distanceStore -= m_storeStep;
    } else {
        m_distance += m_distanceStore;
        m_distanceStore = 0;
    }

    // The velocity is added whole and then shrinks by 2 towards zero without crossing it: 5 moves
    // the bubble by 5, 3 and 1, 9 in all.
    m_distance += m_velocityStore;
    if (m_velocityStore < 0) m_velocityStore = (m_velocityStore > -kVelocityDecay) ? 0 : m_velocityStore + kVelocityDecay;
    else m_velocityStore = (m_velocityStore < kVelocityDecay) ? 0 : m_velocityStore - kVelocityDecay;
}

void ZMBubble::Detonate() {
    setSaveAniPlay(0);
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&ZMBubble::destroyByParent), kDetonateTime);
}

void ZMBubble::setSaveAniPlay(int) {
    // A bubble caught by a rainbow keeps its main node in view to play its own animation;
    // otherwise the effect takes the node's place.
    if (m_rainbow) setAni("line_rainbow");
    else m_main.SetVisible(false);
    if (m_effect.node) {
        m_effect.node->setVisible(true);
        m_effect.SetAni("Default Timeline", true);
    }
    // The points must be set before the explosion. A scoring bubble is raised to order 2, so its
    // number is not covered by bubbles exploding without points at order 1.
    if (m_zunkPoints > 0 && m_score) {
        m_score->setVisible(true);
        m_score->setPosition(eng::Point(0, 0));
        m_score->Show(m_zunkPoints, m_multiplier, false, 3, false);
        if (getParent()) getParent()->reorderChild(this, 2);
    } else if (getParent()) {
        getParent()->reorderChild(this, 1);
    }
    m_active = false;
}

void ZMBubble::destroyByParent(float) {
    // Works only while the bubble is a direct child of ZMGameMain; under another parent, or none,
    // nothing happens.
    if (auto* main = dynamic_cast<ZMGameMain*>(getParent())) main->destroyBubble(this);
}

void ZMBubble::destroy() {
    releaseManager(m_main);
    releaseManager(m_effect);
    if (m_main.node) m_main.node->removeFromParentAndCleanup(true);
    if (m_effect.node) m_effect.node->removeFromParentAndCleanup(true);
    m_main.node = m_effect.node = nullptr;
}
