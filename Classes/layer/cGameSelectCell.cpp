/*
 * Fills one game's cell from the account and the game tables, and opens that game when the cell is
 * chosen. onRefresh stores the game type and sets the marks, texts and icon; the challenge mark
 * and the choice both work from that stored type, so a refresh has to come first. Most parts are
 * reached by tag, and a tag that finds no node is skipped. The timeline manager handed over
 * through setAni replays the default timeline on each entry.
 */
#include "Classes/layer/cGameSelectCell.h"

#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cGameType.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"

#include "engine/label/LabelProtocol.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <cstdio>

// Indexed by game type. The first ten are out of order, so type 1 has lb_menu03.png; from 11 to 40
// the file number equals the type. The empty names at 0 and 41 mark types without an icon.
const char* const g_gameIcons[42] = {
    "",
    "lb_menu03.png", "lb_menu05.png", "lb_menu01.png", "lb_menu04.png", "lb_menu02.png",
    "lb_menu09.png", "lb_menu06.png", "lb_menu10.png", "lb_menu07.png", "lb_menu08.png",
    "lb_menu11.png", "lb_menu12.png", "lb_menu13.png", "lb_menu14.png", "lb_menu15.png",
    "lb_menu16.png", "lb_menu17.png", "lb_menu18.png", "lb_menu19.png", "lb_menu20.png",
    "lb_menu21.png", "lb_menu22.png", "lb_menu23.png", "lb_menu24.png", "lb_menu25.png",
    "lb_menu26.png", "lb_menu27.png", "lb_menu28.png", "lb_menu29.png", "lb_menu30.png",
    "lb_menu31.png", "lb_menu32.png", "lb_menu33.png", "lb_menu34.png", "lb_menu35.png",
    "lb_menu36.png", "lb_menu37.png", "lb_menu38.png", "lb_menu39.png", "lb_menu40.png",
    "",
};

const char* gameIconFor(int gameType) {
    // The range is tested before the table is read, and an empty name becomes null, so callers
    // have one case to check.
    if (gameType < 0 || gameType > 41 || g_gameIcons[gameType][0] == '\0') return nullptr;
    return g_gameIcons[gameType];
}

namespace {

// Sets a stretchable background of the frame for each of the states (skipped when the frame
// is missing: the button keeps the layout's look).
void setButtonFrame(eng::ControlButton* button, const char* frame, std::initializer_list<unsigned> states) {
    // Also covers a failed cast at the call, which arrives here as null.
    if (!button) return;
    for (unsigned state : states)
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
            button->setBackgroundSpriteForState(sprite, state);
}

} // namespace

cGameSelectCellBuilderLoader* cGameSelectCellBuilderLoader::loader() {
    auto* l = new cGameSelectCellBuilderLoader();
    l->autorelease();
    return l;
}

// --- construction ---

cGameSelectCell* cGameSelectCell::create() {
    auto* cell = new cGameSelectCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

// Releases the manager taken over by setAni and the three nodes retained when the layout was
// bound.
cGameSelectCell::~cGameSelectCell() {
    eng::safeRelease(m_animationManager);
    eng::safeRelease(mGame);
    eng::safeRelease(mLock);
    eng::safeRelease(mSelectButton);
}

bool cGameSelectCell::init() { return eng::Layer::init(); }

// Takes over one reference from the caller instead of adding its own. Passing the same manager
// twice with a reference each time still leaves the cell with one; passing null lets the old one
// go.
void cGameSelectCell::setAni(eng::CCBAnimationManager* manager) {
    if (manager == m_animationManager) {
        eng::safeRelease(manager);   // already held once: drop the extra reference
        return;
    }
    eng::safeRelease(m_animationManager);
    m_animationManager = manager;
}

void cGameSelectCell::Release() { eng::safeRelease(m_animationManager); }

void cGameSelectCell::onEnter() {
    eng::Layer::onEnter();
    // Challenges may have changed while the cell was off stage, so the mark is looked up again on
    // each entry.
    onRefreshChallenge();
    if (m_animationManager) m_animationManager->runAnimationsForSequenceNamed("Default Timeline");
}

void cGameSelectCell::onExit() { eng::Layer::onExit(); }

// --- helpers ---

void cGameSelectCell::show(int tag, bool visible) const {
    if (eng::Node* node = tagged(tag)) node->setVisible(visible);
}

void cGameSelectCell::setText(int tag, const std::string& text) const {
    // The cast goes to the label interface, so any label class with that tag will do, and a node
    // that is no label is ignored.
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(tagged(tag))) label->setString(text);
}

std::string cGameSelectCell::getRankString(int rank) { return std::to_string(rank); }

std::string cGameSelectCell::getScoreString(unsigned score) {
    // Zero gives an empty text, not "0".
    return score == 0 ? std::string() : cStringUtil::getStringFromUInt(score);
}

// --- filling ---

void cGameSelectCell::onRefresh(int type, int position, int category) {
    // 1. the tournament
    if (g_Account.getChampionGameType() == type) {
        show(kChampion, true);
        // The champion mark needs only the matching game; the box with its text also needs a
        // champion score other than zero.
        if (g_Account.getChampionGameScore() != 0) {
            show(kChampionBox, true);
            std::string text;
            // An entrant sees the percentage, others the fixed text 330; if that is null, the
            // label is emptied.
            if (g_Account.getChampion().entered) {
                text = VUMPString::Format(328, std::to_string(g_Account.getChampionPercentage()));
            } else if (const char* standing = VUMPString::Get(330)) {
                text = standing;
            }
            setText(kChampionText, text);
        } else {
            show(kChampionBox, false);
        }
    } else {
        show(kChampion, false);
        show(kChampionBox, false);
    }
    // 2. unlocked look
    if (mLock) {
        // Undoes an earlier lock. A layout without a lock node skips the whole step, the button
        // included.
        mLock->setVisible(false);
        if (mGame) mGame->setVisible(true);
        if (auto* button = dynamic_cast<eng::ControlButton*>(tagged(kButton))) button->setEnabled(true);
    }
    // Must be set before onRefreshChallenge runs below, which looks up the challenge by this
    // field.
    m_gameType = type;
    // 4. the icon
    if (const char* icon = gameIconFor(type)) {
        // A type without an icon name skips this block and leaves both placeholder and icon as
        // they were.
        show(kIconPlaceholder, false);
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(icon);
        auto* sprite = dynamic_cast<eng::Sprite*>(tagged(kIcon));
        // The picture changes only when the frame is in the cache and the tagged node is a sprite.
        if (frame && sprite) sprite->setDisplayFrame(frame);
    }
    setText(kName, cMainmenuLayer::getGameName(type));
    // 6. score and rank
    const uint32_t score = g_Account.getScore(type);
    if (score > 0) {
        // The rank is asked for only when there is a score; without one all rank parts are hidden.
        const int rank = static_cast<int>(g_Account.getRank(type));
        setText(kRank, getRankString(rank));
        show(kRank, true);
        show(kRankDecoration, true);
        setText(kScore, getScoreString(score));
        show(kScore, true);
        show(kNoScore, false);
        // Exactly one of the two shows: rank 3 still gets gold, rank 4 silver.
        show(kRankSilver, rank > 3);
        show(kRankGold, rank <= 3);
    } else {
        for (int tag : {kRank, kRankDecoration, kScore, kRankSilver, kRankGold}) show(tag, false);
        show(kNoScore, true);
    }
    // 7. the update mark wins over the new mark
    show(kNew, false);
    // Both marks are cleared first, because the chain below only ever shows one and hides none.
    show(kUpdate, false);
    if (cGameUpdateLayer::IsUpdateExist(type))
        show(kUpdate, true);
    else if (g_GameType.isNewGame(type))
        show(kNew, true);
    // 8. games of the total score
    setButtonFrame(dynamic_cast<eng::ControlButton*>(tagged(kButton)),
                   g_Account.isInclueTotalScoreType(type) ? "lb_select02.png" : "lb_select01.png",
                   {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled});
    show(kFreePlay, g_Account.isFreeGameIcon(type));
    onRefreshChallenge();
    // Category 98 goes on, 99 stops here; the recommended marks and hit badges then stay as they
    // were.
    if (category > 98) return;
    // 12. recommended marks
    show(kRecommendDone, false);
    show(kRecommend, false);
    if (g_GameType.getGameIsRecomm(category, position)) {
        // Up to four counted games show the open mark, from the fifth on the done mark.
        if (g_Account.getRecomGameCount() <= 4)
            show(kRecommend, true);
        else
            show(kRecommendDone, true);
    }
    // 13. hit badges, first category only
    if (eng::Node* group = tagged(kHitGroup)) {
        // The badges are ordered by position in category 0, so other categories hide the whole
        // group.
        if (category != 0) {
            group->setVisible(false);
        } else {
            const int hit = g_GameType.getGameHitOrder(0, position);
            // The five badges carry the tags right after the group's own: hit order 2 shows
            // kHitGroup + 2 alone, and an order outside 1 to 5 hides them all. Renumbering the
            // tags would break this.
            for (int i = 1; i <= 5; ++i) show(kHitGroup + i, i == hit);
        }
    }
}

void cGameSelectCell::onRefreshChallenge() {
    const sChallenger* c = g_Challenge.getChallengeInfo(m_gameType);
    // No entry for the game and an entry in state kNone both hide the mark.
    show(kChallenge, c && c->state != cChallenge::kNone);
}

void cGameSelectCell::setNewGameLockMode(bool touchable) {
    // Changes only whether the button takes touches; its enabled state, set in onRefresh, is
    // separate.
    if (mSelectButton) mSelectButton->setTouchEnabled(touchable);
}

// --- choosing ---

void cGameSelectCell::onGameSelect(eng::Ref*, unsigned int) {
    g_SoundLobby.playPopupImportant();
    requestChallengeInfo();
}

void cGameSelectCell::requestChallengeInfo() {
    // The type is set before the mode changes, so the menu finds the chosen game already in place;
    // it is set even when there is no menu.
    cMainmenuLayer::setGameType(m_gameType);
    if (g_MainmenuLayer) g_MainmenuLayer->setMode(2);
}

// --- layout bindings ---

bool cGameSelectCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGame", eng::Node*, mGame);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLock", eng::Node*, mLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSelectButton", eng::ControlButton*, mSelectButton);
    // Reached only for names that none of the macros above has matched.
    return false;
}

eng::SEL_MenuHandler cGameSelectCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGameSelectCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGameSelect", cGameSelectCell::onGameSelect);
    return nullptr;
}
