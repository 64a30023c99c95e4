/*
 * Keeps three question lines in rotating roles and plays the tick or cross and the bonus effect
 * after each judged answer. The first onEnter loads the lines and effects and draws the opening
 * questions; the round then reads the active question through getActiveQuesion and reports each
 * verdict to setFigureOut. Lines are found by their status, not by their index, so the roles move
 * while the nodes stay in place. Questions come from the shared questionGenerator_, and the bonus
 * amount and combo count from g_mtGameMain.
 */
#include "Classes/Math/MTBlackboardLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/Math/MTQuesionLayer.h"
#include "Classes/Math/MTQuestion.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelBMFont.h"

#include <cstdio>

MTBlackboardLayer* MTBlackboardLayer::create() { return kpCreate<MTBlackboardLayer>(); }

MTBlackboardLayer::~MTBlackboardLayer() {
    eng::safeRelease(m_tickCrossManager);
    eng::safeRelease(m_bonusManager);
}

bool MTBlackboardLayer::init() { return eng::Layer::init(); }

void MTBlackboardLayer::onEnter() {
    eng::Layer::onEnter();
    if (!m_lines.empty()) return;   // built once, on the first entry
    initQuesionList();
    eng::CCBAnimationManager* manager = nullptr;
    m_tickCross = g_CCBIDataManager.load("game_ccb/math_ox.ccbi", this, &manager);
    // The member takes over the reference that the load hands out, so there is no extra retain;
    // onExit and the destructor give it back.
    m_tickCrossManager = manager;
    if (m_tickCross) {
        m_tickCross->setPositionY(-260);
        addChild(m_tickCross);
        m_tickCross->setVisible(false);
    }
    manager = nullptr;
    m_bonusEffect = g_CCBIDataManager.loadbyCache("game_ccb/math_eff.ccbi", this, &manager);
    m_bonusManager = manager;
    if (m_bonusEffect) {
        addChild(m_bonusEffect);
        m_bonusEffect->setPosition(eng::Point(-120, -50));
        m_bonusEffect->setVisible(false);
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(m_bonusEffect->findDescendantByTag(kBonusTextTag))) {
            char text[16];
            // The amount is written into the label once, at build time, so the round's balance row
            // has to be loaded before this layer is entered. Without a round it shows 0.
            std::snprintf(text, sizeof text, "%d", g_mtGameMain ? g_mtGameMain->getQuesionBonus() : 0);
            label->setString(text);
        }
    }
}

void MTBlackboardLayer::onExit() {
    eng::Layer::onExit();
    eng::safeRelease(m_tickCrossManager);
    eng::safeRelease(m_bonusManager);
}

void MTBlackboardLayer::initQuesionList() {
    MTQuesionLayerBuilderLoader* loader = MTQuesionLayerBuilderLoader::loader();
    for (int i = 0; i < kLines; ++i) {
        eng::CCBAnimationManager* manager = nullptr;
        eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/math_question.ccbi", this, &manager,
                                                        "MTQuesionLayer", loader);
        auto* line = dynamic_cast<MTQuesionLayer*>(root);
        if (line) {
            line->setAnimation(manager);
            line->setPositionY(10);
            if (manager) manager->setDelegate(line);
            addChild(line);
            m_lines.push_back(line);
        }
        // Gives back the load's own reference, also when the root was not an MTQuesionLayer and no
        // line was added.
        eng::safeRelease(manager);
    }
    reset(0);
}

void MTBlackboardLayer::reset(int count) {
    // With fewer than three loaded lines the indexes below would run past the vector, so no
    // question is drawn.
    if (m_lines.size() < static_cast<size_t>(kLines)) return;
    m_lines[0]->setStatus(MTQuesionLayer::kGone);
    m_lines[0]->setVisible(false);
    m_lines[1]->setStatus(MTQuesionLayer::kWaiting);
    m_lines[2]->setStatus(MTQuesionLayer::kActive);
    m_lines[1]->setQuesion(questionGenerator_.get(count));
    m_lines[2]->setQuesion(questionGenerator_.get(count));
}

void MTBlackboardLayer::setFigureOut(bool correct) {
    // All three lines are looked up before any status changes. Once the active line is set to
    // kGone, a search for kGone could return the line just answered instead of the free one.
    MTQuesionLayer* active = getQuesionLayer(MTQuesionLayer::kActive);
    MTQuesionLayer* waiting = getQuesionLayer(MTQuesionLayer::kWaiting);
    MTQuesionLayer* gone = getQuesionLayer(MTQuesionLayer::kGone);
    MTQuestion* q = active ? active->getQuesion() : nullptr;
    if (correct && q && q->isBonus() && m_bonusEffect) {
        m_bonusEffect->setVisible(true);
        if (m_bonusManager) m_bonusManager->runAnimationsForSequenceNamed("guide_ani");
    }
    if (m_tickCross) {
        m_tickCross->setVisible(true);
        if (m_tickCrossManager) m_tickCrossManager->runAnimationsForSequenceNamed(correct ? "o" : "x");
    }
    if (active) active->setStatus(MTQuesionLayer::kGone);
    if (waiting) waiting->setStatus(MTQuesionLayer::kActive);
    if (gone) {
        gone->setQuesion(questionGenerator_.get(g_mtGameMain ? g_mtGameMain->getComboCount() : 0));
        gone->setStatus(MTQuesionLayer::kWaiting);
    }
}

// Returns the first line with the status, or null when none has it, as before the lines are built;
// callers check for that.
MTQuesionLayer* MTBlackboardLayer::getQuesionLayer(int status) const {
    for (MTQuesionLayer* line : m_lines)
        if (line->getStatus() == status) return line;
    return nullptr;
}

MTQuesionLayer* MTBlackboardLayer::getActiveQuesionLayer() const { return getQuesionLayer(MTQuesionLayer::kActive); }

MTQuestion* MTBlackboardLayer::getActiveQuesion() const {
    MTQuesionLayer* line = getActiveQuesionLayer();
    return line ? line->getQuesion() : nullptr;
}

void MTBlackboardLayer::setAnswer(const char* text) {
    if (MTQuesionLayer* line = getActiveQuesionLayer()) line->setAnswer(text);
}
