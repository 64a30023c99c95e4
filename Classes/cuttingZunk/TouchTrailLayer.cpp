/*
 * Turns touch events into blade trails and hit-test points for the parent CUTGameLayer. Each
 * handler first sets m_touchState, which CheckTouch reads to tell a beginning swipe from a
 * continuing one, and CheckTouch writes the swipe records back through the setters here. A blade
 * lives in m_blades from touch begin to touch end, and moves or ends without one are skipped.
 * Tutorial pages take precedence over cutting.
 */
#include "Classes/cuttingZunk/TouchTrailLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/cuttingZunk/CCBlade.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"

namespace {
// Compared with a difference of game times, not with wall-clock time.
constexpr float kDragDelay = 0.07f;
bool directorPaused() { return eng::Director::getInstance()->isPaused(); }
} // namespace

TouchTrailLayer* TouchTrailLayer::create() {
    auto* layer = new TouchTrailLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TouchTrailLayer::~TouchTrailLayer() {
    // Drops only the map's own references; blades of ended touches have already left the map.
    for (auto& entry : m_blades) eng::safeRelease(entry.second);
}

bool TouchTrailLayer::init() {
    if (!eng::Layer::init()) return false;
    m_swipes[0] = sSwipe();
    setTouchEnabled(true);
    return true;
}

// Null while the layer has no CUTGameLayer as parent, so the handlers test the result before using
// it.
CUTGameLayer* TouchTrailLayer::game() const { return dynamic_cast<CUTGameLayer*>(getParent()); }

CCBlade* TouchTrailLayer::getBlade(int id) const {
    auto it = m_blades.find(id);
    return it == m_blades.end() ? nullptr : it->second;
}

int TouchTrailLayer::lastId(const eng::TouchSet* touches) {
    return touches && !touches->empty() ? (*touches->rbegin())->getID() : -1;
}

bool TouchTrailLayer::tutorialOpen() const {
    return g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial());
}

// Returns true when it had to create the record. kind matters only then: a new record made by a
// big cut keeps startTime 0. An existing record gets the new time and start, and its moved point
// stays.
bool TouchTrailLayer::SetTouchStrTime(float time, int id, const eng::Point& p, int kind) {
    auto it = m_swipes.find(id);
    if (it == m_swipes.end()) {
        sSwipe record;
        record.start = p;
        if (kind != kBigBubbleCut) record.startTime = time;
        m_swipes[id] = record;
        return true;
    }
    it->second.startTime = time;
    it->second.start = p;
    return false;
}

// Creates the record if needed, so CheckTouch finds an entry when it reads both points right
// afterwards.
bool TouchTrailLayer::SetTouchMovedTime(float time, int id, const eng::Point& p) {
    auto it = m_swipes.find(id);
    if (it == m_swipes.end()) {
        sSwipe record;
        record.moved = p;
        record.movedTime = time;
        m_swipes[id] = record;
        return true;
    }
    it->second.movedTime = time;
    it->second.moved = p;
    return false;
}

eng::Point TouchTrailLayer::GetTouchStrDis(int id) const {
    auto it = m_swipes.find(id);
    return it == m_swipes.end() ? eng::Point() : it->second.start;
}

eng::Point TouchTrailLayer::GetTouchMovedDis(int id) const {
    auto it = m_swipes.find(id);
    return it == m_swipes.end() ? eng::Point() : it->second.moved;
}

void TouchTrailLayer::ccTouchesBegan(eng::TouchSet* touches, eng::Event*) {
    m_touchState = 0;
    m_lastTouchId = lastId(touches);
    CUTGameLayer* round = game();
    for (eng::Touch* touch : *touches) {
        const int id = touch->getID();
        // In a set with several ids the first mismatch ends the whole handler, not just this
        // touch.
        if (id != m_lastTouchId || directorPaused()) return;
        const eng::Point location = touch->getLocation();
        CCBlade* blade = CCBlade::create("particle/cut_fx01.png", 10, 50);
        if (blade) {
            CCBlade* old = getBlade(id);
            if (old) old->autoCleanup();   // a touch that never ended leaves its trail to drain
            eng::safeRelease(old);
            // The map's reference is separate from the one addChild takes, so the blade can leave
            // the map later and still be drawn as a child.
            blade->retain();
            m_blades[id] = blade;
            addChild(blade);
            blade->setColor(eng::Color3B(255, 255, 255));
            blade->setOpacity(100);
            blade->setDrainInterval(0.0125f);
            blade->push(convertToNodeSpace(location));
        }
        if (!round) return;
        if (m_dragCount == 0) m_firstTouchTime = round->GetTouchTime();
        // One branch runs per touch, so a touch that closes a tutorial page never cuts a bubble as
        // well.
        if (g_GameUILayer && g_GameUILayer->isShowTutorialForce()) {
            if (g_GameUILayer->closeTutorial(true)) round->ready();
        } else if (round->IsHelpTutorialShow()) {
            round->ShowHelpTutorial();
        } else if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) {
            if (g_GameUILayer->closeTutorial(true)) g_GameUILayer->onPause(this);
        } else if (inPlayArea(location)) {
            round->CheckTouch(location, id);
        }
    }
}

void TouchTrailLayer::ccTouchesMoved(eng::TouchSet* touches, eng::Event*) {
    m_touchState = 1;
    CUTGameLayer* round = game();
    if (!round) return;
    const float now = round->GetTouchTime();
    // Game time runs down, so first minus now is the time elapsed: a touch at 30.00 and a move at
    // 29.92 give 0.08, past the delay. That event only sets the drag count; it neither extends the
    // trail nor tests a hit.
    if (m_dragCount == 0 && (m_firstTouchTime - now >= kDragDelay || round->GetIsBigBubbleDrag())) {
        m_dragCount = 1;
        return;
    }
    for (eng::Touch* touch : *touches) {
        CCBlade* blade = getBlade(touch->getID());
        if (!blade) continue;
        if (touch->getID() != m_lastTouchId || directorPaused()) return;
        const eng::Point location = touch->getLocation();
        blade->push(convertToNodeSpace(location));
        // The trail follows the finger everywhere, but only points inside the play area with no
        // tutorial open can cut.
        if (!tutorialOpen() && inPlayArea(location)) round->CheckTouch(location, touch->getID());
    }
}

void TouchTrailLayer::ccTouchesEnded(eng::TouchSet* touches, eng::Event*) {
    m_touchState = 2;
    m_lastTouchId = lastId(touches);
    CUTGameLayer* round = game();
    for (eng::Touch* touch : *touches) {
        const int id = touch->getID();
        CCBlade* blade = getBlade(id);
        if (!blade) continue;
        // Returning here leaves the blade in the map; the next touch with the same id replaces it
        // and lets it drain.
        if (id != m_lastTouchId || directorPaused()) return;
        // Erasing the entry before releasing leaves no dangling pointer in the map and no second
        // release in the destructor. autoCleanup comes first, while the map's reference still
        // holds the blade.
        m_blades.erase(id);
        blade->autoCleanup();
        blade->release();
        const eng::Point location = touch->getLocation();
        // The lifting point is tested too, so a swipe can still cut at its very end. The touch
        // state is 2, so the swipe's start is not reset.
        if (round && !tutorialOpen() && inPlayArea(location)) round->CheckTouch(location, id);
    }
}

void TouchTrailLayer::ccTouchesCancelled(eng::TouchSet* touches, eng::Event* event) { ccTouchesEnded(touches, event); }
