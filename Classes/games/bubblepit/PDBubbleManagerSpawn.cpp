// How bubbles enter the pit: a block of rows at once (the start of the round and every refill),
// single pattern rows at the row timer's pace, placed one by one through the timed creation
// queue, and the items that take the place of the next bubble to fall due.
#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/bubblepit/PDGameMain.h"
#include "Classes/games/bubblepit/PDPool.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"

#include <vector>

// Lays a block of staggered rows upward from baseY. Even rows hold one bubble fewer than odd ones
// and sit half a cell to the side, so each bubble rests between two of the next row. With a window
// 480 wide there are 8 columns: row 0 has 7 bubbles at x 60 to 420, row 1 has 8 at x 30 to 450,
// and their centres lie 30 and 90 above baseY.
void PDBubbleManager::createBase(float baseY, float gravityScale, int rows, bool randomColours, bool withShellFish) {
    const int columns = static_cast<int>(eng::Director::getInstance()->getWinSize().width / (2 * kCell));
    // Also keeps the remainder by columns - 1 below from dividing by zero.
    if (columns < 2) return;
    sPDBubbleData data;
    data.gravityScale = gravityScale;
    std::vector<int> colours;
    if (!randomColours && m_pool) {
        int counts[6] = {0, 0, 0, 0, 0, 0};
        m_pool->getRemainColorBubble(counts);
        // A bag with one entry for each bubble the pool reports as remaining, so the block uses up
        // just those colours. Once it is empty, the loop below falls back to random types 0 to 3.
        for (int c = 0; c < 6; ++c) colours.insert(colours.end(), static_cast<size_t>(counts[c]), c);
        eng::randomShuffle(colours);
    }
    const int slot = withShellFish ? eng::Random::rand() % (columns - 1) : -1;
    for (int j = 0; j < rows; ++j) {
        const bool odd = j % 2 == 1;
        const int places = odd ? columns : columns - 1;
        for (int k = 0; k < places; ++k) {
            if (randomColours || colours.empty()) {
                data.type = eng::Random::rand() % 4;
            } else {
                data.type = colours.back();
                colours.pop_back();
            }
            // The slot lies between 0 and columns - 2, which only row 0 can reach, so a block gets
            // at most one shellfish, in its bottom row. It replaces a colour that has already been
            // taken from the bag.
            if ((columns - 1) * j + k == slot) data.type = PDBubble::kShellFish;
            const float x = (odd ? 2 * k + 1 : 2 * k + 2) * kCell;
            data.pos = eng::Point(x, (2 * j + 1) * kCell + baseY);
            add(data);
        }
    }
}

void PDBubbleManager::addRow(int level) {
    // These checks come before the config is asked, because get() moves the level on to its next
    // pattern and a refused row would otherwise be lost.
    if (isFull() || !g_pdGameMain || !g_pdGameMain->isPlaying() || !m_pool) return;
    PDConfig* config = g_pdGameMain->getConfig();
    const sPDPatternGroup* row = config ? config->get(g_pdGameMain->getFeverCount()) : nullptr;
    (void)level;   // the round's fever level, which getFeverCount() also gives
    if (!row) return;
    const int main = m_pool->getMaxRemainBubble();
    // Three or four bubbles of the colour the pool has most of. A shorter row simply leaves some
    // unused, and a longer one is padded below, first with other remaining colours, once each,
    // then at random.
    std::vector<int> colours(static_cast<size_t>(eng::Random::rand() % 2 + 3), main);
    if (colours.size() < row->size()) {
        int counts[6] = {0, 0, 0, 0, 0, 0};
        m_pool->getRemainColorBubble(counts);
        std::vector<int> others;
        for (int c = 0; c < 6; ++c)
            if (c != main && counts[c] > 0) others.push_back(c);
        eng::randomShuffle(others);
        while (colours.size() < row->size()) {
            if (others.empty()) {
                int c = eng::Random::rand() % 6;
                // Steps off the main colour without a second draw: 0 becomes 1, and 3 becomes 2.
                if (c == main) c = c == 0 ? 1 : c - 1;
                colours.push_back(c);
            } else {
                colours.push_back(others.back());
                others.pop_back();
            }
        }
    }
    eng::randomShuffle(colours);
    // Bubbles of the previous row that have not yet dropped are discarded. From here on colours
    // has at least as many entries as the row, so back() below always has one to give.
    m_createList.clear();
    for (const sPDPattern& element : row->patterns) {
        sPDBubbleData data;
        data.type = colours.back();
        colours.pop_back();
        data.pos = eng::Point(element.x, kRowY);
        data.delay = element.delay;
        data.gravityScale = element.gs;
        addCreateData(data);
    }
}

// First half of a refill: it holds back the row timer, empties the queue and leaves the fill flag
// off until the scheduled second half turns it on again.
void PDBubbleManager::fill() {
    m_isFillEnabled = false;
    if (g_pdGameMain) g_pdGameMain->delayRow(2);
    m_createList.clear();
    // The inner cast picks the overload that takes a float, since the name fill alone is
    // ambiguous.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(static_cast<void (PDBubbleManager::*)(float)>(&PDBubbleManager::fill)),
                 kRefillDelay);
}

// Second half of the refill: six rows with centres from y 710 to 1010.
void PDBubbleManager::fill(float) {
    m_isFillEnabled = true;
    PDConfig* config = g_pdGameMain ? g_pdGameMain->getConfig() : nullptr;
    createBase(kRefillY, config ? config->getBaseGravityScale() : PDConfig::kDefaultBaseGravityScale, 6, false, false);
}

void PDBubbleManager::updateCreateBubble(float dt) {
    for (size_t i = 0; i < m_createList.size();) {
        sPDBubbleData& data = m_createList[i];
        data.delay -= dt;
        if (data.delay >= 0) {
            ++i;
            continue;
        }
        // Copied before the erase, which invalidates the reference. The index stays put because
        // the next entry moves into this place.
        sPDBubbleData placed = data;
        m_createList.erase(m_createList.begin() + static_cast<std::ptrdiff_t>(i));
        // One waiting item is used for each bubble that falls due. It changes only the type, so it
        // drops where and as fast as the bubble it replaces.
        if (!m_itemList.empty()) {
            placed.type = m_itemList.front();
            m_itemList.erase(m_itemList.begin());
        }
        add(placed);
    }
}
