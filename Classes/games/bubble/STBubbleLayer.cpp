/*
 * Runs a pooled bubble from its first picture to its return to the board. setType fixes the kind
 * and builds the main node, makeEffects adds the hidden effect nodes, and reset readies the bubble
 * for another use. A bubble leaves play through saveCat and setSaveAni, or through hideCat. The
 * end of the watched timeline, or of a bead's flight, leads to destroyByParent, which hands the
 * bubble to STGameMain. The animation managers are retained here, while the nodes belong to the
 * bubble as children.
 */
#include "games/bubble/STBubbleLayer.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/bubble/STGameMain.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/WidgetLoaders.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <cstdio>

namespace {

// A null entry means the kind has no such effect, and makeEffects then builds no node for it.
struct KindFiles {
    const char* name;
    const char* main;      // a scene file, or a sprite frame for rocks and beads
    bool mainIsFrame;
    const char* escape;
    const char* burst;
    const char* wall;
};

// Indexed directly by kind, 1 to 6; row 0 only fills the place of "no kind". Rows must stay in the
// order of eSTBubbleKind.
const KindFiles kFiles[STBubbleLayer::kKinds + 1] = {
    {"", nullptr, false, nullptr, nullptr, nullptr},
    {"pink", "game_ccb/bubblecat_pink.ccbi", false, "game_ccb/bubble_esc_pink.ccbi", "game_ccb/bubble_exp.ccbi", nullptr},
    {"blue", "game_ccb/bubblecat_blue.ccbi", false, "game_ccb/bubble_esc_blue.ccbi", "game_ccb/bubble_exp.ccbi", nullptr},
    {"yellow", "game_ccb/bubblecat_yellow.ccbi", false, "game_ccb/bubble_esc_yellow.ccbi", "game_ccb/bubble_exp.ccbi",
     nullptr},
    {"rock", "rock.png", true, "game_ccb/rock_break.ccbi", nullptr, "game_ccb/toss_wall.ccbi"},
    {"bomb", "game_ccb/bubblebomb.ccbi", false, "game_ccb/cs_bomb.ccbi", nullptr, nullptr},
    {"bead", "bead.png", true, "game_ccb/rock_break.ccbi", nullptr, "game_ccb/toss_wall.ccbi"},
};

const char* const kDefaultTimeline = "Default Timeline";

// Takes the pointer by reference so that the member itself becomes null and a repeated call does
// nothing.
void releaseManager(eng::CCBAnimationManager*& m) {
    if (m) m->release();
    m = nullptr;
}

} // namespace

const char* STBubbleLayer::kindName(int kind) { return isKind(kind) ? kFiles[kind].name : ""; }

STBubbleLayer* STBubbleLayer::create() {
    auto* b = new STBubbleLayer();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

STBubbleLayer::~STBubbleLayer() { releaseManagers(); }

void STBubbleLayer::releaseManagers() {
    // Delegates are cut before the release: a manager that something else still holds would
    // otherwise call back into a bubble that is gone.
    for (eng::CCBAnimationManager* m : {m_mainManager, m_escapeManager, m_burstManager, m_wallManager})
        if (m) m->setDelegate(nullptr);
    releaseManager(m_mainManager);
    releaseManager(m_escapeManager);
    releaseManager(m_burstManager);
    releaseManager(m_wallManager);
}

void STBubbleLayer::onEnter() { eng::Layer::onEnter(); }

void STBubbleLayer::onExit() {
    // The managers hold their delegate; cutting it here breaks the cycle with this node.
    for (eng::CCBAnimationManager* m : {m_mainManager, m_escapeManager, m_burstManager, m_wallManager})
        if (m) m->setDelegate(nullptr);
    eng::Layer::onExit();
}

// The three colour cats pass an extra sprite loader under the class name "cmBubbleCat"; other
// files load without it. The returned node is already a child, so callers keep a plain pointer.
eng::Node* STBubbleLayer::loadNode(const char* file, eng::CCBAnimationManager** manager, bool colourCat) {
    eng::Node* node = colourCat
                          ? g_CCBIDataManager.loadbyCache(file, this, manager, "cmBubbleCat",
                                                          eng::CustomNodeLoader<eng::Sprite, eng::SpriteLoader>::loader())
                          : g_CCBIDataManager.loadbyCache(file, this, manager);
    if (!node) {
        // A missing file leaves an empty node in its place: the bubble still plays and times out.
        eng::log("STBubbleLayer: %s cannot be read", file);
        node = eng::Node::create();
    }
    addChild(node);
    return node;
}

void STBubbleLayer::setType(int kind) {
    // The first valid kind stays for life, so a pooled bubble can only be used again as the same
    // kind.
    if (!isKind(kind) || m_kind) return;
    m_kind = kind;
    const KindFiles& f = kFiles[kind];
    if (f.mainIsFrame) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(f.main);
        if (!s) {
            eng::log("STBubbleLayer: no sprite frame %s", f.main);
            // An empty sprite keeps m_main non-null, so shakes and flights still run when the
            // frame is missing.
            s = eng::Sprite::create();
        }
        m_main = s;
        addChild(m_main);
    } else {
        m_main = loadNode(f.main, &m_mainManager, isColour(kind));
    }
}

void STBubbleLayer::makeEffects() {
    if (m_effectsMade || !isKind(m_kind)) return;
    m_effectsMade = true;
    const KindFiles& f = kFiles[m_kind];
    if (f.escape) m_escape = loadNode(f.escape, &m_escapeManager, false);
    if (f.burst) m_burst = loadNode(f.burst, &m_burstManager, false);
    if (f.wall) m_wall = loadNode(f.wall, &m_wallManager, false);
    // Hidden until play shows them; otherwise the effects would cover the bubble while it is still
    // in the grid.
    for (eng::Node* n : {m_escape, m_burst, m_wall})
        if (n) n->setVisible(false);
    m_score = cScoreFont::create();
    if (m_score) {
        addChild(m_score, 1);
        m_score->setVisible(false);
    }
}

// Brings back the look and flags of a fresh bubble after an earlier escape or shake. The grid cell
// and the full-line flag are not touched and keep their values from the last use.
void STBubbleLayer::reset() {
    if (m_score) m_score->setVisible(false);
    m_zunkPoints = m_zunkMultiplier = 0;
    setPosition(eng::Point(0, 0));
    if (m_main) {
        m_main->stopAllActions();
        m_main->setPosition(eng::Point(0, 0));
        m_main->setVisible(true);
    }
    for (eng::Node* n : {m_escape, m_burst, m_wall})
        if (n) n->setVisible(false);
    // Rocks and beads show a plain sprite frame and have no main manager, so there is no timeline
    // to restart.
    if (m_mainManager) m_mainManager->runAnimationsForSequenceNamed(kDefaultTimeline);
    m_valid = true;
    m_blastEffect = false;
    // Beads start as dummies; for other kinds this clears a mark left by setDummy.
    m_dummy = m_kind == ST_KIND_BEAD;
    m_saveDelay = 0;
}

void STBubbleLayer::destroy() {
    // Removing a child may free it, so each pointer is nulled at once and later calls skip the
    // missing part.
    for (eng::Node** n : {&m_main, &m_escape, &m_burst, &m_wall}) {
        if (!*n) continue;
        (*n)->removeFromParentAndCleanup(true);
        *n = nullptr;
    }
    releaseManagers();
    m_effectsMade = true;   // a destroyed bubble makes nothing again
}

void STBubbleLayer::play(eng::Node* node, eng::CCBAnimationManager* manager) {
    if (!node) return;
    node->setVisible(true);
    sCCBINode ccb;
    ccb.node = node;
    ccb.animationManager = manager;
    ccb.SetAni(kDefaultTimeline, true);
}

// --- leaving play ---

void STBubbleLayer::saveCat(float delay) {
    // Out of play at once, though still visible: the picture changes only when setSaveAni runs,
    // which also uses the delay stored here.
    m_valid = false;
    m_saveDelay = delay;
}

void STBubbleLayer::setSaveAni() {
    if (m_saveDelay <= 0) setSaveAniPlay(0);
    else scheduleOnce(schedule_selector(STBubbleLayer::setSaveAniPlay), m_saveDelay);
}

void STBubbleLayer::setSaveAniPlay(float) {
    // Beads play no timeline: the whole bubble flies off to a random point. On a field 640 wide, x
    // is drawn from -200 to 840. For x = 300 the target is the top edge; for x = -120, beyond the
    // 50-point margin, the height is random from 150 below the bead to 50 above the top.
    if (m_kind == ST_KIND_BEAD) {
        const eng::Size w = eng::Director::getInstance()->getWinSize();
        const float x = static_cast<float>(RandomIntRange(-200, static_cast<int>(w.width) + 200));
        float y = w.height;
        if (x < -50 || x > w.width + 50)
            y = static_cast<float>(RandomIntRange(static_cast<int>(getPosition().y - 150), static_cast<int>(w.height + 50)));
        const float wait = RandomFloatRange(0.1f, 0.35f);
        const float fly = RandomFloatRange(0.4f, 0.6f);
        // Wait and flight take 0.5 to 0.95 seconds together. The closing call returns the bead to
        // the board, as no animation manager reports an end here.
        runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::MoveTo::create(fly, eng::Point(x, y)),
                                        eng::CallFunc::create(this, callfunc_selector(STBubbleLayer::destroyByParent)),
                                        nullptr));
        return;
    }
    makeEffects();
    if (m_main) m_main->setVisible(false);
    // A bomb shows its blast only if setExplodeBombEffect marked it; other kinds show their escape
    // without a mark.
    if (m_escape && (m_kind != ST_KIND_BOMB || m_blastEffect)) {
        // The escape manager reports the end. The burst below is started without setting a
        // delegate, so the return is tied to the escape and not to whichever finishes first.
        if (m_escapeManager) m_escapeManager->setDelegate(this);
        play(m_escape, m_escapeManager);
    }
    if (m_burst) play(m_burst, m_burstManager);
    eng::Node* parent = getParent();
    if (m_zunkPoints > 0 && m_score) {
        m_score->setPosition(eng::Point(0, 0));
        m_score->Show(m_zunkPoints, m_zunkMultiplier, false, cScoreFont::kBonusOnlyGameType, false);
        // Bubbles with a score pop-up go to order 2, above those leaving without points at 1, so
        // the numbers are not covered.
        if (parent) parent->reorderChild(this, 2);
    } else if (parent) {
        parent->reorderChild(this, 1);
    }
}

// Leaves with the burst alone, without escape or score, so here the burst manager gets the
// delegate. Only the colour cats have a burst file; for other kinds no timeline starts.
void STBubbleLayer::hideCat() {
    makeEffects();
    if (m_mainManager && m_main) m_main->setVisible(false);
    if (m_burst) {
        if (m_burstManager) m_burstManager->setDelegate(this);
        play(m_burst, m_burstManager);
    }
    m_valid = false;
}

// Nudges the bubble along the direction and back, more weakly the farther it is from the impact
// point. Rocks and beads play their wall timeline instead.
void STBubbleLayer::setShakeAni(const eng::Point& direction, const eng::Point& from) {
    if (m_kind == ST_KIND_ROCK || m_kind == ST_KIND_BEAD) {
        makeEffects();
        play(m_wall, m_wallManager);
        return;
    }
    if (!m_main) return;
    m_main->stopAllActions();
    // A shake cut short by the next one starts from the rest position, so shakes never drift.
    m_main->setPosition(eng::Point(0, 0));
    eng::Point unit;
    // A direction of zero length has no unit vector; the bubble then stays in place, but the
    // sequence still reaches setShakeEnd.
    if (!direction.normalize(&unit)) unit = eng::Point(0, 0);
    // Falls from 1 towards 0 with distance: at 0 the push is 10 points, at 53 it is 1 + 9 * 0.5 =
    // 5.5, and it never drops below 1.
    const float k = 53.0f / (getPosition().distance(from) + 53.0f);
    const eng::Point by = unit * (1 + 9 * k);
    m_main->runAction(eng::Sequence::create(eng::MoveBy::create(0.05f, by), eng::MoveBy::create(0.05f, by * -1.0f),
                                            eng::CallFunc::create(this, callfunc_selector(STBubbleLayer::setShakeEnd)),
                                            nullptr));
}

void STBubbleLayer::setShakeEnd() {
    // A bubble that began its escape or burst during the shake has its main node hidden, and its
    // timeline must not start again.
    if (m_mainManager && m_main && m_main->isVisible()) m_mainManager->runAnimationsForSequenceNamed(kDefaultTimeline);
}

// Must be set before the escape starts: setSaveAniPlay shows the score only for points above 0,
// and reset clears both values.
void STBubbleLayer::setZunkPoint(int points, int multiplier) {
    m_zunkPoints = points;
    m_zunkMultiplier = multiplier;
}

// The name is ignored, so the end of any timeline reported to this bubble sends it back to the
// board.
void STBubbleLayer::completedAnimationSequenceNamed(const char*) { destroyByParent(); }

void STBubbleLayer::destroyByParent() {
    // The cast gives null when the bubble has no parent or sits in another kind of node, and
    // nothing happens then.
    if (auto* board = dynamic_cast<STGameMain*>(getParent())) board->destroyBubble(this);
}

std::string STBubbleLayer::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "kind=%s valid=%d cell=(%d,%d)", kindName(m_kind), m_valid ? 1 : 0, m_coord.x,
                  m_coord.y);
    return text;
}
