/*
 * Ties the current-main-layer registration to the object's lifetime but the on-screen flag to
 * entering and leaving, so a layer that has left can stay registered until it is deleted.
 */
#include "Classes/lobby/cCiLayer.h"

#include "Classes/core/AppDelegate.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

bool cCiLayer::s_In = true;

cCiLayer* cCiLayer::create() {
    auto* layer = new cCiLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The constructor has already registered the layer, so this delete also clears that
    // registration through the destructor.
    delete layer;
    return nullptr;
}

cCiLayer::cCiLayer() { setCurrentMainLayer(this); }

cCiLayer::~cCiLayer() {
    // The registry does not retain: a layer that goes away must not stay registered.
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
}

bool cCiLayer::init() {
    if (!eng::Layer::init()) return false;
    setName("ci");
    setTouchMode(1);
    setTouchEnabled(true);
    return true;
}

void cCiLayer::onEnter() {
    // Set before the base call, so whatever runs during it already reads true.
    s_In = true;
    eng::Layer::onEnter();
}

void cCiLayer::onExit() {
    s_In = false;
    eng::Layer::onExit();
}

void cCiLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool cCiLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return true; }
