/*
 * Loads one animated scene file into a node and answers questions about the rectangle that node
 * covers on the board. The caller sets the scene file, the content size and the type first; the
 * tests then combine the node's position, the type's offset for the level and the content size.
 * SetAni depends on the type and on the manager that SetCCBI obtained. That manager is a held
 * reference, given up on reload, clearing, exit or destruction, whichever comes first.
 */
#include "Classes/games/escape/ESBlock.h"

#include "engine/platform/Random.h"

#include <cstdio>

namespace {
const char* const kAniNames[ESBlock::kAnis] = {
    "Default Timeline", "angle_90", "rainbow_start", "Default Timeline", "rainbow_touch", "Default Timeline_disappear",
    "angle_90_disappear", "left", "right", "up", "down", "right_turbo"};

bool smallBoard(int level) { return level == 0 || level == 1; }
} // namespace

const char* ESBlock::aniName(int index) { return index >= 0 && index < kAnis ? kAniNames[index] : nullptr; }

ESBlock* ESBlock::create() {
    auto* block = new ESBlock();
    block->init();
    block->autorelease();
    return block;
}

ESBlock::~ESBlock() { releaseManager(); }

bool ESBlock::init() {
    eng::Random::seedFromClock();
    m_blockType = 0;
    return true;
}

void ESBlock::releaseManager() {
    eng::safeRelease(m_ccbiNode.animationManager);
    // Clearing the pointer lets clearContent, onExit and the destructor follow one another without
    // releasing the same reference twice.
    m_ccbiNode.animationManager = nullptr;
}

void ESBlock::onExit() {
    eng::Node::onExit();
    releaseManager();
    m_ccbiNode.node = nullptr;
}

void ESBlock::SetCCBI(const std::string& name) {
    m_ccbiName = name;
    releaseManager();
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.loadbyCache(name.c_str(), this, &manager);
    m_ccbiNode.node = node;
    m_ccbiNode.animationManager = manager;
    if (node) addChild(node);
}

void ESBlock::clearContent() {
    removeAllChildrenWithCleanup(true);
    releaseManager();
    m_ccbiNode.node = nullptr;
}

void ESBlock::SetAni(int index) {
    m_ani = index;
    const char* name = aniName(index);
    // One obstacle file serves the vertical and the one-cell blocks: its "angle_90" draws two
    // cells down from the first, so a one-cell block shows the file's one-cell picture on its
    // own cell instead, where its touch rectangle is.
    if (index == kAniTall && m_blockType == kSingle) name = kOneCellSequence;
    if (name) m_ccbiNode.SetAni(name, false);
}

void ESBlock::SetIndex(const eng::Point& index) {
    m_index = index;
    m_widthIndex = static_cast<int>(index.x);
    m_heightIndex = static_cast<int>(index.y);
}

// Moves from the first cell's centre to about the middle of the whole block. Cells on the small
// board are 110 apart, so a two-cell block is centred 55 further on; y grows upwards, so vertical
// blocks go negative. The overlap flag matters just for kTall2 on the large board: -41 instead of
// -45.
eng::Point ESBlock::offset(int type, int level, bool overlap) {
    const bool small = smallBoard(level);
    switch (type) {
    case kRed:
    case kWide2: return eng::Point(small ? 55.0f : 45.0f, 0);
    case kWide3: return eng::Point(small ? 55.0f : 85.0f, 0);
    case kTall2: return eng::Point(0, small ? -55.0f : (overlap ? -41.0f : -45.0f));
    case kTall3: return eng::Point(0, small ? -55.0f : -85.0f);
    default: return eng::Point(0, 0);
    }
}

bool ESBlock::IsTouchIn(const eng::Point& p, int level) const {
    const eng::Point c = getPosition() + offset(m_blockType, level, false);
    const eng::Size& s = getContentSize();
    return c.x - s.width / 2 <= p.x && p.x <= c.x + s.width / 2 && c.y - s.height / 2 <= p.y && p.y <= c.y + s.height / 2;
}

bool ESBlock::IsTouchInType(const eng::Point& p, int type, const eng::Size& size, int level) const {
    // A block whose type is outside 1 to 6 counts as overlapping, wherever it is.
    if (m_blockType < kRed || m_blockType > kSingle) return true;
    const eng::Point cc = p + offset(type, level, true);
    const eng::Point oc = getPosition() + offset(m_blockType, level, true);
    const eng::Size& os = getContentSize();
    const float cl = cc.x - size.width / 2, cr = cc.x + size.width / 2;
    const float cb = cc.y - size.height / 2, ct = cc.y + size.height / 2;
    const float ol = oc.x - os.width / 2, orr = oc.x + os.width / 2;
    const float ob = oc.y - os.height / 2, ot = oc.y + os.height / 2;
    // Strict comparisons let neighbours share an edge: on the small board a two-cell block in
    // column 0 ends at 73 + 55 + 110 = 238, exactly where one in column 2 begins.
    return cl < orr && cr > ol && ct > ob && cb < ot;
}

bool ESBlock::IsCheckRedLine(float y, int level) const {
    // The red block falls outside this range and gets true, so a caller looking for obstacles has
    // to leave it out first.
    if (m_blockType < kWide2 || m_blockType > kSingle) return true;
    const float cy = getPosition().y + offset(m_blockType, level, false).y;
    const float half = getContentSize().height / 2;
    return cy - half <= y && y <= cy + half;
}

bool ESBlock::IsCheckRedLineRight(float x, float y, int level) const {
    if (getPosition().x < x) return false;
    return IsCheckRedLine(y, level);
}

std::string ESBlock::describe() const {
    char text[64];
    std::snprintf(text, sizeof(text), " type=%d cell=%d,%d", m_blockType, m_widthIndex, m_heightIndex);
    return text;
}
