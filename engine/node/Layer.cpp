/*
 * Builds window-sized scenes and layers and ties a layer's touch and keypad registration to its
 * time on stage. The setters record what is wanted and reach the dispatchers only while the layer
 * runs; onEnter() registers from the stored flags and onExit() removes again.
 */
#include "engine/node/Layer.h"

#include "engine/director/Director.h"

namespace eng {
namespace {
// Deletes the object and returns nullptr when init failed; otherwise the autorelease pool holds
// the creating reference, so a caller keeping the object must retain it.
template <class T> T* finishCreate(T* obj, bool ok) {
    if (!ok) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}
} // namespace

// --- Scene ---

Scene* Scene::create() {
    Scene* s = new Scene();
    return finishCreate(s, s->init());
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// --- Layer ---

Layer* Layer::create() {
    Layer* l = new Layer();
    return finishCreate(l, l->init());
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // Only mode 1 uses m_touchPriority; every other mode registers with 0.
    if (m_touchMode == 1) dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    else dispatcher->addStandardDelegate(this, 0);
}

void Layer::setTouchEnabled(bool on) {
    if (m_touchEnabled == on) return;
    m_touchEnabled = on;
    if (!m_running) return;
    if (on) registerWithTouchDispatcher();
    else Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(int mode) {
    if (m_touchMode == mode) return;
    m_touchMode = mode;
    if (m_touchEnabled) {
        // Off and on again registers afresh with the new mode. In a layer that isn't running, both
        // calls just flip the flag, which ends up true.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int p) {
    if (m_touchPriority == p) return;
    m_touchPriority = p;
    if (m_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (m_keypadEnabled == on) return;
    m_keypadEnabled = on;
    if (!m_running) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (on) keypad->addDelegate(this);
    else keypad->removeDelegate(this);
}

void Layer::onEnter() {
    // Registers directly because setTouchEnabled(true) would return early, the flag being set
    // already.
    if (m_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    if (m_keypadEnabled) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

void Layer::onExit() {
    Director* director = Director::getInstance();
    if (m_touchEnabled) director->getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

// --- LayerColor ---

LayerColor* LayerColor::create() {
    LayerColor* l = new LayerColor();
    return finishCreate(l, l->init());
}

// Black at opacity 0, so it draws nothing visible until given an opacity.
bool LayerColor::init() { return initWithColor(Color3B(0, 0, 0), 0); }

bool LayerColor::initWithColor(const Color3B& color, unsigned char opacity) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, opacity, win.width, win.height);
}

bool LayerColor::initWithColor(const Color3B& color, unsigned char opacity, float w, float h) {
    if (!Layer::init()) return false;
    setColor(color);
    setOpacity(opacity);
    // Has to follow Layer::init(), which sets the window size and would overwrite w and h.
    setContentSize(Size(w, h));
    return true;
}

} // namespace eng
