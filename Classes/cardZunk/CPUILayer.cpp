/*
 * Creates the HUD holder and returns it autoreleased, or nullptr if init() fails.
 */
#include "Classes/cardZunk/CPUILayer.h"

CPUILayer* CPUILayer::create() {
    auto* layer = new CPUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
