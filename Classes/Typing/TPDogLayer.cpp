/*
 * Shows a word on a blackboard, one character to a cell, and plays the dog's timelines. The cells
 * are built one at a time: the first on entry, the rest over later frames, or at once when a word
 * or a cell animation needs them. Success and miss each run as a chain of scheduled steps that
 * ends in updateWord(), which fetches the game's current word. The cell array, the manager array
 * and m_cellsMade go together, and a slot may hold null in either array.
 */
#include "Classes/Typing/TPDogLayer.h"

#include "Classes/GameUI/cPoolFill.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPCharacterLayer.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cStringUtil.h"

#include <cstring>

TPDogLayerBuilderLoader* TPDogLayerBuilderLoader::loader() {
    auto* l = new TPDogLayerBuilderLoader();
    l->autorelease();
    return l;
}

TPDogLayer* TPDogLayer::create() { return kpCreate<TPDogLayer>(); }

TPDogLayer* TPDogLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/typing_dog.ccbi", owner, &manager, "TPDogLayer",
                                                    TPDogLayerBuilderLoader::loader());
    auto* dog = dynamic_cast<TPDogLayer*>(root);
    if (dog) {
        dog->setAnimationMgr(manager);
        if (manager) manager->setDelegate(dog);
    }
    // loadbyCache leaves the caller a reference to the manager; the dog took its own in
    // setAnimationMgr, so this one is given back, also when the root is of another type.
    eng::safeRelease(manager);
    return dog;
}

TPDogLayer::~TPDogLayer() {
    eng::safeRelease(mBlackBoardNode);
    eng::safeRelease(m_manager);
    for (int i = 0; i < kCells; ++i) {
        eng::safeRelease(m_cells[i]);
        eng::safeRelease(m_cellManagers[i]);
    }
}

void TPDogLayer::setAnimationMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void TPDogLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_cellsMade == 0) {
        // Until a word is set the cells stand blank on one spot, so the entry builds the one the
        // player sees and the others follow over the next frames, blank like it; a word set
        // before that builds them first.
        makeCell();
        cPoolFill::start(this, [this] {
            if (makeCell()) {
                TPCharacterLayer* cell = m_cells[m_cellsMade - 1];
                if (cell) cell->setChar("");
                if (m_cellManagers[m_cellsMade - 1]) m_cellManagers[m_cellsMade - 1]->runAnimationsForSequenceNamed("Default");
            }
            // True asks for another call, so the filling ends once all the slots are used,
            // including when setWord() has completed them in between.
            return m_cellsMade < kCells;
        });
    }
    setWord("");
}

bool TPDogLayer::makeCell() {
    if (m_cellsMade >= kCells) return false;
    // The slot is used up before the load, so a scene that fails to load leaves a null cell and
    // the loops calling this still come to an end.
    const int i = m_cellsMade++;
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache("game_ccb/typing_key.ccbi", this, &manager, "TPCharacterLayer",
                                                    TPCharacterLayerBuilderLoader::loader());
    eng::safeRelease(m_cellManagers[i]);
    // The reference from the load is kept as it is, without a further retain; onExit or the
    // destructor releases it.
    m_cellManagers[i] = manager;
    auto* cell = dynamic_cast<TPCharacterLayer*>(root);
    if (!cell) return true;
    if (mBlackBoardNode) mBlackBoardNode->addChild(cell);
    cell->setPositionY(-10);
    eng::assignRetained(m_cells[i], cell);
    return true;
}

void TPDogLayer::ensureCells() {
    // Before the entry there is no cell to complete: the entry builds the first.
    if (m_cellsMade == 0) return;
    while (makeCell()) {
    }
}

void TPDogLayer::onExit() {
    eng::Layer::onExit();
    // Cleared before the release, since a manager still held elsewhere would go on calling this
    // layer.
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
    for (eng::CCBAnimationManager*& m : m_cellManagers) eng::safeRelease(m);
}

void TPDogLayer::setWord(const std::string& word) {
    // The missing cells are built first, or the characters meant for them would not be shown.
    if (!word.empty()) ensureCells();
    m_characters.clear();
    // The split is by UTF-8 character, so one of several bytes still takes a single cell.
    cStringUtil::utf8_vec_from_utf8(word.c_str(), m_characters);
    const int n = static_cast<int>(m_characters.size());
    // Centres the row on x = 0: three characters stand at -kCellSpacing, 0 and +kCellSpacing, two
    // at half a spacing to either side.
    float x = n > 0 ? -((n - 1) * kCellSpacing * 0.5f) : 0;
    for (int i = 0; i < kCells; ++i) {
        TPCharacterLayer* cell = m_cells[i];
        if (cell) {
            if (i < n) {
                cell->setChar(m_characters[i]);
                cell->setPositionX(x);
                x += kCellSpacing;
            } else {
                cell->setChar("");
            }
        }
        if (m_cellManagers[i]) m_cellManagers[i]->runAnimationsForSequenceNamed("Default");
    }
}

void TPDogLayer::run(const char* name) {
    if (m_manager) m_manager->runAnimationsForSequenceNamed(name);
}

void TPDogLayer::setAnimation(int n) {
    switch (n) {
    case 0: run("Default Timeline"); break;
    case 1:
        // m_asking stays false for two delays: one until setSuccessAni() starts the timeline,
        // another until updateWord() shows the next word and sets it again. A miss goes through
        // the same two delays without clearing it.
        m_asking = false;
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPDogLayer::setSuccessAni), kStepDelay);
        break;
    case 2: run("touched"); break;
    case 3: scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPDogLayer::setMissAni), kStepDelay); break;
    default: break;
    }
}

void TPDogLayer::setSuccessAni(float) {
    run("success");
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPDogLayer::updateWord), kStepDelay);
}

void TPDogLayer::setMissAni(float) {
    run("miss");
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPDogLayer::updateWord), kStepDelay);
}

void TPDogLayer::updateWord(float) {
    // Without a running game the board goes blank.
    setWord(g_tpGameMain ? g_tpGameMain->getCurWord() : std::string());
    m_asking = true;
}

void TPDogLayer::setCharAnimation(int index, const char* name) {
    // The index may name a cell the gradual filling has not reached yet. Before the first entry no
    // manager exists, and the call does nothing.
    ensureCells();
    if (index >= 0 && index < kCells && m_cellManagers[index]) m_cellManagers[index]->runAnimationsForSequenceNamed(name);
}

void TPDogLayer::reset(int) {
    setWord("");
    setAnimation(0);
}

bool TPDogLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    if (std::strcmp(pMemberVariableName, "mBlackBoardNode") != 0) return false;
    // A null node is reported but still counts as handled, and the node bound before stays in
    // place.
    if (!pNode) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return true;
    }
    eng::assignRetained(mBlackBoardNode, pNode);
    return true;
}
