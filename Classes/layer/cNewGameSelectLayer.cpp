/*
 * Runs the panel where the player picks a game: a folding grid, a care display with the current
 * character, and a cell for the newest game. load() builds it from a layout, whose named nodes and
 * buttons are bound through the onAssign and onResolve methods, and onEnter then fills it from the
 * account and game data. While it is on screen one timer refreshes the care countdown each second,
 * and another builds the grid's leftovers and the item screen in small steps, sharing m_aheadStep
 * as their position. onExit stops both timers but keeps what was built, so a later entry reuses
 * it.
 */
#include "Classes/layer/cNewGameSelectLayer.h"

#include "Classes/careSystem/CAREScene.h"
#include "Classes/careSystem/cCareInfoReply.h"
#include "Classes/popup/cCharacterChoiceLayer.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The two tables share one index, the wish number: entry 1 pairs the mark "mHungry" with the
// animation "condition_hungry". Reordering one without the other would show a mark that does not
// fit the character's animation. Entry 6 is also the fallback animation.
const char* const kWishNames[7] = {"mPlay", "mHungry", "mSleep", "mWorkOut", "mWash", "mBonus", "mMeow"};
const char* const kWishSequences[7] = {"condition_lonely", "condition_hungry", "condition_sleepy", "condition_play",
                                       "condition_dirty",  "condition_heart",  "condition_basic"};

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

uint32_t deviceNow() { return static_cast<uint32_t>(eng::Clock::now()); }

// Minutes are not split into hours: 125 seconds gives "2:05" and 3600 gives "60:00". Even the
// largest 32-bit value needs only 11 characters, so the buffer is ample.
std::string careRemainText(uint32_t left) {
    char text[24];
    std::snprintf(text, sizeof text, "%u:%02u", left / 60, left % 60);
    return text;
}

} // namespace

cNewGameSelectLayerBuilderLoader* cNewGameSelectLayerBuilderLoader::loader() {
    auto* l = new cNewGameSelectLayerBuilderLoader();
    l->autorelease();
    return l;
}

// --- construction ---

cNewGameSelectLayer* cNewGameSelectLayer::create() {
    auto* layer = new cNewGameSelectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cNewGameSelectLayer* cNewGameSelectLayer::load(cMainmenuLayer* owner) {
    // The panel's own pictures come from the lobby's main sheet.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(cNewGameSelectScrollLayer::kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(kLayout, owner, &manager, "cGameSelectLayer",
                                             cNewGameSelectLayerBuilderLoader::loader());
    auto* screen = dynamic_cast<cNewGameSelectLayer*>(root);
    if (!screen) {
        // The manager comes back from load() with a reference the caller has to give up. On
        // success setAnimation takes it over, and removeAnimation releases it later.
        eng::safeRelease(manager);
        eng::log("[W] cNewGameSelectLayer - %s does not give the panel", kLayout);
        return nullptr;
    }
    screen->setAnimation(manager);
    screen->setMainmenuLayer(owner);
    return screen;
}

// Gives back the references held on the layout's bound nodes, plus m_character and m_careBar,
// which are retained by hand when they are made. The scroll layer, scroll view and foot stamp are
// not in the list, because this class only adds them as children and takes no reference of its
// own.
cNewGameSelectLayer::~cNewGameSelectLayer() {
    removeAnimation();
    m_cell.Release();
    eng::safeRelease(mLock);
    eng::safeRelease(mLockText);
    eng::safeRelease(mCharacterNode);
    eng::safeRelease(m_character);
    eng::safeRelease(mCareBar);
    eng::safeRelease(mCareRemain);
    eng::safeRelease(mLoveText);
    eng::safeRelease(mLoveTextOut);
    eng::safeRelease(mProgressNode);
    eng::safeRelease(m_careBar);
    eng::safeRelease(mCell1);
    eng::safeRelease(mCell2);
    eng::safeRelease(mTableNode);
    eng::safeRelease(mFootStampNode);
    for (eng::Node*& mark : mWish) eng::safeRelease(mark);
}

bool cNewGameSelectLayer::init() { return eng::Layer::init(); }

void cNewGameSelectLayer::Release() {
    if (m_scrollLayer) m_scrollLayer->Release();
}

void cNewGameSelectLayer::removeAnimation() { eng::safeRelease(m_animationManager); }

// --- entry and exit ---

void cNewGameSelectLayer::onEnter() {
    // The base call has to come first: setScrollLayer declines to build a missing grid unless the
    // layer is already running.
    eng::Layer::onEnter();
    setScrollLayer();
    // Comes after the grid, because setGameLockMode passes the lock state on to the scroll layer
    // and would skip a missing one.
    if (g_Account.isLockGame()) setGameLockMode();
    setNewGameNode();
    setCareState();
    onRefreshCharacter(nullptr);
    eng::NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(cNewGameSelectLayer::onRefreshCharacter), "changecharacter", nullptr);
    addFootStamp();
    schedule(schedule_selector(cNewGameSelectLayer::updateCareBonusTime), 1.0f);
    // The item screen a tap on a game opens is built while the player looks at the grid, a few
    // frames after the grid's own opening (its first cells are built a frame at a time), so the
    // tap that opens it has only its refresh to do.
    m_aheadStep = 0;
    // An interval of 0 means a call on every frame once the delay has passed. The repeat is
    // endless on paper; prepareItemScreen unschedules itself when the steps run out.
    schedule(schedule_selector(cNewGameSelectLayer::prepareItemScreen), 0, kRepeatForever, kItemScreenDelay);
}

void cNewGameSelectLayer::prepareItemScreen(float) {
    // The grid's own parts were built for its opening: what is left is the item screen's.
    if (!isRunning() || !buildAheadStep()) unschedule(schedule_selector(cNewGameSelectLayer::prepareItemScreen));
}

// Does at most one frame's share of work per call. True means something was attempted and the
// caller should come back next frame; false means no step is left. A step with nothing to do uses
// `continue`, which goes round the outer loop, so skipped steps cost no frame.
bool cNewGameSelectLayer::buildAheadStep() {
    cMainmenuLayer* menu = m_mainmenu ? m_mainmenu : g_MainmenuLayer;
    // Each part is taken once, built or not, so a part that cannot be built ends nothing.
    for (;;) {
        // The counter moves on before the case runs, so a step is finished by default and has to
        // ask for a repeat by stepping back. In case 1 it already reads 2; the decrement makes it
        // 1 and the next call enters case 1 again.
        switch (m_aheadStep++) {
        case 0:
            if (m_scrollLayer || !mTableNode) continue;
            makeScrollLayer(true);
            return true;
        case 1:
            // The first view's cells, a few a frame.
            if (!m_scrollLayer || m_scrollLayer->buildCellsInViewUpTo(0) == 0) continue;
            // The call with 0 above only asks whether cells are left. This one builds a few, and
            // the step repeats for as long as it reports more.
            if (m_scrollLayer->buildCellsInViewUpTo(kAheadCellsPerFrame) > 0) --m_aheadStep;
            return true;
        case 2:
            if (m_footStamp || !mFootStampNode) continue;
            addFootStamp();
            return true;
        case 3:
            // The item screen's layout halves, made a few of its nodes a frame.
            if (!menu || menu->getItemSelectLayer() || cItemSelectLayer::isLayoutPrepared()) continue;
            if (!cItemSelectLayer::prepareLayout(kAheadLayoutNodesPerFrame)) --m_aheadStep;
            return true;
        case 4:
            if (!menu || menu->getItemSelectLayer()) continue;
            menu->insertChild();
            return true;
        case 5: {
            // Fetched afresh in each step, since the screen may not exist until step 4 has run. If
            // there is still none, steps 5 to 7 are passed over.
            cItemSelectLayer* screen = menu ? menu->getItemSelectLayer() : nullptr;
            if (!screen || screen->isLayoutWhole()) continue;
            screen->buildRest();
            return true;
        }
        case 6: {
            cItemSelectLayer* screen = menu ? menu->getItemSelectLayer() : nullptr;
            if (!screen || screen->hasWidgets()) continue;
            screen->insertChild();
            return true;
        }
        case 7: {
            // The newcomer's guide the screen's opening lays over it.
            cItemSelectLayer* screen = menu ? menu->getItemSelectLayer() : nullptr;
            if (!screen || !screen->prepareGuide()) continue;
            return true;
        }
        default:
            // Pins the counter at the first number past the last step, which would otherwise grow
            // with each further call.
            m_aheadStep = 8;
            return false;
        }
    }
}

// Can be called from both onEnter and the ahead steps; whichever comes first makes the stamp and
// the other finds it there.
void cNewGameSelectLayer::addFootStamp() {
    if (!mFootStampNode || m_footStamp) return;
    m_footStamp = cFootStampLayer::createWithCCB(this);
    if (m_footStamp) mFootStampNode->addChild(m_footStamp);
}

void cNewGameSelectLayer::onExit() {
    // Undoes the observer and timers of onEnter, so a second entry does not register them twice.
    // The ahead timer may already have stopped itself.
    eng::Layer::onExit();
    eng::NotificationCenter::getInstance()->removeObserver(this, "changecharacter");
    unschedule(schedule_selector(cNewGameSelectLayer::updateCareBonusTime));
    unschedule(schedule_selector(cNewGameSelectLayer::prepareItemScreen));
}

// --- the grid ---

void cNewGameSelectLayer::setScrollLayer() {
    if (!mTableNode) return;
    // A grid built ahead off screen gets its cells on a quiet frame of their own (buildAheadStep);
    // its opening builds them if that frame has not come yet.
    if (!m_scrollLayer && !isRunning()) return;
    makeScrollLayer(false);
}

// With `ahead` true the cells in view are put off for later frames. With false, a grid that was
// built ahead first gets all its remaining visible cells, SIZE_MAX meaning no limit. Either way
// the grid ends up folded and locked.
void cNewGameSelectLayer::makeScrollLayer(bool ahead) {
    if (!mTableNode) return;
    if (m_scrollLayer && !ahead) m_scrollLayer->buildCellsInViewUpTo(SIZE_MAX);
    if (!m_scrollLayer) {
        int rows = 0;
        // Two games share a row and each category rounds up by itself, so 5 games take 3 rows. If
        // there were three categories with 5, 4 and 1 games, that would be 3 + 2 + 1 = 6 rows and
        // a height of 6 * 75 + 3 * 60 + 85 = 715.
        for (int c = 0; c < cGameType::kCategoryCount; ++c) rows += (g_GameType.getGameCategorySize(c) + 1) / 2;
        const double height = rows * 75.0 + cGameType::kCategoryCount * 60.0 + 85.0;
        m_height = static_cast<float>(height);
        m_scrollLayer = cNewGameSelectScrollLayer::create();
        m_scrollLayer->setScrollViewHeight(m_height);
        m_scrollLayer->setTopLayer(this);
        m_scrollView = eng::ScrollView::create(eng::Size(450, 355), m_scrollLayer);
        m_scrollView->setContentSize(eng::Size(450, m_height));
        m_scrollView->setPosition(eng::Point(20, 34));
        m_scrollView->setTouchEnabled(true);
        m_scrollView->setBounceable(false);
        m_scrollView->setDirection(eng::kScrollViewDirectionVertical);
        mTableNode->addChild(m_scrollView);
        m_scrollView->setVisible(true);
        // The folded grid's place first: the cells in its view are built with the layout.
        m_scrollView->setContentOffset(eng::Point(0, 75 - m_height), false);
        // createCell depends on the view height and the offset set above to know which cells are
        // visible. Deferral is switched on for that one call only, so later cell building is not
        // affected.
        m_scrollLayer->setViewHeight(m_scrollView->getViewSize().height);
        m_scrollLayer->setDeferCellsInView(ahead);
        m_scrollLayer->createCell();
        m_scrollLayer->setDeferCellsInView(false);
        m_scrollView->setScrollLock(true);
        // Needs the cells in place, since the button's position comes from them. Unfolding puts
        // the button 225 above the bottom of the view: at position 500 the offset is -275.
        m_unfoldedOffset = 225 - m_scrollLayer->getMoreButtonPosition();
    }
    // Runs for an existing grid too, so a panel that was left unfolded opens folded again.
    setScrollLocked(true);
    m_scrollView->setContentOffset(eng::Point(0, 75 - m_height), false);
    m_scrollLayer->setMoreButton(true);
}

// Locking snaps the content so that its top edge sits 75 above the bottom of the view: a height of
// 715 gives the offset -640. Unlocking glides to the unfolded place in 0.3 seconds and lets the
// game list decide about bouncing.
void cNewGameSelectLayer::setScrollLocked(bool locked) {
    if (!m_scrollView) return;
    m_scrollView->setScrollLock(locked);
    if (locked) {
        m_scrollView->setBounceable(false);
        m_scrollView->setContentOffset(eng::Point(0, 75 - m_height), false);
    } else {
        m_scrollView->setContentOffsetInDuration(eng::Point(0, m_unfoldedOffset), 0.3f);
        m_scrollView->setBounceable(g_GameType.isGameListScrollBounce());
    }
}

// With no new game the lock picture is hidden and the scroll layer is told to show the lock mode
// itself. With at least one, this panel shows the picture and its text, and the scroll layer gets
// false.
void cNewGameSelectLayer::setGameLockMode() {
    if (g_GameType.getNewGameCount() < 1) {
        showNode(mLock, false);
        if (m_scrollLayer) m_scrollLayer->setIsLockGameMode(true);
        return;
    }
    showNode(mLock, true);
    if (mLockText)
        if (const char* text = VUMPString::Get(482)) mLockText->setString(text);
    if (m_scrollLayer) m_scrollLayer->setIsLockGameMode(false);
}

// --- the care panel ---

void cNewGameSelectLayer::showCareValue(uint32_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%u / 100", value);
    if (mLoveText) mLoveText->setString(text);
    if (mLoveTextOut) mLoveTextOut->setString(text);
}

// Before the bonus time the countdown replaces the care value; from that second on the value is
// shown. With a time of 1000 and now at 940 the label reads "1:00", and at 1000 counting is over.
// The bar is filled in both cases.
void cNewGameSelectLayer::setCareState() {
    uint32_t time = 0, value = 0;
    g_Account.getCareBonus(time, value);
    showCareValue(value);
    const uint32_t now = deviceNow();
    const bool counting = now < time;
    if (counting && mCareRemain) mCareRemain->setString(careRemainText(time - now));
    showNode(mCareBar, counting);
    showNode(mCareRemain, counting);
    showNode(mLoveText, !counting);
    showNode(mLoveTextOut, !counting);
    if (mProgressNode && !m_careBar) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("lb_bar02.png");
        if (!sprite) sprite = eng::Sprite::create();
        m_careBar = eng::ProgressTimer::create(sprite);
        if (m_careBar) {
            m_careBar->setType(eng::kProgressTimerTypeBar);
            m_careBar->setAnchorPoint(eng::Point(0, 0.5f));
            // Midpoint x 0 with a change rate along x only makes the bar grow from its left edge
            // to the right.
            m_careBar->setMidpoint(eng::Point(0, 0));
            m_careBar->setBarChangeRate(eng::Point(1, 0));
            // This reference belongs to the panel and is matched by the release in the destructor;
            // the parent node holds its own.
            m_careBar->retain();
            mProgressNode->addChild(m_careBar);
        }
    }
    if (m_careBar) m_careBar->setPercentage(static_cast<float>(value));
}

// While the countdown runs only its text changes. Once the time is reached, the labels change
// places and the value is read afresh on each tick, so no event is needed at the end.
void cNewGameSelectLayer::updateCareBonusTime(float /*dt*/) {
    uint32_t time = 0, value = 0;
    g_Account.getCareBonus(time, value);
    const uint32_t now = deviceNow();
    if (now < time) {
        if (mCareRemain) mCareRemain->setString(careRemainText(time - now));
    } else {
        showCareValue(value);
        showNode(mCareBar, false);
        showNode(mCareRemain, false);
        showNode(mLoveText, true);
        showNode(mLoveTextOut, true);
        if (m_careBar) m_careBar->setPercentage(static_cast<float>(value));
    }
    showNode(m_cell.mFreePlay_Cell2, g_Account.isFreeGameIcon(m_cell.gameType));
}

// Shows the one mark whose index equals the wish. A wish outside 0 to 6 matches none, so all seven
// are hidden.
void cNewGameSelectLayer::setCareState(int wish) {
    for (int i = 0; i < 7; ++i) showNode(mWish[i], i == wish);
}

// Serves onEnter, which passes null, as well as the "changecharacter" notice; the argument is not
// used. Without a current character the picture already shown is left in place.
void cNewGameSelectLayer::onRefreshCharacter(eng::Ref*) {
    cAccount::sCharacter* character = g_Account.getCharacter();
    if (!character) return;
    if (m_character) {
        m_character->removeFromParentAndCleanup(true);
        eng::safeRelease(m_character);
    }
    eng::CCBAnimationManager* manager = nullptr;
    const std::string file = g_itemdata.getCharacterCCBI(character->code);
    eng::Node* node = g_CCBIDataManager.load(file.c_str(), this, &manager);
    const int wish = g_Account.getCare().getWish();
    if (node) {
        m_character = node;
        m_character->retain();
        if (mCharacterNode) mCharacterNode->addChild(m_character);
        m_character->setPosition(eng::Point(-13, -20));
    }
    // The index is bounded here because it reads an array: a wish of 9 plays entry 6, the basic
    // animation, while setCareState(9) shows no mark.
    if (manager) manager->runAnimationsForSequenceNamed(kWishSequences[wish < 0 || wish > 6 ? 6 : wish]);
    setCareState(wish);
    eng::safeRelease(manager);
}

// --- the new-game cell ---

void cNewGameSelectLayer::setNewGameNode() {
    const int type = g_GameType.getNew(0);
    showNode(mCell2, type > 0);
    if (type > 0) m_cell.setData(type, true);
}

// Sets each part on or off explicitly, because the same nodes are refilled on every entry and
// would otherwise keep the last game's look. A missing icon or frame is the exception and leaves
// the old picture.
void cNewGameSelectLayer::sCellMemberValue::setData(int type, bool /*flag*/) {
    gameType = type;
    showNode(mBlack_Cell2, false);
    showNode(mFreePlay_Cell2, g_Account.isFreeGameIcon(type));
    if (const char* icon = gameIconFor(type))
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(icon))
            if (mGameIcon_Cell2) mGameIcon_Cell2->setDisplayFrame(frame);
    if (mName_Cell2) mName_Cell2->setString(cMainmenuLayer::getGameName(type));
    showNode(mNew_Cell2, true);
    showNode(mChallengeIcon_Cell2, false);
    const uint32_t score = g_Account.getScore(type);
    if (score < 1) {
        showNode(mNoScore_Cell2, true);
        for (eng::Node* n : {static_cast<eng::Node*>(mRankText_Cell2), static_cast<eng::Node*>(mRank_Cell2),
                             static_cast<eng::Node*>(mScore_Cell2), static_cast<eng::Node*>(mRankbgSilver_Cell2),
                             static_cast<eng::Node*>(mRankbgGold_Cell2)})
            showNode(n, false);
    } else {
        const int rank = static_cast<int>(g_Account.getRank(type));
        if (mRank_Cell2) mRank_Cell2->setString(std::to_string(rank));
        showNode(mRank_Cell2, true);
        showNode(mRankText_Cell2, true);
        if (mScore_Cell2) mScore_Cell2->setString(cStringUtil::getStringFromUInt(score));
        showNode(mScore_Cell2, true);
        showNode(mNoScore_Cell2, false);
        // Ranks 1 to 3 get the gold background and rank 4 onwards the silver one; the two tests
        // are opposites, so both cannot show.
        showNode(mRankbgSilver_Cell2, rank > 3);
        showNode(mRankbgGold_Cell2, rank < 4);
    }
    if (mBtn_Cell2) {
        // The second frame needs both a score and a score rank of 6 or better; the score is tested
        // first, so a game without one is not asked for its rank.
        const char* frame = (score > 0 && g_Account.getScoreRank(type) <= 6) ? "lb_select02.png" : "lb_select01.png";
        // Each state gets a sprite of its own, since one node cannot have two parents.
        for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted})
            if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
                mBtn_Cell2->setBackgroundSpriteForState(sprite, state);
    }
    if (const sChallenger* c = g_Challenge.getChallengeInfo(type); c && c->state != cChallenge::kNone)
        showNode(mChallengeIcon_Cell2, true);
}

// The glue macros read locals with exactly these three names, so they have to stay even though
// they look redundant. A macro returns true from this method when its name matches, so reaching
// the end means the name belongs to none of the cell's nodes.
bool cNewGameSelectLayer::sCellMemberValue::assign(const char* name, eng::Node* node) {
    eng::Ref* pTarget = nullptr;   // the glue compares targets: both null
    const char* pMemberVariableName = name;
    eng::Node* pNode = node;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mRank_Cell2", eng::LabelBMFont*, mRank_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mRankText_Cell2", eng::Node*, mRankText_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mScore_Cell2", eng::LabelBMFont*, mScore_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mNoScore_Cell2", eng::Sprite*, mNoScore_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mName_Cell2", eng::LabelTTF*, mName_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mGameIcon_Cell2", eng::Sprite*, mGameIcon_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mFreePlay_Cell2", eng::Sprite*, mFreePlay_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mChallengeIcon_Cell2", eng::Sprite*, mChallengeIcon_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mNew_Cell2", eng::Sprite*, mNew_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mBlack_Cell2", eng::Sprite*, mBlack_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mRankbgSilver_Cell2", eng::Sprite*, mRankbgSilver_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mRankbgGold_Cell2", eng::Sprite*, mRankbgGold_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mBtn_Cell2", eng::ControlButton*, mBtn_Cell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(nullptr, "mChampionNode2", eng::Node*, mChampionNode2);
    return false;
}

// Gives back the references the cell's nodes were bound with. The panel's destructor calls it, as
// the cell has no cleanup of its own here.
void cNewGameSelectLayer::sCellMemberValue::Release() {
    eng::safeRelease(mRank_Cell2);
    eng::safeRelease(mRankText_Cell2);
    eng::safeRelease(mScore_Cell2);
    eng::safeRelease(mNoScore_Cell2);
    eng::safeRelease(mName_Cell2);
    eng::safeRelease(mGameIcon_Cell2);
    eng::safeRelease(mFreePlay_Cell2);
    eng::safeRelease(mChallengeIcon_Cell2);
    eng::safeRelease(mNew_Cell2);
    eng::safeRelease(mBlack_Cell2);
    eng::safeRelease(mRankbgSilver_Cell2);
    eng::safeRelease(mRankbgGold_Cell2);
    eng::safeRelease(mBtn_Cell2);
    eng::safeRelease(mChampionNode2);
}

// --- buttons ---

void cNewGameSelectLayer::onSelectBack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_mainmenu) m_mainmenu->setMode(0);
}

void cNewGameSelectLayer::onSelectNewGame(eng::Ref*, unsigned int) {
    g_SoundLobby.playPopupImportant();
    // The game type has to be set before the mode changes, because the item screen reads it to
    // know which game it is for.
    cMainmenuLayer::setGameType(g_GameType.getNew(0));
    if (g_MainmenuLayer) g_MainmenuLayer->setMode(2);
}

void cNewGameSelectLayer::onSelectCareInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("catcare/info");
    request.send(this, callfuncND_selector(cNewGameSelectLayer::onCareInfoN), true, this);
}

void cNewGameSelectLayer::onSelectCharacterChange(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!g_MainmenuLayer) return;
    if (cCharacterChoiceLayer* popup = cCharacterChoiceLayer::show(g_MainmenuLayer, false)) g_MainmenuLayer->addChild(popup);
}

// Session ends, 99 and 98, go to the resume delegate and other failures to a hint. Without a
// delegate those two also become hints. Only a result of 0 hands the reply on to the care screen.
void cNewGameSelectLayer::onCareInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        if (result == 99 && g_ResumeDelegate) {
            g_ResumeDelegate->onSessionExpired();
        } else if (result == 98 && g_ResumeDelegate) {
            g_ResumeDelegate->onSessionExpiredByAnotherDevice();
        } else if (g_MainmenuLayer) {
            if (cHintLayer* hint = cHintLayer::show(g_MainmenuLayer, response.getError(), 1))
                hint->setResponseResult(result);
        }
        return;
    }
    cCareInfoReply::enterCare(response.getValue());
}

// --- layout bindings ---

bool cNewGameSelectLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                    eng::Node* pNode) {
    // Foreign targets are turned away here, which is why the cell's own assign can do without a
    // target.
    if (pTarget != this || !pMemberVariableName) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLock", eng::Node*, mLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLockText", eng::LabelTTF*, mLockText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCell1", eng::Node*, mCell1);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCell2", eng::Node*, mCell2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTableNode", eng::Node*, mTableNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLoveText", eng::LabelTTF*, mLoveText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLoveTextOut", eng::LabelTTF*, mLoveTextOut);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCareBar", eng::Sprite*, mCareBar);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCareRemain", eng::LabelTTF*, mCareRemain);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mProgressNode", eng::Node*, mProgressNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterNode", eng::Node*, mCharacterNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFootStampNode", eng::Node*, mFootStampNode);
    for (int i = 0; i < 7; ++i)
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, kWishNames[i], eng::Node*, mWish[i]);
    // Asked last, for names that are not the panel's own; its false also tells the loader that
    // nobody took the node.
    return m_cell.assign(pMemberVariableName, pNode);
}

eng::SEL_MenuHandler cNewGameSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cNewGameSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                            const char* pSelectorName) {
    // The left names are those used in the layout and differ from the methods: "onSelectCell1"
    // opens the care screen and "onSelectCell2" starts the newest game. Renaming a method is
    // harmless, but changing a string cuts its button off.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBack", cNewGameSelectLayer::onSelectBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSelectCell2", cNewGameSelectLayer::onSelectNewGame);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSelectCell1", cNewGameSelectLayer::onSelectCareInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacterChange", cNewGameSelectLayer::onSelectCharacterChange);
    return nullptr;
}
