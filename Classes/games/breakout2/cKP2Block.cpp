/*
 * Carries one block from loading its scene nodes to leaving its row one second after death. Update
 * slides it to its row; UpdateCollide turns a ball's touch into acceptdamage, which either plays a
 * reaction or starts setDeadState. Death then runs on two timers: the first spreads it to the
 * neighbours, the second has the row let the block go. Links and groups are flood fills over the
 * same neighbour geometry, with m_linked and m_group as visited marks, so the marks must be
 * cleared across the field before a new pass. All of this relies on m_line, m_lineNumber and
 * m_index matching the block's real cell.
 */
#include "games/breakout2/cKP2Block.h"

#include "Classes/GameUI/cScoreFont.h"
#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/cKP2Ball.h"
#include "games/breakout2/cKP2Blockline.h"
#include "games/breakout2/cKP2Sound.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/WidgetLoaders.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

// The scene files of a bubble type by role: main, escape, burst, flash.
struct sTypeFiles {
    const char* main;
    const char* escape;
    const char* burst;
    const char* flash;
    const char* picture;   // a sprite frame in the stone picture's slot
};
const sTypeFiles kFiles[cKP2Block::kTypes] = {
    {"game_ccb/bubblecat_blue.ccbi", "game_ccb/bubble_esc_blue.ccbi", "game_ccb/bubble_exp.ccbi", nullptr, nullptr},
    {"game_ccb/bubblecat_pink.ccbi", "game_ccb/bubble_esc_pink.ccbi", "game_ccb/bubble_exp.ccbi", nullptr, nullptr},
    {"game_ccb/bubblecat_yellow.ccbi", "game_ccb/bubble_esc_yellow.ccbi", "game_ccb/bubble_exp.ccbi", nullptr, nullptr},
    {nullptr, nullptr, "game_ccb/rock_break.ccbi", "game_ccb/toss_wall.ccbi", "rock.png"},
    {"game_ccb/bubblebomb.ccbi", nullptr, "game_ccb/cs_bomb.ccbi", nullptr, nullptr},
    {"game_ccb/catch2_side.ccbi", nullptr, "game_ccb/rock_break.ccbi", "game_ccb/toss_wall.ccbi", nullptr},
    {"game_ccb/catch2_hole.ccbi", nullptr, nullptr, nullptr, nullptr},
    {"game_ccb/catch2_hole.ccbi", nullptr, nullptr, nullptr, nullptr},
    {"game_ccb/catch2_threeball.ccbi", nullptr, "game_ccb/bubble_exp.ccbi", nullptr, nullptr},
};
// The game with a pictured assist line: that line is a sprite, and there are no holes or item
// blocks to draw.
const sTypeFiles kPictureAssistFiles[cKP2Block::kTypes] = {
    kFiles[0], kFiles[1], kFiles[2], kFiles[3], kFiles[4],
    {nullptr, nullptr, "game_ccb/rock_break.ccbi", "game_ccb/toss_wall.ccbi", "block_tri.png"},
    {}, {}, {},
};

// A null root, an absent tag or a node of another kind is passed over silently. The update is
// unscheduled first so that it is registered once, with priority 1.
void restartParticle(eng::Node* root, int tag) {
    auto* particle = root ? dynamic_cast<eng::ParticleSystem*>(root->findDescendantByTag(tag)) : nullptr;
    if (!particle) return;
    particle->resetSystem();
    particle->unscheduleUpdate();
    particle->scheduleUpdateWithPriority(1);
}

} // namespace

bool cKP2Block::gameIn(int state) const { return game() && game()->IsGameState(state); }

// --- making and reuse ---

cKP2Block* cKP2Block::create() { return breakoutCreate<cKP2Block>(); }

cKP2Block::~cKP2Block() { Release(); }

// The slots are filled without releasing what they hold, so a block that already has nodes needs
// Release first. The group state, index and row pointer are left as they were.
void cKP2Block::InitData(int type, int item) {
    ++blockId;
    m_attr.id = blockId;
    m_attr.life = 1;
    m_attr.bubbleType = type;
    // A bomb gets 4 whatever was passed, because IsBombo tests for it. An item block keeps its
    // item only under rules with items; a blue block passed item 3 ends up with 0.
    m_attr.itemType = type == kBomb ? 4 : (type == kItemBlock && m_rules->items ? item : 0);
    m_flags = 0;
    m_linked = true;
    ChangeBubbleByAttribute();
    // Release does not touch the label, so one label serves the block through every later
    // InitData.
    if (!m_scoreLabel) {
        m_scoreLabel = cScoreFont::create();
        if (m_scoreLabel) addChild(m_scoreLabel);
    }
    if (m_scoreLabel) m_scoreLabel->setVisible(false);
}

void cKP2Block::loadNode(const char* file, sCCBINode& slot) {
    if (!file) return;
    // The colour cats' files name their root's class; here it is a plain sprite.
    slot.node = g_CCBIDataManager.loadbyCache(file, this, &slot.animationManager, "cmBubbleCat",
                                              eng::SpriteLoader::loader());
    if (!slot.node) {
        eng::log("%s: %s cannot be read; the block goes without it", getClassName(), file);
        return;
    }
    // The extra reference is given back in releaseNode; a null file leaves the slot empty, which
    // is why users of a slot's node test it first.
    slot.node->retain();
    addChild(slot.node);
}

void cKP2Block::ChangeBubbleByAttribute() {
    // The type indexes the table below, so a value outside 0 to 8 leaves the block without nodes.
    if (m_attr.bubbleType < 0 || m_attr.bubbleType >= kTypes) return;
    const sTypeFiles& f = (m_rules->pictureAssist ? kPictureAssistFiles : kFiles)[m_attr.bubbleType];
    if (f.picture) {
        m_stone = eng::Sprite::createWithSpriteFrameName(f.picture);
        if (!m_stone) {
            eng::log("%s: no sprite frame %s", getClassName(), f.picture);
            // An empty sprite stands in, so the retain and addChild below have an object to work
            // on.
            m_stone = eng::Sprite::create();
        }
        m_stone->retain();
        addChild(m_stone);
    }
    loadNode(f.main, m_main);
    loadNode(f.escape, m_escape);
    loadNode(f.burst, m_burst);
    loadNode(f.flash, m_flash);
}

// Readies a used block for another life without loading anything. SetIndex must come before it,
// since the flip of the pictured line reads m_index. Life and group state are not restored here.
void cKP2Block::resetObject() {
    m_flags = 0;
    m_linked = true;
    if (m_scoreLabel) m_scoreLabel->setVisible(false);
    m_main.SetVisible(true);
    if (m_stone) m_stone->setVisible(true);
    // The pictured assist line leans the other way on the right half of its row.
    if (m_stone && m_rules->pictureAssist && IsAssistLine()) m_stone->setFlipX(m_index > 4);
    m_escape.SetVisible(false);
    m_burst.SetVisible(false);
    m_flash.SetVisible(false);
    // Undoes the 30 degree tilt that setDeadState gives the escape scene.
    if (m_escape.node) m_escape.node->setRotation(0);
}

void cKP2Block::releaseNode(sCCBINode& slot) {
    if (slot.node) {
        slot.node->removeFromParentAndCleanup(true);
        slot.node->release();
    }
    if (slot.animationManager) slot.animationManager->release();
    slot.node = nullptr;
    slot.animationManager = nullptr;
}

void cKP2Block::Release() {
    if (m_stone) {
        m_stone->removeFromParentAndCleanup(true);
        m_stone->release();
        m_stone = nullptr;
    }
    releaseNode(m_main);
    releaseNode(m_escape);
    releaseNode(m_burst);
    releaseNode(m_flash);
}

void cKP2Block::onEnter() {
    eng::Layer::onEnter();
    // The value -1 matches no case, so the game with pictured lines takes the default branch for
    // every type.
    switch (m_rules->pictureAssist ? -1 : m_attr.bubbleType) {
    case kBlackHole:
        m_main.SetAni("black_idle", false);
        // Both hole types load the same scene file: tags 0 to 3 are restarted for the black hole,
        // 4 to 7 for the white one.
        for (int tag = 0; tag <= 3; ++tag) restartParticle(m_main.node, tag);
        break;
    case kWhiteHole:
        m_main.SetAni("white_idle", false);
        for (int tag = 4; tag <= 7; ++tag) restartParticle(m_main.node, tag);
        break;
    case kAssistLine: m_main.SetAni(m_index <= 4 ? "normal_left" : "normal_right", false); break;
    default: m_main.SetAni("Default Timeline", false); break;
    }
}

void cKP2Block::onExit() {
    eng::Layer::onExit();
    if (m_main.node) m_main.node->stopAllActions();
}

// --- placing and moving ---

void cKP2Block::MoveDown(int line) {
    // Only the goal is set here; Update does the sliding and clears the flag on arrival.
    m_lineNumber = line;
    m_flags |= kFlagMoving;
}

float cKP2Block::GetBlockStartY() {
    // Zero means not yet computed. The result is kept in a global shared by all blocks, so a later
    // change of window size has no effect while it is non-zero.
    if (g_blockStartY == 0.0f) {
        eng::Director* d = eng::Director::getInstance();
        g_blockStartY = d->getWinSize().height - g_toupui_height + g_blockheight / 2 -
                        (g_blockheight - 45.0f) * d->getContentScaleFactor();
    }
    return g_blockStartY;
}

float cKP2Block::radius() { return g_blockRidus; }

void cKP2Block::Update(float dt) {
    eng::Point p = getPosition();
    // When the round is over the blocks rise, dead ones included. For a live block still sliding
    // down, the step below takes the same distance off again.
    if (gameIn(GAME_STATE_OVER)) {
        p.y += kSlideSpeed * dt;
        setPosition(p);
    }
    if (IsDead() || !IsMoveDown()) return;
    // Row 3 rests 135 points below the start line; at 450 points per second one row takes 0.1 s.
    const float target = GetBlockStartY() - kRowHeight * static_cast<float>(m_lineNumber);
    p.y -= kSlideSpeed * dt;
    // Clamping to the target keeps a long frame from carrying the block past its row, so the cells
    // of a row line up exactly.
    if (target >= p.y) {
        p.y = target;
        MoveStop();
    }
    setPosition(p);
    // The end points are in field coordinates and must follow each step of the slide.
    if (IsAssistLine()) UpdateAssistSegment();
}

void cKP2Block::UpdateAssistSegment() {
    const eng::Point p = getPosition();
    // Makes the segment run at exactly 45 degrees, shifted sideways by the ball radius toward the
    // middle of the row. With radius 10, e is 36.5: a block at (100, 200) with index 2 gets
    // (136.5, 226.5) and (73.5, 163.5), 63 points apart on both axes.
    const float e = g_ballRadius + 26.5f;
    // The segment leans by index 5/6 while its pictures switch at 4/5: kept as the rows expect.
    if (m_index <= 5) {
        m_assist[0] = eng::Point(p.x + e, p.y + 26.5f);
        m_assist[1] = eng::Point(p.x - 26.5f, p.y - e);
    } else {
        m_assist[0] = eng::Point(p.x - e, p.y + 26.5f);
        m_assist[1] = eng::Point(p.x + 26.5f, p.y - e);
    }
}

// --- type tests ---

bool cKP2Block::IsAssist() const { return IsAssistLine() || IsBlackHall() || IsWhiteHall(); }

// These are the blocks that take every non-assist neighbour with them, whatever its colour.
bool cKP2Block::IsBombo() const {
    return (m_attr.bubbleType == kBomb && m_attr.itemType == 4) || (m_rules->items && m_attr.bubbleType == kItemBlock);
}

// Bombs and active item blocks match nothing, so each forms a group of its own. Stones do match
// stones.
bool cKP2Block::IsSameBird(const cKP2Block* other) const {
    if (m_attr.bubbleType == kBomb || (m_rules->items && m_attr.bubbleType == kItemBlock)) return false;
    return other && other->m_attr.bubbleType == m_attr.bubbleType;
}

// --- hits ---

bool cKP2Block::IsEnableCollide() const {
    // Where the layer offers the balls in every state, the block itself keeps to play.
    if (m_rules->offerInEveryState) return !IsDead() && gameIn(GAME_STATE_PLAY);
    // A dead block stays in its row until the removal timer fires; this test keeps balls from
    // hitting it meanwhile.
    return !IsWhiteHall() && !IsDead();
}

int cKP2Block::UpdateCollide(cKP2Ball* ball) {
    if (!IsEnableCollide() || !ball) return 0;
    const bool touched = IsAssistLine() ? ball->collideWithBlockAssist(this) : ball->collideWithBlock(this);
    return touched ? acceptdamage(ball) : 0;
}

// Stones, assist lines and black holes survive a ball. A stone dies through setDead instead, for
// instance beside a bomb or when its row finds it unlinked.
int cKP2Block::acceptdamage(cKP2Ball*) {
    if (IsStone() || IsAssistLine() || IsBlackHall()) {
        damageAnimation(false);
        return 2;
    }
    m_attr.life = 0;
    setDeadState(true);
    return 1;
}

void cKP2Block::showBurst() {
    if (!m_burst.node) return;
    m_burst.node->setVisible(true);
    m_burst.SetAni("Default Timeline", true);
}

void cKP2Block::showEffectBomb() { showBurst(); }

// --- death ---

void cKP2Block::setDead() {
    if (IsDead()) return;
    m_attr.life = 0;
    setDeadState(true);
}

void cKP2Block::setDeadState(bool spread) {
    // A block can be reached by several neighbours of the wave; this guard makes it score and set
    // its timers once.
    if (IsDead()) return;
    m_main.SetVisible(false);
    if (m_stone) m_stone->setVisible(false);
    switch (m_attr.bubbleType) {
    // No burst is started here for a bomb; showEffectBomb is the separate call that shows it.
    case kBomb: break;
    case kItemBlock:
        if (m_rules->items) showBurst();
        break;
    case kStone:
        // The count is shared by all stones, and only odd kills show the burst: the first and
        // third do, the second does not.
        ++stoneKillcount;
        if (stoneKillcount % 2 == 1) showBurst();
        break;
    default:
        if (m_escape.node) {
            m_escape.node->setVisible(true);
            m_escape.SetAni("Default Timeline", false);
            m_escape.node->setRotation(m_index > 4 ? 30.0f : -30.0f);
        }
        break;
    }
    MoveStop();
    // Members and ungrouped blocks stay silent, so CheckGroup must have run before the hit for
    // anything to score.
    if (IsGroupDelegate() && game()) {
        addScore();
        if (m_attr.bubbleType == kItemBlock && m_rules->items) game()->AddItem(getPosition(), m_attr.itemType);
        // Read after addScore has called AddCombo. The pang sounds repeat every eight: a combo of
        // 9 plays E_PANG_01 + 1. Fever state 2 plays E_PANG_FEVER + 1.
        int sound = cKP2Sound::E_PANG_01 + game()->GetCombo() % 8;
        if (IsBombo()) sound = cKP2Sound::E_BOMB;
        else if (IsStone()) sound = cKP2Sound::E_STONE_BREAK;
        else if (game()->GetFeverState() >= 1 && game()->GetFeverState() <= 3)
            sound = cKP2Sound::E_PANG_FEVER + game()->GetFeverState() - 1;
        game()->playsoundeffect(sound, false, 1);
    }
    // Kept in a member because the timer callback receives only the elapsed time.
    m_spread = spread;
    damageAnimation(true);
    // Raised last, so the calls into the game layer above still see this block as alive.
    m_flags |= kFlagDead;
}

void cKP2Block::damageAnimation(bool dying) {
    if (dying) {
        // The delay makes the wave visible: in a chain of three, the second dies about 0.05 s
        // after the first and the third about 0.1 s after it. Spreading must precede removal,
        // since it looks up neighbours through the row.
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cKP2Block::ActionEffectDestroyAround), kSpreadDelay);
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cKP2Block::RemoveFromGameSceneLayer), kRemoveDelay);
        return;
    }
    if (m_flash.node) {
        m_flash.node->setVisible(true);
        m_flash.SetAni("Default Timeline", false);
    }
    if (IsAssistLine() && !m_rules->pictureAssist) m_main.SetAni(m_index <= 4 ? "touch_left" : "touch_right", false);
}

void cKP2Block::ActionEffectDestroyAround(float) {
    // In any other state the wave ends here and the neighbours live on, but the removal timer
    // still runs.
    if (!gameIn(GAME_STATE_PLAY) && !gameIn(GAME_STATE_OVER)) return;
    // Until this moment the dead block still passes links on; afterwards SetLinked stops at it, so
    // blocks that hung from it can come loose.
    setDisableLink();
    std::vector<cKP2Block*> around;
    if (IsBombo()) {
        getAroundBlockList(around);
        // The list may hold dead blocks, which setDead ignores. A neighbouring bomb sets off its
        // own wave in turn.
        for (cKP2Block* b : around) b->setDead();
    } else {
        EffectDestroyAround(m_spread);
    }
}

void cKP2Block::EffectDestroyAround(bool spread) {
    std::vector<cKP2Block*> around;
    getAroundDestroyList(spread, around);
    for (cKP2Block* b : around) b->setDeadState(spread);
}

// Uses m_line a full second after death, so the row must stay in place while one of its blocks is
// waiting.
void cKP2Block::RemoveFromGameSceneLayer(float) {
    // The row hands the block back to the pool, which takes it off the layer.
    if (m_line) m_line->removeBlockbyIndex(m_index);
}

// Gives left, right, then two cells above and two below. Entries may be null, and callers filter
// them; without a row the list is empty.
void cKP2Block::forNeighbours(std::vector<cKP2Block*>& out) const {
    out.clear();
    if (!m_line) return;
    const int i = m_index;
    out.push_back(m_line->GetLeftBlock(i));
    out.push_back(m_line->GetRightBlock(i));
    // The rows beside a 9-cell row are shifted right: their cells i - 1 and i touch this one.
    const int a = m_line->IsFullLine() ? i - 1 : i;
    KP2HelloWorld* g = game();
    // Cell 3 of a 9-cell row meets cells 2 and 3 here, and cell 3 of an 8-cell row meets 3 and 4.
    // Cell 0 of a full row asks for cell -1, which GetBlock answers with null.
    for (int n : {m_lineNumber - 1, m_lineNumber + 1}) {
        cKP2Blockline* row = g ? g->GetBlockline(n) : nullptr;
        out.push_back(row ? row->GetBlock(a) : nullptr);
        out.push_back(row ? row->GetBlock(a + 1) : nullptr);
    }
}

void cKP2Block::getAroundDestroyList(bool spread, std::vector<cKP2Block*>& out) const {
    std::vector<cKP2Block*> all;
    out.clear();
    if (!spread) return;
    forNeighbours(all);
    for (cKP2Block* b : all)
        if (b && !b->IsDead() && IsSameBird(b)) out.push_back(b);
}

// Assist lines and holes are left out, so a bomb does not kill them; stones are included.
void cKP2Block::getAroundBlockList(std::vector<cKP2Block*>& out) const {
    std::vector<cKP2Block*> all;
    forNeighbours(all);
    out.clear();
    for (cKP2Block* b : all)
        if (b && !b->IsAssist()) out.push_back(b);
}

void cKP2Block::addScore() {
    KP2HelloWorld* g = game();
    if (!g) return;
    int points = 0, factor = 0;
    // Must come first: the effect and the label below show the points and factor of this call.
    const int score = g->AddCombo(this, points, factor);
    if (g->isZunkBonus()) g->AddZunkEffect(points, factor, getPosition());
    g->addScore(score);
    if (m_scoreLabel) {
        m_scoreLabel->setPosition(eng::Point(0, 0));
        m_scoreLabel->setVisible(true);
        m_scoreLabel->Show(points, factor, false, 3, false);
    }
    // The label is a child of the block, so the whole block is raised to keep the score above
    // blocks of lower order.
    if (getParent()) getParent()->reorderChild(this, 27);
}

// --- links and groups ---

void cKP2Block::ClearLinked() {
    // Assist blocks stay marked as linked, so a fill stops at them instead of passing through, and
    // ExcuteUnLinked spares them.
    if (!IsAssist()) m_linked = false;
}

// Spreads sideways and down but never up, so a block held only from below stays unlinked. The mark
// is set before recursing, which ends loops between neighbours.
void cKP2Block::SetLinked() {
    if (m_linked || !IsLinkEnable()) return;
    m_linked = true;
    if (!m_line) return;
    if (cKP2Block* b = m_line->GetLeftBlock(m_index)) b->SetLinked();
    if (cKP2Block* b = m_line->GetRightBlock(m_index)) b->SetLinked();
    KP2HelloWorld* g = game();
    cKP2Blockline* below = g ? g->GetBlockline(m_lineNumber + 1) : nullptr;
    if (!below) return;
    // Cell 3 touches cells 3 and 4 of a 9-cell row below, or 2 and 3 of an 8-cell one.
    const int a = below->IsFullLine() ? m_index : m_index - 1;
    if (cKP2Block* b = below->GetBlock(a)) b->SetLinked();
    if (cKP2Block* b = below->GetBlock(a + 1)) b->SetLinked();
}

// The first ungrouped block reached becomes the delegate and claims its connected matches, which
// later calls then skip. A lone block is its own delegate.
void cKP2Block::CheckGroup() {
    if (IsAssist() || !IsGroupNo()) return;
    SetGroupDelegate();
    SetGroupMemberByDelegate(this);
}

void cKP2Block::SetGroupMemberByDelegate(cKP2Block* block) {
    std::vector<cKP2Block*> around;
    block->getAroundDestroyList(true, around);
    for (cKP2Block* b : around) {
        // Skips the delegate and members already claimed; marking before the recursive call is
        // what makes it end.
        if (!b->IsGroupNo()) continue;
        b->SetGroupMember();
        SetGroupMemberByDelegate(b);
    }
}
