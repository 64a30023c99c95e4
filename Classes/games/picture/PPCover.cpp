/*
 * Loads the left and right trees as children when the layer enters and plays named timelines on
 * them: setAnimation gives both the same look, shakeTree moves one alone. Indexes outside the
 * tables are ignored, and onExit detaches the layer as delegate before it gives up the animation
 * managers.
 */
#include "Classes/games/picture/PPCover.h"

namespace {
const char* const kFiles[2] = {"game_ccb/grim_tree_l.ccbi", "game_ccb/grim_tree_r.ccbi"};
// The null at 3 makes setAnimation return early, so the trees keep the super fever look.
const char* const kLooks[6] = {"bg01_nor_move", "bg01_fever_up", "bg01_sfever_up", nullptr, "bg01_back_fever", "bg01_back_sfever"};
const char* const kShakes[4] = {"bg01_nor_move", "bg01_fever_move", "bg01_sfever_move", "bg01_sfever_move"};
} // namespace

PPCover* PPCover::create() {
    auto* cover = new PPCover();
    if (!cover->init()) {
        delete cover;
        return nullptr;
    }
    cover->autorelease();
    return cover;
}

PPCover::~PPCover() {
    for (sCCBINode& tree : m_trees) tree.ReleaseManager();
}

void PPCover::onEnter() {
    eng::Layer::onEnter();
    for (int i = 0; i < 2; ++i) {
        if (m_trees[i].node) continue;
        m_trees[i].node = g_CCBIDataManager.load(kFiles[i], this, &m_trees[i].animationManager);
        if (!m_trees[i].node) continue;
        if (m_trees[i].animationManager) m_trees[i].animationManager->setDelegate(this);
        addChild(m_trees[i].node);
    }
}

void PPCover::onExit() {
    for (sCCBINode& tree : m_trees) {
        if (tree.animationManager) tree.animationManager->setDelegate(nullptr);
        tree.ReleaseManager();
    }
    eng::Layer::onExit();
}

void PPCover::setAnimation(int look) {
    if (look < 0 || look > 5 || !kLooks[look]) return;
    for (sCCBINode& tree : m_trees) tree.SetAni(kLooks[look], false);
}

// The level picks the way back: 0 plays look 4, 1 and 2 both play look 5, and -1, no fever, plays
// look 0.
void PPCover::resetSize(int level) {
    if (level == 0) setAnimation(4);
    else if (level == 1 || level == 2) setAnimation(5);
    else setAnimation(0);
}

void PPCover::shakeTree(int tree, int feverIndex) {
    if (tree < 0 || tree > 1 || feverIndex < 0 || feverIndex > 3) return;
    m_trees[tree].SetAni(kShakes[feverIndex], false);
}
