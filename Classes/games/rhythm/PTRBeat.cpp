/*
 * Keeps five small scenes in one place and decides which bubble is seen and which timeline runs.
 * Building is lazy and happens once: pop and the two ending methods call Create first, so a place
 * works even if nobody built it ahead of time. The visibility of the layer and of its pink and
 * blue nodes is the record of what is shown, and shownKind, ReleaseBubble and DestroyBubble read
 * it back. The end of a timeline comes in through the delegate callback, which can hide the whole
 * place.
 */
#include "Classes/games/rhythm/PTRBeat.h"

#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/WidgetLoaders.h"

#include <cstring>

PTRBeat* PTRBeat::create() {
    auto* beat = new PTRBeat();
    if (!beat->init()) {
        delete beat;
        return nullptr;
    }
    beat->autorelease();
    return beat;
}

PTRBeat::~PTRBeat() {
    for (eng::CCBAnimationManager** m : {&m_pinkManager, &m_blueManager, &m_pinkEscapeManager, &m_blueEscapeManager,
                                         &m_explosionManager})
        eng::safeRelease(*m);
}

void PTRBeat::onExit() {
    // A manager that something else still holds would go on calling this place, so the delegate is
    // cleared before the release.
    for (eng::CCBAnimationManager* m : {m_pinkManager, m_blueManager})
        if (m) m->setDelegate(nullptr);
    for (eng::CCBAnimationManager** m : {&m_pinkManager, &m_blueManager, &m_pinkEscapeManager, &m_blueEscapeManager,
                                         &m_explosionManager})
        eng::safeRelease(*m);
    eng::Layer::onExit();
}

eng::Node* PTRBeat::CreateCCBNode(const char* file, eng::CCBAnimationManager*& manager) {
    eng::CCBAnimationManager* m = nullptr;
    // The bubble files name the touch game's bubble class; here a bubble is only a sprite.
    eng::Node* root = g_CCBIDataManager.loadbyCache(file, this, &m, "cmBubbleCat", eng::SpriteLoader::loader());
    // The slot gives up the manager it held before and takes the new one; if the load sets none,
    // the slot ends up null, which the users of the managers check for.
    eng::safeRelease(manager);
    manager = m;
    if (root) addChild(root);
    return root;
}

bool PTRBeat::Create() {
    if (m_built) return true;
    // Set before the loading, so a scene that could not be loaded is not tried again.
    m_built = true;
    m_pinkNode = CreateCCBNode("game_ccb/bubblecat_pink.ccbi", m_pinkManager);
    m_blueNode = CreateCCBNode("game_ccb/bubblecat_blue.ccbi", m_blueManager);
    if (m_pinkManager) m_pinkManager->setDelegate(this);
    if (m_blueManager) m_blueManager->setDelegate(this);
    CreateCCBNode("game_ccb/bubble_esc_blue.ccbi", m_blueEscapeManager);
    CreateCCBNode("game_ccb/bubble_esc_pink.ccbi", m_pinkEscapeManager);
    m_explosionNode = CreateCCBNode("game_ccb/bubble_exp.ccbi", m_explosionManager);
    return true;
}

void PTRBeat::pop(int kind, const char* sequence) {
    if (kind < 0) {
        setVisible(false);
        return;
    }
    Create();
    setVisible(true);
    // Each kind but 0 counts as blue, so a place popped with kind 2 is reported as 1 by shownKind.
    eng::Node* shown = kind != 0 ? m_blueNode : m_pinkNode;
    eng::Node* hidden = kind != 0 ? m_pinkNode : m_blueNode;
    eng::CCBAnimationManager* manager = kind != 0 ? m_blueManager : m_pinkManager;
    if (shown) shown->setVisible(true);
    if (manager) manager->runAnimationsForSequenceNamed(sequence);
    if (hidden) hidden->setVisible(false);
}

void PTRBeat::Show(int kind) { pop(kind, "upscale"); }

void PTRBeat::Hint(int kind) { pop(kind, "rhythm_hint"); }

int PTRBeat::shownKind() const {
    if (!isVisible()) return -1;
    if (m_pinkNode && m_pinkNode->isVisible()) return 0;
    if (m_blueNode && m_blueNode->isVisible()) return 1;
    return -1;
}

void PTRBeat::ReleaseBubble() {
    if (!isVisible()) return;
    Create();
    if (m_explosionManager) m_explosionManager->runAnimationsForSequenceNamed("Default Timeline");
    if (m_pinkNode && m_pinkNode->isVisible()) {
        if (m_pinkEscapeManager) m_pinkEscapeManager->runAnimationsForSequenceNamed("Default Timeline");
        // Only the bubble is hidden, not the layer: the escape and explosion scenes are children
        // of the layer and would vanish with it.
        m_pinkNode->setVisible(false);
    } else {
        if (m_blueEscapeManager) m_blueEscapeManager->runAnimationsForSequenceNamed("Default Timeline");
        if (m_blueNode) m_blueNode->setVisible(false);
    }
}

void PTRBeat::DestroyBubble() {
    if (!isVisible()) return;
    Create();
    eng::CCBAnimationManager* manager = m_pinkNode && m_pinkNode->isVisible() ? m_pinkManager : m_blueManager;
    if (manager) manager->runAnimationsForSequenceNamed("downscale");
}

void PTRBeat::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "downscale") == 0 || std::strcmp(name, "rythme_hint") == 0) setVisible(false);
}
