/*
 * Loads the current character's animation file into a hidden node and shows it for one sequence at
 * a time. setFeverAni shows the node and starts the sequence; when it completes, the animation
 * manager calls completedAnimationSequenceNamed, which hides the node again. That callback needs
 * the layer to be the manager's delegate, which it is from init until onExit.
 */
#include "games/touch/cmPlayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstring>

cmPlayer* cmPlayer::create() {
    auto* p = new cmPlayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

cmPlayer::~cmPlayer() {
    // Still set only if onExit has not run, since onExit nulls the pointer; the reference is thus
    // released once.
    if (m_characterAnimation) {
        m_characterAnimation->setDelegate(nullptr);
        m_characterAnimation->release();
    }
}

std::string cmPlayer::characterFile(unsigned character) {
    char name[48];
    // Pads to at least three digits: character 7 gives pc_ccb/pc_007.ccbi, while 1234 keeps all
    // four.
    std::snprintf(name, sizeof name, "pc_ccb/pc_%03u.ccbi", character);
    return name;
}

bool cmPlayer::init() {
    if (!eng::Layer::init()) return false;
    const std::string file = characterFile(g_Account.getCurrentCharacter(true));
    m_characterNode = g_CCBIDataManager.load(file.c_str(), this, &m_characterAnimation);
    if (!m_characterNode) {
        // A character without its file only loses the fever jump; the round plays on.
        eng::log("cmPlayer: %s cannot be read; no character at fever", file.c_str());
        // m_characterNode stays null, so setFeverAni and the completion callback return early.
        return true;
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_characterNode->setScale(0.8f);
    m_characterNode->setAnchorPoint(eng::Point(0, -0.3f));
    m_characterNode->setPosition(eng::Point(win.width / 2, win.height / 2));
    addChild(m_characterNode);
    if (m_characterAnimation) m_characterAnimation->setDelegate(this);
    m_characterNode->setVisible(false);
    return true;
}

void cmPlayer::setFeverAni() {
    if (!m_characterNode) return;
    m_characterNode->setVisible(true);
    if (m_characterAnimation) m_characterAnimation->runAnimationsForSequenceNamed("rhythm_good");
}

void cmPlayer::completedAnimationSequenceNamed(const char* name) {
    // Completion of any other sequence must leave the node as it is.
    if (!name || std::strcmp(name, "rhythm_good") != 0 || !m_characterNode) return;
    m_characterNode->setVisible(false);
    m_characterNode->setScale(0.8f);
    stopAllActions();
}

void cmPlayer::onExit() {
    eng::Layer::onExit();
    if (m_characterAnimation) {
        // The manager holds us as its delegate: let go both ways, or the two keep each other.
        m_characterAnimation->setDelegate(nullptr);
        m_characterAnimation->release();
        m_characterAnimation = nullptr;
    }
}
