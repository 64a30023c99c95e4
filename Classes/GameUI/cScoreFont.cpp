#include "Classes/GameUI/cScoreFont.h"

#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

cScoreFont* cScoreFont::create() {
    auto* layer = new cScoreFont();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cScoreFont::~cScoreFont() {
    eng::safeRelease(m_points);
    eng::safeRelease(m_multiplier);
    eng::safeRelease(m_bonus);
    eng::safeRelease(m_bonusManager);
}

bool cScoreFont::init() {
    if (!eng::Layer::init()) return false;
    setName("scorefont");
    setContentSize(eng::Size(0, 0));
    m_points = eng::LabelBMFont::create("", "font/all.fnt");
    m_multiplier = eng::LabelBMFont::create("", "font/all.fnt");
    if (!m_points || !m_multiplier) return false;
    m_points->retain();
    m_multiplier->retain();
    m_points->setName("points");
    m_multiplier->setName("multiplier");
    m_multiplier->setPosition(eng::Point(0, -40));
    addChild(m_points, 1);
    addChild(m_multiplier, 1);
    setVisible(false);
    return true;
}

eng::Color3B cScoreFont::gradeColor(int points) {
    if (points < 100) return eng::Color3B(255, 255, 255);
    if (points < 500) return eng::Color3B(255, 230, 60);
    if (points < 1000) return eng::Color3B(255, 150, 40);
    return eng::Color3B(255, 70, 70);
}

void cScoreFont::Show(int points, int multiplier, bool bonus, int /*gameType*/, bool plus) {
    if (bonus) ShowBonus(eng::Point(0, 50));
    char text[24];
    std::snprintf(text, sizeof text, plus ? "+%d" : "%d", points);
    m_points->setString(text);
    m_points->setColor(gradeColor(points));
    m_points->setVisible(true);
    if (multiplier > 1) {
        std::snprintf(text, sizeof text, "X%d", multiplier);
        m_multiplier->setString(text);
        m_multiplier->setVisible(true);
    } else {
        m_multiplier->setVisible(false);
    }
    setVisible(true);
}

void cScoreFont::ShowBonus(const eng::Point& point) {
    if (m_bonus) {
        m_bonus->removeFromParentAndCleanup(true);
        eng::safeRelease(m_bonus);
    }
    eng::safeRelease(m_bonusManager);
    m_bonus = g_CCBIDataManager.loadbyCache("game_ccb/item_zunkbonus.ccbi", this, &m_bonusManager);
    if (!m_bonus) return;
    m_bonus->retain();
    if (auto* picture = dynamic_cast<eng::Sprite*>(m_bonus)) {
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName("gm_bonus_score.png"))
            picture->setDisplayFrame(frame);
    }
    m_bonus->setPosition(point);
    addChild(m_bonus, 2);
    if (m_bonusManager && m_bonusManager->getSequenceId("Default Timeline") >= 0)
        m_bonusManager->runAnimationsForSequenceNamed("Default Timeline");
    setVisible(true);
}
