#include "Classes/GameUI/cGameTutorialLayer.h"

#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"

#include <string>

cGameTutorialLayer* cGameTutorialLayer::create() {
    auto* layer = new cGameTutorialLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cGameTutorialLayer* cGameTutorialLayer::createCCbi(eng::Node* /*owner*/) {
    cGameTutorialLayer* layer = create();
    if (!layer) return nullptr;
    layer->setName("tutorial");
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    layer->m_text = eng::LabelTTF::create("", "Helvetica", 24);
    if (layer->m_text) {
        layer->m_text->retain();
        layer->m_text->setName("mText");
        layer->m_text->setPosition(eng::Point(win.width / 2, win.height / 2));
        layer->addChild(layer->m_text);
    }
    return layer;
}

cGameTutorialLayer::~cGameTutorialLayer() { eng::safeRelease(m_text); }

void cGameTutorialLayer::show(int gameType) {
    m_gameType = gameType;
    m_page = 0;
    showPage();
}

bool cGameTutorialLayer::setNextPage() {
    if (m_page + 1 >= m_pageCount) return false;
    ++m_page;
    showPage();
    return true;
}

void cGameTutorialLayer::close() { removeFromParentAndCleanup(true); }

void cGameTutorialLayer::showPage() {
    if (!m_text) return;
    m_text->setString(cMainmenuLayer::getGameName(m_gameType) + " " + std::to_string(m_page + 1) + "/" +
                      std::to_string(m_pageCount));
}
