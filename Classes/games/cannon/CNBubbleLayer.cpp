/*
 * Holds one bubble's main, escape and burst looks and switches between them. load() builds the
 * nodes once for a type, reset() brings the main look back for each new use, and setEscape() hides
 * it and plays the burst. collision() only measures and changes nothing, so its caller must follow
 * a hit with setEscape(). Balloons and bombs then return to their group by a timer, while cats
 * show their escape look and wait to be taken back.
 */
#include "games/cannon/CNBubbleLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "games/cannon/CNTargetLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/WidgetLoaders.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {
// Per type: the main look (a scene file, or a sprite frame for balloons), escape and burst.
const char* const kMain[CNBubbleLayer::kTypes] = {"game_ccb/bubblecat_blue.ccbi", "game_ccb/bubblecat_yellow.ccbi",
                                                  "game_ccb/bubblecat_pink.ccbi", "balloon.png",
                                                  "game_ccb/bubblebomb.ccbi",     "balloon_b.png"};
// Indexed by eType like the other tables; an empty name means the type has no escape look, and
// both cacheData() and load() skip it.
const char* const kEscape[CNBubbleLayer::kTypes] = {"game_ccb/bubble_esc_blue.ccbi", "game_ccb/bubble_esc_yellow.ccbi",
                                                    "game_ccb/bubble_esc_pink.ccbi", "", "", ""};
const char* const kBurst[CNBubbleLayer::kTypes] = {"game_ccb/bubble_exp.ccbi",     "game_ccb/bubble_exp.ccbi",
                                                   "game_ccb/bubble_exp.ccbi",     "game_ccb/balloon_exp.ccbi",
                                                   "game_ccb/cs_bomb.ccbi",        "game_ccb/balloon_b_exp.ccbi"};
const char* const kNames[CNBubbleLayer::kTypes] = {"blue", "yellow", "pink", "balloon", "bomb", "balloon_b"};

// For these two types kMain holds a sprite frame name, so it must not go to the scene file loader.
bool isFrame(int type) { return type == CNBubbleLayer::kBalloon || type == CNBubbleLayer::kBalloonB; }
bool isCat(int type) { return type >= CNBubbleLayer::kBlue && type <= CNBubbleLayer::kPink; }

void releaseManager(eng::CCBAnimationManager*& m) {
    if (m) m->release();
    m = nullptr;
}
} // namespace

CNBubbleLayer* CNBubbleLayer::create() {
    auto* b = new CNBubbleLayer();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

CNBubbleLayer::~CNBubbleLayer() { releaseAnimationManager(); }

void CNBubbleLayer::cacheData() {
    // Of the 18 entries, three empty ones and two frame names are left out, which makes 13 calls;
    // bubble_exp.ccbi is asked for three times.
    for (const char* const* table : {kMain, kEscape, kBurst})
        for (int t = 0; t < kTypes; ++t)
            if (table[t][0] && !(table == kMain && isFrame(t))) g_CCBIDataManager.cacheData(table[t]);
}

eng::Node* CNBubbleLayer::loadPart(const char* file, eng::CCBAnimationManager** manager, bool cat) {
    // The cat files name the touch game's class; a plain sprite stands in for it here.
    eng::Node* node = cat ? g_CCBIDataManager.loadbyCache(file, this, manager, "cmBubbleCat",
                                                          eng::CustomNodeLoader<eng::Sprite, eng::SpriteLoader>::loader())
                          : g_CCBIDataManager.loadbyCache(file, this, manager);
    if (!node) {
        eng::log("CNBubbleLayer: %s cannot be read", file);
        // An empty node stands in, so the callers can position, show and hide the part without a
        // check.
        node = eng::Node::create();
    }
    node->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(node);
    return node;
}

void CNBubbleLayer::load(int type) {
    // A second load would add another set of children and overwrite the retained managers, so a
    // bubble keeps its first type for life.
    if (type < 0 || type >= kTypes || m_type >= 0) return;
    m_type = type;
    if (isFrame(type)) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(kMain[type]);
        if (!s) {
            eng::log("CNBubbleLayer: no sprite frame %s", kMain[type]);
            s = eng::Sprite::create();
        }
        s->setAnchorPoint(eng::Point(0.5f, 0.75f));
        // Scales the whole bubble, its burst included, but not the hit test: collision() uses the
        // full RADIUS for balloons too.
        setScale(0.7f);
        m_main = s;
        addChild(s);
    } else {
        m_main = loadPart(kMain[type], &m_mainManager, isCat(type));
    }
    if (kEscape[type][0]) m_escape = loadPart(kEscape[type], &m_escapeManager, false);
    m_burst = loadPart(kBurst[type], &m_burstManager, false);
    for (eng::Node* n : {m_escape, m_burst})
        if (n) {
            n->setVisible(false);
            n->stopAllActions();
        }
}

void CNBubbleLayer::runFirst(eng::CCBAnimationManager* manager) {
    // A part without a manager or without sequences simply stays still.
    if (manager && !manager->getSequenceNames().empty()) manager->runAnimationsForSequenceIdTweenDuration(0, 0);
}

void CNBubbleLayer::reset(const eng::Point& position) {
    m_escaped = 0;
    setPosition(position);
    if (m_main) m_main->setVisible(true);
    if (m_escape) m_escape->setVisible(false);
    if (m_burst) m_burst->setVisible(false);
    runFirst(m_mainManager);
}

bool CNBubbleLayer::setEscape() {
    // Lets a bubble be counted once even when two balls touch it.
    if (m_escaped) return false;
    m_escaped = 1;
    // Ends the bubble's own movement, so that the burst plays where it was hit.
    stopAllActions();
    if (m_main) m_main->setVisible(false);
    if (m_burst) {
        m_burst->setVisible(true);
        runFirst(m_burstManager);
        // The bubble is reused, so its particles may have run out at an earlier burst and must be
        // restarted by hand.
        if (auto* particles = dynamic_cast<eng::ParticleSystem*>(m_burst->getChildByTag(0))) {
            particles->resetSystem();
            particles->unscheduleUpdate();
            particles->scheduleUpdateWithPriority(1);
        }
    }
    if (isBalloon() || m_type == kBomb) {
        scheduleOnce(schedule_selector(CNBubbleLayer::remove), 1.0f);
    } else if (m_escape) {
        m_escape->setVisible(true);
        // Gives a tilt from -25 to 64 degrees: a remainder of 0 turns into -25, one of 89 into 64.
        m_escape->setRotation(static_cast<float>(eng::Random::lrand48() % 90 - 25));
        runFirst(m_escapeManager);
    }
    return true;
}

bool CNBubbleLayer::collision(const eng::Point& point, float radius) const {
    const eng::Point d = getPosition() - point;
    // Both centres must be in the same coordinate space. A plain ball hits below a distance of 27
    // + 20.5 = 47.5, a fully grown strong one below 57.75; exact touching is no hit.
    return std::sqrt(d.x * d.x + d.y * d.y) < RADIUS + radius;
}

void CNBubbleLayer::remove(float) {
    if (auto* group = dynamic_cast<CNTargetLayer*>(getParent())) group->onReomveBalloon(this);
}

void CNBubbleLayer::releaseAnimationManager() {
    // Each slot is nulled after its release, so the destructor can follow an earlier call without
    // releasing twice.
    releaseManager(m_mainManager);
    releaseManager(m_escapeManager);
    releaseManager(m_burstManager);
}

std::string CNBubbleLayer::describe() const {
    std::string s = eng::Layer::describe();
    // Before load() the type is -1 and must not index kNames.
    if (m_type >= 0) s += std::string(" kind=") + kNames[m_type] + (m_escaped ? " escaped" : " live");
    return s;
}
