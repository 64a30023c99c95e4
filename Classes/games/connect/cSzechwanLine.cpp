/*
 * Shows one dotted segment as a child sprite whose picture follows orientation and board size.
 * SetLineType looks up a frame name and passes it to setFrame, which creates the sprite the first
 * time and afterwards only swaps its frame.
 */
#include "games/connect/cSzechwanLine.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

cSzechwanLine* cSzechwanLine::create() {
    auto* line = new cSzechwanLine();
    if (!line->init()) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

const char* cSzechwanLine::frameName(eSZECHWAN_LINE_TYPE type, int boardSize) {
    static const char* const kFrames[3][2] = {{"block_dot02.png", "block_dot01.png"},
                                              {"block_dot04.png", "block_dot03.png"},
                                              {"block_dot06.png", "block_dot05.png"}};
    // Guards the table below: row is board size minus 5, column is the type, so size 6 with type 1
    // gives block_dot03.png.
    if (type > SZECHWAN_LINE_HORIZONTAL || boardSize < 5 || boardSize > 7) return "block_dot.png";
    return kFrames[boardSize - 5][type];
}

void cSzechwanLine::setFrame(const char* frame) {
    eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    if (m_sprite) {
        // A frame the cache cannot supply leaves the current picture in place.
        if (f) m_sprite->setDisplayFrame(f);
        return;
    }
    m_sprite = f ? eng::Sprite::createWithSpriteFrame(f) : eng::Sprite::create();
    if (m_sprite) addChild(m_sprite, 1);
}

void cSzechwanLine::onEnter() {
    eng::Layer::onEnter();
    if (!m_sprite) setFrame("block_dot01.png");
}

void cSzechwanLine::SetLineType(eSZECHWAN_LINE_TYPE type, int boardSize, bool) { setFrame(frameName(type, boardSize)); }

void cSzechwanLine::SetSprPosition(const eng::Point& point) {
    if (m_sprite) m_sprite->setPosition(point);
}
