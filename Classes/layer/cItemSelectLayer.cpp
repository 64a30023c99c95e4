/*
 * Builds and runs the item selection screen: it loads the layout, fills prices, ticks, the magic
 * item, buffs and free play, and plays the round start animations. prepareLayout cuts the layout
 * into two halves over several calls, load builds the first, and insertChild adds the second and
 * the inner widgets before anything is filled in. onEnter subscribes to notifications and starts
 * the repeating timers, and onExit undoes both. The ticked items live in a static set shared
 * between screens. Nodes bound from the layout are retained, and the destructor releases them.
 */
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/cGameDataCheck.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"
#include "Classes/tutorial/cLobbyTutorialLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/JsonRead.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Codes of the ticked items. onRefreshSelect draws its marks from this set, and onExit takes out
// only the current game's own item, so the other choices survive leaving the screen.
std::set<uint32_t> cItemSelectLayer::checkItemList;
// Counts entries over the whole run. onRefreshUseItem takes it modulo 3 to pick one of three
// texts, so each entry moves on to the next one.
unsigned cItemSelectLayer::s_enterCount = 0;

namespace {

// The order matters: onEnter pairs each index with its handler by hand, while onExit only loops
// over the names.
const char* const kObserved[4] = {"changecharacter", "changecash", "challengerefresh", "changepet"};
// The popup tag of the modal popups; the tutorial overlay waits while one is open.
const int kPopupTag = 99990;
// Tag of the node that playnMagicItemAni hides when the reveal starts.
const int kMagicHiddenTag = 100005;
// Indexed by the number of running buffs. Entry 0 is not used, because buffAnimation answers 0 and
// anything above 3 with the character's default animation.
const char* const kBuffAnimations[4] = {nullptr, "gotcha_bonus_1", "gotcha_bonus_2", "gotcha_bonus_3"};
// Percentages shown for buffs 0 to 2 when the account reports a value of 0 for a buff that is
// still running.
const int kBuffDefaults[3] = {10, 5, 3};

// Accepts null, since a member stays null until the layout binds a node to it and callers pass
// their members unchecked.
void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// An empty name gives nullptr without asking the cache. onRefresh also uses this to test whether a
// title frame exists.
eng::SpriteFrame* frameNamed(const std::string& name) {
    return name.empty() ? nullptr : eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// A name without a frame leaves the sprite's current picture in place instead of blanking it.
void setFrame(eng::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (eng::SpriteFrame* frame = frameNamed(name)) sprite->setDisplayFrame(frame);
}

std::string decimal(long long value) { return std::to_string(value); }

namespace jr = eng::jsonread;

// The screen's layout in two halves, built on two frames: the root with its first children
// (every node a timeline names among them, so the timelines play as from the whole file), and
// the root's other children under a plain holder whose members and selectors bind to the screen
// itself, as the whole file binds them to its root. Made once per version of the file, a few of
// the root's children a call (copying the whole tree at once was a frame's budget of its own).
struct SplitLayout {
    // The parsed file the halves are cut from. Comparing this pointer with documentOfFile tells
    // whether the halves still belong to the file as it is loaded now.
    eng::CCBReader::Document whole;
    bool done = false;                // made, or refused (the file is then built whole)
    eng::CCBReader::Document first;   // null: the file is built whole
    eng::CCBReader::Document rest;
    // next is the index of the next root child to copy. Children below cut go to the first half,
    // the others to the second.
    Json::ArrayIndex next = 0, cut = 0;
    // Collect the copied children between calls of prepareLayout, until finishSplit moves them
    // into the finished documents.
    Json::Value firstChildren{Json::arrayValue}, restChildren{Json::arrayValue};
};

// A function-local static, made on first use, so prepareLayout, isLayoutPrepared and load all see
// the same split.
SplitLayout& splitState() {
    static SplitLayout split;
    return split;
}

// Searches the node and its whole subtree. One match is enough, because a child of the root goes
// into a half as a unit.
bool namesAny(const Json::Value& node, const std::set<std::string>& names) {
    if (!node.isObject()) return false;
    const Json::Value& nameValue = jr::field(node, "name");
    if (nameValue.isString() && names.count(jr::textOf(nameValue))) return true;
    const Json::Value& children = jr::field(node, "children");
    if (children.isArray())
        for (const Json::Value& c : children)
            if (namesAny(c, names)) return true;
    return false;
}

// The second half binds to the screen as the file binds to its root; false when a node binds
// to the file's owner instead (or to no known target), which only the whole file can do.
bool rebindToScreen(Json::Value& node) {
    if (!node.isObject()) return false;
    // A node can carry two targets: bind goes with name, and selectorTarget goes with selector. A
    // target whose name or selector is not a string is passed over.
    for (const char* key : {"bind", "selectorTarget"}) {
        const bool isBind = std::strcmp(key, "bind") == 0;
        if (!jr::field(node, isBind ? "name" : "selector").isString()) continue;
        const Json::Value& value = jr::field(node, key);
        const std::string target = value.isString() ? jr::textOf(value) : std::string();
        // In the second half the holder is the root and the screen is passed as the owner, so root
        // has to become owner. A node named mMulti with bind root then still reaches the screen's
        // mMulti. Only a bind of none may stay as it is; any other target, a missing one included,
        // gives up the split.
        if (target == "root") node[key] = "owner";
        else if (!(isBind && target == "none")) return false;
    }
    const Json::Value& children = jr::field(node, "children");
    // A leaf has nothing below it to rebind. A children field that is neither null nor an array
    // refuses the split.
    if (children.isNull()) return true;
    if (!children.isArray()) return false;
    // The object's own iterator hands out its members to change in place.
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.name() != "children") continue;
        for (Json::Value& c : *it)
            if (!rebindToScreen(c)) return false;
    }
    return true;
}

// Drops the partial work but keeps whole and sets done. prepareLayout then does not retry the same
// file on every call, and load, finding first null, builds the file in one piece.
void refuseSplit(SplitLayout& split) {
    // Saved first, because the reset on the next line clears whole along with the rest.
    eng::CCBReader::Document whole = split.whole;
    split = SplitLayout();
    split.whole = whole;
    split.done = true;
}

// Only decides where to cut. The copying is left to prepareLayout, which spreads it over its
// calls.
void beginSplit(SplitLayout& split, const eng::CCBReader::Document& whole) {
    split = SplitLayout();
    split.whole = whole;
    const Json::Value& children = jr::field(jr::field(*whole, "root"), "children");
    if (!children.isArray() || children.size() < 4) return refuseSplit(split);
    // Names of the nodes that the timelines animate. They have to land in the first half, because
    // that document carries the timelines and the second one gets an empty list.
    std::set<std::string> tracked;
    const Json::Value& timelines = jr::field(*whole, "timelines");
    if (timelines.isArray())
        for (const Json::Value& timeline : timelines) {
            const Json::Value& tracks = jr::field(timeline, "tracks");
            if (!tracks.isArray()) continue;
            for (const Json::Value& track : tracks)
                if (jr::field(track, "node").isString()) tracked.insert(jr::textOf(jr::field(track, "node")));
        }
    const Json::ArrayIndex n = children.size();
    // The cut starts in the middle and moves past the last child that holds an animated node. With
    // 10 children it starts at 5; an animated node under child 7 makes it 8, so children 0 to 7
    // form the first half.
    split.cut = n / 2;
    for (Json::ArrayIndex i = 0; i < n; ++i)
        if (namesAny(jr::at(children, i), tracked)) split.cut = std::max(split.cut, i + 1);
    // When the last child holds an animated node the cut reaches n and nothing remains for a
    // second half.
    if (split.cut >= n) refuseSplit(split);
}

void finishSplit(SplitLayout& split) {
    const Json::Value& whole = *split.whole;
    const Json::Value& root = jr::field(whole, "root");
    // Every top-level field except the root is copied across, so the first document keeps the
    // timelines and anything else the file holds beside its tree.
    Json::Value first(Json::objectValue);
    for (const std::string& key : jr::keys(whole))
        if (key != "root") first[key] = jr::field(whole, key);
    Json::Value firstRoot(Json::objectValue);
    for (const std::string& key : jr::keys(root))
        if (key != "children") firstRoot[key] = jr::field(root, key);
    firstRoot["children"] = std::move(split.firstChildren);
    first["root"] = std::move(firstRoot);
    Json::Value holder(Json::objectValue);
    holder["type"] = "Node";
    // The holder is only a carrier whose children buildRest moves out, so it must not bind to the
    // screen itself.
    holder["bind"] = "none";
    // With the root's size on the holder, the children are read under a parent as large as the one
    // they have in the whole file.
    if (!jr::field(root, "size").isNull()) holder["size"] = jr::field(root, "size");
    holder["children"] = std::move(split.restChildren);
    Json::Value rest(Json::objectValue);
    rest["root"] = std::move(holder);
    rest["timelines"] = Json::Value(Json::arrayValue);
    split.first = std::make_shared<const Json::Value>(std::move(first));
    split.rest = std::make_shared<const Json::Value>(std::move(rest));
    // Both arrays were moved from, so they are set back to empty arrays.
    split.firstChildren = Json::Value(Json::arrayValue);
    split.restChildren = Json::Value(Json::arrayValue);
    split.done = true;
}

// The library starts with the default node types, and a class name with its loader adds one custom
// class. buildRest passes null for both, because its holder is a plain Node. The caller owns the
// returned reader and has to release it.
eng::CCBReader* newReader(const char* className, eng::NodeLoader* loader) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (className && loader) library->registerNodeLoader(className, loader);
    return new eng::CCBReader(library);
}

} // namespace

// Returned autoreleased, so a caller that keeps it longer than the current pool has to retain it.
cItemSelectLayerLoader* cItemSelectLayerLoader::loader() {
    auto* l = new cItemSelectLayerLoader();
    l->autorelease();
    return l;
}

// --- construction ---

cItemSelectLayer* cItemSelectLayer::create() {
    // The new layer starts with one reference. On success autorelease hands it to the pool; a
    // layer whose init failed is deleted directly.
    auto* layer = new cItemSelectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool cItemSelectLayer::init() { return eng::Layer::init(); }

// Returns the screen, or nullptr with a log line when the layout does not yield this class. The
// prepared halves are tried first and the whole file is the fallback, so this works whether or not
// prepareLayout has finished.
cItemSelectLayer* cItemSelectLayer::load(cMainmenuLayer* owner) {
    // The sheet's frames are registered before any node is read, since sprites here find their
    // pictures in the cache by name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    // Once its halves are made, the layout's first half now; buildRest adds the other on the
    // next frame when the screen is built ahead, or in the screen's first refresh when the
    // player is quicker.
    const SplitLayout& split = splitState();
    cItemSelectLayer* screen = nullptr;
    // The halves count only when they were cut from the document the file gives now. After a
    // change of file the pointers differ, and the whole file is built instead.
    if (split.done && split.first && split.whole == eng::CCBReader::documentOfFile(kLayout)) {
        eng::CCBReader* reader = newReader("cItemSelectLayer", cItemSelectLayerLoader::loader());
        eng::Node* root = reader->readNodeGraphFromDocument(split.first, kLayout, owner,
                                                             eng::Director::getInstance()->getWinSize(), &manager);
        reader->release();
        screen = dynamic_cast<cItemSelectLayer*>(root);
        if (screen) {
            if (manager) manager->retain();   // as the whole file's load hands it over
            // The screen shares the document with the split, so its pending half stays valid even
            // if prepareLayout starts over with another file before insertChild runs.
            screen->mRestLayout = split.rest;
        } else {
            // This manager came with the failed build and was not retained here, so it is merely
            // forgotten. The load of the whole file below fills in its own.
            manager = nullptr;
        }
    }
    if (!screen) {
        eng::Node* root =
            g_CCBIDataManager.load(kLayout, owner, &manager, "cItemSelectLayer", cItemSelectLayerLoader::loader());
        screen = dynamic_cast<cItemSelectLayer*>(root);
    }
    if (!screen) {
        // The load handed over a reference to the manager, which has to be given back when there
        // is no screen to keep it.
        eng::safeRelease(manager);
        eng::log("[W] cItemSelectLayer - %s does not give the screen", kLayout);
        return nullptr;
    }
    screen->setMainmenuLayer(owner);
    screen->setAnimationManager(manager);   // keeps the reference the load handed over
    if (manager) manager->setDelegate(screen);
    // The widgets inside the layout (the level bar, the lives widget, the magic item cell) are
    // added by insertChild: on the next frame when the screen is built ahead, or by the screen's
    // first refresh when the player is quicker.
    return screen;
}

// Copies at most this many root children a call and returns true once nothing is left to do, be it
// that the split is made, refused or has no file. With 10 children, most 4 and no refusal, three
// calls do it: 4, 4, then 2 and the final assembly.
bool cItemSelectLayer::prepareLayout(unsigned most) {
    SplitLayout& split = splitState();
    eng::CCBReader::Document whole = eng::CCBReader::documentOfFile(kLayout);
    if (!whole) {
        // Without a document the old halves are dropped, and true tells the caller that no further
        // call is needed.
        split = SplitLayout();
        return true;
    }
    // A different pointer means another version of the file, so earlier progress is thrown away
    // and the cut is chosen anew.
    if (whole != split.whole) beginSplit(split, whole);
    if (split.done) return true;
    const Json::Value& children = jr::field(jr::field(*whole, "root"), "children");
    for (; most > 0 && split.next < children.size(); --most, ++split.next) {
        // A deep copy, because the parsed document is shared and const while rebindToScreen
        // changes the child in place.
        Json::Value child = jr::at(children, split.next);
        if (split.next < split.cut) {
            split.firstChildren.append(std::move(child));
        } else if (rebindToScreen(child)) {
            split.restChildren.append(std::move(child));
        } else {
            // One child that cannot be rebound makes the split unusable, even when all children
            // before it were copied already.
            refuseSplit(split);
            return true;
        }
    }
    // Runs in the same call that copies the last child, so the caller needs no extra call to see
    // the split done.
    if (split.next >= children.size()) finishSplit(split);
    return split.done;
}

// Also true after a refusal: it says that preparing is over for the current file, not that two
// halves exist. A missing file gives false.
bool cItemSelectLayer::isLayoutPrepared() {
    const SplitLayout& split = splitState();
    return split.done && split.whole && split.whole == eng::CCBReader::documentOfFile(kLayout);
}

void cItemSelectLayer::buildRest() {
    // Emptying the member first makes this a one-time step: later calls from insertChild return at
    // once, and a failed build is not tried again.
    eng::CCBReader::Document rest = std::move(mRestLayout);
    mRestLayout.reset();
    if (!rest) return;
    eng::CCBReader* reader = newReader(nullptr, nullptr);
    // Passing this as the owner is what leads the names and selectors changed by rebindToScreen to
    // this screen's own assign and resolve methods.
    eng::Node* holder = reader->readNodeGraphFromDocument(rest, kLayout, this, getContentSize());
    reader->release();
    if (!holder) {
        eng::log("[W] cItemSelectLayer - the second half of %s was not built", kLayout);
        return;
    }
    // In the file's order, after the first half's children, as the whole file places them.
    const std::vector<eng::Node*> children(holder->getChildren().begin(), holder->getChildren().end());
    // Walks a copy of the list, because removeChild changes the holder's own list during the loop.
    for (eng::Node* child : children) {
        // Keeps the child alive between leaving the holder and joining the screen, when no parent
        // holds it. The false passed to removeChild skips the cleanup, so actions and schedules of
        // the child are kept.
        child->retain();
        holder->removeChild(child, false);
        addChild(child, child->getZOrder());
        child->release();
    }
}

// Completes the screen, and may be called repeatedly: onEnter and onRefresh both begin with it,
// whichever comes first after load. The second half has to come before the widgets, because the
// nodes they attach to may be bound only by it.
void cItemSelectLayer::insertChild() {
    buildRest();
    if (mWidgetsBuilt) return;
    // Set before the building starts, so a widget that fails to load is not tried again at every
    // refresh.
    mWidgetsBuilt = true;
    if (mCharacterLevelNode && !mLevelProgress) {
        eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("lb_level03.png");
        // If the frame is missing, an empty sprite takes its place, so the progress timer still
        // has something to wrap.
        if (!bar) bar = eng::Sprite::create();
        mLevelProgress = eng::ProgressTimer::create(bar);
        if (mLevelProgress) {
            mLevelProgress->setType(eng::kProgressTimerTypeBar);
            // Midpoint (0, 0) with a change rate of (1, 0) lets the bar grow from its left edge in
            // width only. At 40 percent the left 40 percent of the picture shows, at full height.
            mLevelProgress->setMidpoint(eng::Point(0, 0));
            mLevelProgress->setBarChangeRate(eng::Point(1, 0));
            mLevelProgress->setPosition(eng::Point(0, 0));
            mLevelProgress->setAnchorPoint(eng::Point(0, 0));
            // The member holds a reference of its own besides the parent's, and the destructor
            // gives it back.
            mLevelProgress->retain();
            mCharacterLevelNode->addChild(mLevelProgress);
        }
    }
    if (mFootStampNode && !mFootStampLayer) {
        // Made only when the layout has a node for it. Without this layer playFootStamp returns
        // false.
        mFootStampLayer = cFootStampLayer::createWithCCB(this);
        if (mFootStampLayer) mFootStampNode->addChild(mFootStampLayer);
    }
    if (!mMagicItemCell) {
        eng::Node* cell = g_CCBIDataManager.load(kMagicCell, this, &mMagicItemManager);
        if (cell) {
            mMagicItemCell = cell;
            // playnMagicItemAni later swaps this sprite's frame for the drawn item. If tag 1 is
            // missing or is not a sprite the pointer is null, and setFrame skips it.
            mMagicItemPicture = dynamic_cast<eng::Sprite*>(cell->getChildByTagByChildren(1));
            if (mQuesion) mQuesion->addChild(cell);
        }
    }
}

void cItemSelectLayer::removeAnimation() {
    // Detached before the release, because a manager that outlives the screen would otherwise call
    // a dead delegate. A delegate that someone else has set meanwhile is left alone.
    if (mAnimationManager && mAnimationManager->getDelegate() == this) mAnimationManager->setDelegate(nullptr);
    eng::safeRelease(mAnimationManager);
    // This delegate may be one passed to playnMagicItemAni, so it is cleared without comparing it
    // to this screen.
    if (mMagicItemManager) mMagicItemManager->setDelegate(nullptr);
    eng::safeRelease(mMagicItemManager);
    eng::safeRelease(mCharacterAniManager);
}

// Gives back the references that bind took for this slot's nodes.
void cItemSelectLayer::sItemCell::Release() {
    eng::safeRelease(mItemText);
    eng::safeRelease(mInventCnt);
    eng::safeRelease(mNodePlus);
    eng::safeRelease(mShop);
}

// A pet node newly bound in onAssignCCBMemberVariable needs its release added here too.
void cItemSelectLayer::sPet::Release() {
    eng::safeRelease(mPetNode);
    eng::safeRelease(mPetGrade);
    eng::safeRelease(mPetLevel);
    eng::safeRelease(mPetLevelPercent);
    eng::safeRelease(mPetName);
    eng::safeRelease(mPetNameUnder);
    eng::safeRelease(mDesc);
    eng::safeRelease(mPetGradeBg);
    eng::safeRelease(mPetMaxLevel);
}

namespace {
// Taking the array by reference lets the compiler deduce N, so the loop follows the member's
// declared size when that changes.
template <class T, size_t N>
void releaseAll(T* (&nodes)[N]) {
    for (T*& n : nodes) eng::safeRelease(n);
}
// Folds over references to the pointers, so members of different node types fit into one call.
template <class... T>
void releaseEach(T*&... nodes) {
    (eng::safeRelease(nodes), ...);
}
} // namespace

// Every member filled through bind holds one reference that is given back here, so a newly bound
// member must be added or it leaks. mGuideAhead is still set only if prepareGuide made an overlay
// that checkTutorial did not take.
cItemSelectLayer::~cItemSelectLayer() {
    eng::safeRelease(mGuideAhead);
    removeAnimation();
    eng::safeRelease(mLevelProgress);
    eng::safeRelease(mCharacterAni);
    for (sItemCell& cell : mItemCell) cell.Release();
    mPet.Release();
    releaseAll(mBtnItem);
    releaseAll(mItemPrice);
    releaseAll(mItemSalePrice);
    releaseAll(mItemSaleNode);
    releaseAll(mItemSaleSticker);
    releaseAll(mItemFreeSticker);
    releaseAll(mUseItem);
    releaseAll(mUseItemText);
    releaseAll(mDir);
    releaseAll(mSticker);
    releaseAll(mBuffText);
    releaseAll(mUpImage);
    releaseAll(mCheck);
    releaseAll(mMagicMark);
    releaseAll(mMagicBtnN);
    releaseAll(mMagicItemNode);
    releaseAll(mFlashMagic);
    releaseEach(mTitle, mOtherItem, mMagicBtn, mUseItemRoot, mItemHelpNode, mExplainRoot, mItemExplain, mExplainRoot2,
                mItemExplain2, mStringMoa, mMagicFree, mMagicSale, mMagicChoiceImage, mMagicChoiceText, mQuesion,
                mCharacterNode, mCharacterName, mCharacterNameUnder, mCharacterText, mCharacterLevelNode,
                mCharacterLevel, mCharacterLevelPercent, mCharacterLevelPercentSide, mMaxLevel, mBuffNode,
                mNoBuffNode, mFreePlay, mChampion, mFootStampNode, mSingle, mMulti, mGameStart, mVSIcon,
                mChallengeInfo, mChallengeNick, mProfile, mChallengeWith, mChallengeIng, mChallengeResult,
                mLevelupBtn, mExpNode, mPetRecommendNode, mUseItemTextRoot);
}

// --- entry and exit ---

void cItemSelectLayer::onEnter() {
    insertChild();
    ++s_enterCount;
    mShown = true;
    showNode(mExplainRoot, false);
    showNode(mExplainRoot2, false);
    eng::Layer::onEnter();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, callfuncO_selector(cItemSelectLayer::onCharacterChanged), kObserved[0], nullptr);
    center->addObserver(this, callfuncO_selector(cItemSelectLayer::onChangeMoney), kObserved[1], nullptr);
    center->addObserver(this, callfuncO_selector(cItemSelectLayer::onRefreshChallenge), kObserved[2], nullptr);
    center->addObserver(this, callfuncO_selector(cItemSelectLayer::onRefreshPet), kObserved[3], nullptr);
    // Called by hand once, because the notifications subscribed above report only later changes.
    onRefreshPet(nullptr);
    updateItemText();
    refreshBuffBonus();
    g_Account.getViewStuffe("readyforGame", false);
    // Once a second, so that the free play mark and the buff texts follow the passing of time
    // without any notification.
    schedule(schedule_selector(cItemSelectLayer::updateTime), 1.0f);
    mEnteredFrame = eng::Director::getInstance()->getTotalFrames();
    schedule(schedule_selector(cItemSelectLayer::judgeGameDataAhead));
    const int type = cMainmenuLayer::getGameType();
    if (!g_Account.getIsSuccessRecomGame() && g_GameType.getGameisRecomm(type))
        scheduleOnce(schedule_selector(cItemSelectLayer::RecomPopupOpen), 0.15f);

    std::vector<uint32_t> items;
    getItemList(items);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The marks are switched off first and at most one comes back: kind 0 for a free item,
        // kind 1 for one on sale. Free is tested first, so it wins when a code is both.
        setFreeServiceNodes(slot, 2, false);
        // A slot without a sale price label keeps its marks off.
        if (!mItemSalePrice[slot]) continue;
        // g_freeData is asked with the code that changeItemCode returns, not with the one from
        // getItemList; onRefresh does the same.
        const int code = static_cast<int>(changeItemCode(items[static_cast<size_t>(slot)]));
        if (g_freeData.getIsFreeItemCode(code))
            setFreeServiceNodes(slot, 0, true);
        else if (g_freeData.getIsSaleItemCode(code))
            setFreeServiceNodes(slot, 1, true);
    }
}

void cItemSelectLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // A delay of 0 moves the check to the scheduler's next pass, out of the transition callback.
    scheduleOnce(schedule_selector(cItemSelectLayer::checkTutorial), 0);
    // Switches touch dispatch on for the whole director, not for this layer alone.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
}

void cItemSelectLayer::onExit() {
    // The item given by getGameItem depends on the game, so its tick must not carry over to a
    // screen opened for another game.
    checkItemList.erase(cItemData::getGameItem(cMainmenuLayer::getGameType()));
    eng::Layer::onExit();
    for (const char* name : kObserved) eng::NotificationCenter::getInstance()->removeObserver(this, name);
    // A trial popup still up when the screen leaves must not call back into it.
    eng::NotificationCenter::getInstance()->removeObserver(this, "popupclose");
    mExperiencePopup = nullptr;
    eng::safeRelease(mCharacterAniManager);
    // Ends the two repeating timers that onEnter starts. The judging may have stopped itself by
    // now, and then there is nothing left to unschedule.
    unschedule(schedule_selector(cItemSelectLayer::updateTime));
    unschedule(schedule_selector(cItemSelectLayer::judgeGameDataAhead));
}

// --- one-shots ---

void cItemSelectLayer::judgeGameDataAhead(float) {
    // The opening's own frame builds and fills the screen: the judging waits for the next ones. A
    // tap opens the screen before its frame's count moves on, hence the frame after the next.
    if (eng::Director::getInstance()->getTotalFrames() <= mEnteredFrame + 1) return;
    // With an entry at frame 100, frames 100 and 101 are skipped and the first judging runs in
    // frame 102. It is then called once a frame until it returns false, which ends the schedule.
    if (!cGameDataCheck::judgeAhead(cMainmenuLayer::getGameType()))
        unschedule(schedule_selector(cItemSelectLayer::judgeGameDataAhead));
}

// Either brings up the tutorial overlay or schedules the recommendation check. An open popup
// leaves mTutorialChecked unset, so a later entry can still show the overlay.
void cItemSelectLayer::checkTutorial(float) {
    // The lobby's entry opens the first queued popup with the frame that shows it.
    const bool popupOpen = mMainmenuLayer && (mMainmenuLayer->getChildByTag(kPopupTag) ||
                                              (mMainmenuLayer->isEntryRevealPending() && mMainmenuLayer->isPopupExist()));
    if (!mTutorialChecked && g_Setting.isShowLobbyTutorial() && !popupOpen) {
        // Set before the overlay is loaded, so a failed load is not repeated on the next entry.
        mTutorialChecked = true;
        // The overlay runs the recommendation check when it closes; without one it runs now.
        cLobbyTutorialLayer* guide = mGuideAhead ? mGuideAhead : cLobbyTutorialLayer::load(this);
        if (mGuideAhead) {
            mGuideAhead->autorelease();   // the reference held goes with this frame; a parent takes it
            mGuideAhead = nullptr;
        }
        // Without an overlay, or a menu to carry it, nothing would close later and start the
        // recommendation check, so it is started here.
        if (!guide || !mMainmenuLayer) {
            StoreRecommendPopup();
        } else if (mMainmenuLayer->isPopupExist()) {
            // When the menu already reports a popup, the overlay is stored with the menu instead
            // of being added on top.
            mMainmenuLayer->storePopup(guide);
        } else {
            mMainmenuLayer->addChild(guide, 0);
        }
        return;
    }
    scheduleOnce(schedule_selector(cItemSelectLayer::CheckRecommendPopUp), 0.1f);
}

// Loads the tutorial overlay ahead of checkTutorial. True means that this call made one; false
// means there was nothing to prepare or the load failed.
bool cItemSelectLayer::prepareGuide() {
    if (mGuideAhead || mTutorialChecked || !g_Setting.isShowLobbyTutorial()) return false;
    cLobbyTutorialLayer* guide = cLobbyTutorialLayer::load(this);
    if (!guide) return false;   // the check reads it again, and logs and goes on as before
    // Retained because no parent holds it until checkTutorial takes it over.
    eng::assignRetained(mGuideAhead, guide);
    return true;
}

void cItemSelectLayer::StoreRecommendPopup() {
    scheduleOnce(schedule_selector(cItemSelectLayer::CheckRecommendPopUp), 0.1f);
}

void cItemSelectLayer::CheckRecommendPopUp(float) {}

void cItemSelectLayer::RecomPopupOpen(float) {
    // The invitation hangs on the current main layer, not on this screen, and is dropped when
    // there is none.
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cReadyforGameRecomPopupLayer* invite = cReadyforGameRecomPopupLayer::show(this, true, g_Account.getRecomGameCount()))
        main->addChild(invite);
}

// Fires 1.5 seconds after playnMagicItemAni and writes the drawn item's name into slot 4. A code
// unknown to g_itemdata leaves the old text.
void cItemSelectLayer::onUpdateMagicText(float) {
    eng::LabelTTF* label = mItemCell[4].mItemText;
    const auto code = static_cast<uint32_t>(g_Account.getLineMagicItemCode());
    if (label && g_itemdata.get(code)) label->setString(g_itemdata.getText(code));
}

// --- refresh ---

void cItemSelectLayer::onRefresh() {
    insertChild();
    std::vector<uint32_t> items;
    // The list must hold at least kSlotCount codes, because the loop below indexes it by slot
    // without a check.
    getItemList(items);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const uint32_t code = items[static_cast<size_t>(slot)];
        if (eng::LabelBMFont* sale = mItemSalePrice[slot]) {
            const int changed = static_cast<int>(changeItemCode(code));
            // An item that is neither on sale nor free leaves the text of this label as it was.
            if (g_freeData.getIsSaleItemCode(changed))
                sale->setString(decimal(g_freeData.getPrice(changed).sale));
            else if (g_freeData.getIsFreeItemCode(changed))
                sale->setString("0");
        }
        // Code 301, a slot from 4 up and a slot without a label of its own all write to index 4; a
        // slot 1 holding 102 writes to mItemPrice[1]. onRefreshMagic has to run after this loop,
        // because it replaces the text at index 4 with the account's magic price.
        eng::LabelBMFont* price = (code != 301 && slot < 4 && mItemPrice[slot]) ? mItemPrice[slot] : mItemPrice[4];
        if (price) price->setString(decimal(g_itemdata.getPrice(code)));
    }
    const int type = cMainmenuLayer::getGameType();
    setFrame(mOtherItem, cItemData::getFileName(cItemData::getGameItem(type), true, false, false));
    // The title frame is tested first so that a missing one is logged; setFrame alone would skip
    // it silently.
    const std::string title = cGameType::getTitleImage(type);
    if (frameNamed(title))
        setFrame(mTitle, title);
    else
        eng::log("[ERROR] %s", title.c_str());
    onRefreshCharacter();
    onRefreshMagic();
    onRefreshSelect();
    onRefreshFreePlay();
    onRefreshChallenge(this);
    showNode(mChampion, type == g_Account.getChampionGameType());
}

void cItemSelectLayer::onRefreshMagic() {
    const bool free = g_Account.isMagicFree();
    showNode(mMagicFree, free);
    const uint32_t price = g_Account.getMagicPrice();
    if (mItemPrice[4]) mItemPrice[4]->setString(decimal(price));
    int sticker = -1;
    // A free magic item counts as price 0, which matches no case, so no sale sticker appears
    // beside the free mark. Otherwise a price of 500 selects sticker 1, and a price not listed
    // hides the sale node.
    switch (free ? 0 : price) {
    case 100: sticker = 0; break;
    case 500: sticker = 1; break;
    case 1000: sticker = 2; break;
    case 1500: sticker = 3; break;
    default: break;
    }
    showNode(mMagicSale, sticker >= 0);
    if (sticker >= 0)
        for (int i = 0; i < 4; ++i) showNode(mSticker[i], i == sticker);
    onRefreshMagicLine();
    onRefreshUseItem();
}

// Draws the tick by swapping the button's background in three states, so it looks the same when
// normal, pressed or disabled. Each state gets a sprite of its own, and a missing frame leaves
// that state's background as it was.
void cItemSelectLayer::setChecked(eng::ControlButton* button, bool checked) {
    if (!button) return;
    const char* frame = checked ? "lb_item_ok.png" : "lb_item_no.png";
    for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled})
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
            button->setBackgroundSpriteForState(sprite, state);
}

// Redraws slot 4 alone. Its tick goes to mMagicBtn, which is bound apart from the numbered item
// buttons.
void cItemSelectLayer::onRefreshMagicLine() {
    updateItemText(4);
    setChecked(mMagicBtn, checkItemList.count(301) != 0);
}

void cItemSelectLayer::onRefreshSelect() {
    // Taken out before the marks are drawn, so a game for which isNoMissGame holds shows no tick
    // for 102 and the shared set no longer carries it.
    if (isNoMissGame()) checkItemList.erase(102);
    std::vector<uint32_t> items;
    getItemList(items);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const uint32_t code = items[static_cast<size_t>(slot)];
        const bool checked = checkItemList.count(code) != 0;
        setChecked(slotButton(slot), checked);
        if (eng::Sprite* use = mUseItem[slot]) {
            // The visibility doubles as state: onRefreshUseItem reads it to learn whether anything
            // is in use, which is why that call has to follow this loop.
            use->setVisible(checked);
            if (checked) setFrame(use, cItemData::getFileName(code, true, true, false));
        }
        updateInventoryCount(code, slot);
    }
    onRefreshMissItem();
    onRefreshUseItem();
}

void cItemSelectLayer::onRefreshUseItem() {
    bool inUse = false;
    for (eng::Sprite* use : mUseItem)
        if (use && use->isVisible()) inUse = true;
    // The two nodes change places only as a pair. If the layout lacks one of them, the other is
    // left as it is.
    if (mUseItemRoot && mItemHelpNode) {
        mUseItemRoot->setVisible(inUse);
        mItemHelpNode->setVisible(!inUse);
    }
    if (inUse) return;
    // The fourth entry gives 4 % 3 = 1 and shows the text at index 1. Refreshes do not change the
    // choice, because only onEnter moves the count.
    const unsigned shown = s_enterCount % 3;
    for (unsigned i = 0; i < 3; ++i) showNode(mUseItemText[i], i == shown);
}

// A slot out of range or without a text label is skipped entirely, its stock count included.
void cItemSelectLayer::updateItemText(int slot) {
    if (slot < 0 || slot >= kSlotCount || !mItemCell[slot].mItemText) return;
    static const uint32_t kCodes[5] = {101, 102, 103, 0, 301};
    uint32_t catalogue = kCodes[slot];
    uint32_t stock = kCodes[slot];
    // Slot 3 has no fixed code: its text comes from the current game's item, while its stock is
    // looked up under 400 for every game. The other slots use one code for both.
    if (slot == 3) {
        catalogue = cItemData::getGameItem(cMainmenuLayer::getGameType());
        stock = 400;
    }
    // A code unknown to g_itemdata clears the label, unlike in onUpdateMagicText, which keeps the
    // old text.
    mItemCell[slot].mItemText->setString(g_itemdata.get(catalogue) ? g_itemdata.getText(catalogue) : std::string());
    updateInventoryCount(stock, slot);
}

void cItemSelectLayer::updateItemText() {
    for (int slot = 0; slot < kSlotCount; ++slot) updateItemText(slot);
}

void cItemSelectLayer::onRefreshFreePlay() {
    showNode(mFreePlay, g_Account.isFreeGameIcon(cMainmenuLayer::getGameType()));
}

// Runs on entry and then once a second from updateTime, so a buff that ends while the screen is
// open changes to the expired text by itself.
void cItemSelectLayer::refreshBuffBonus() {
    const int running = g_Account.getBuffBonusCount();
    if (running == 0) {
        showNode(mBuffNode, false);
        showNode(mNoBuffNode, true);
    } else {
        showNode(mBuffNode, true);
        showNode(mNoBuffNode, false);
        const auto now = static_cast<uint32_t>(eng::Clock::now());
        for (int i = 0; i < 3; ++i) {
            std::string text;
            // A buff whose end time equals now still counts as running; it has expired one second
            // later.
            if (g_Account.getBuffBonusEndTime(i) < now) {
                const char* expired = VUMPString::Get(587);
                // The string may be null, and assigning null to a std::string is undefined, so an
                // empty text is used instead.
                text = expired ? expired : "";
                showNode(mUpImage[i], false);
            } else {
                const uint32_t value = g_Account.getBuffBonusValue(i);
                // A value of 0 falls back to the default, so buff 1 with value 0 shows 5 percent.
                text = cLocaleFormat::percent(value != 0 ? value : kBuffDefaults[i]);
                showNode(mUpImage[i], true);
            }
            if (mBuffText[i]) mBuffText[i]->setString(text);
        }
    }
    // Only a change of the count starts an animation. Without this test the one-second timer would
    // restart it at every pass.
    if (running != mBuffCount && mCharacterAniManager) {
        mCharacterAniManager->runAnimationsForSequenceNamed(buffAnimation(running));
    }
    mBuffCount = running;
}

void cItemSelectLayer::updateTime(float) {
    onRefreshFreePlay();
    refreshBuffBonus();
}

void cItemSelectLayer::onChangeMoney(eng::Ref*) { onRefresh(); }

const char* cItemSelectLayer::buffAnimation(int running) {
    return (running >= 1 && running <= 3) ? kBuffAnimations[running] : cItemData::getCharacterDefaultAni();
}

void cItemSelectLayer::runAnimation(const char* name) {
    if (mAnimationManager && name) mAnimationManager->runAnimationsForSequenceNamed(name);
}

// --- round start animations ---

void cItemSelectLayer::playnMagicItemAni(int code, eng::CCBAnimationManagerDelegate* delegate) {
    // Runs the reveal of the drawn magic item. A caller that passes a delegate learns of the end
    // through completedAnimationSequenceNamed, with or without a reveal cell.
    showNode(getChildByTagByChildren(kMagicHiddenTag), false);
    const std::string sound = cFileUtil::getSoundFilePathLocalFullPath("sound/E_LINE_RANDOM_ITEM");
    eng::SimpleAudioEngine::getInstance()->playEffect(sound.c_str());
    // Swapped before Show runs, as the reveal would otherwise start with the previous picture.
    setFrame(mMagicItemPicture, cItemData::getFileName(static_cast<uint32_t>(code), true, false, false));
    if (mMagicItemManager) {
        // Set before the sequence starts, so that its end reaches the caller. A null delegate
        // leaves the earlier one in place.
        if (delegate) mMagicItemManager->setDelegate(delegate);
        mMagicItemManager->runAnimationsForSequenceNamed("Show");
    } else if (delegate) {
        // Without the reveal cell the round must still go on.
        delegate->completedAnimationSequenceNamed("Show");
    }
    // Scheduled even without the reveal cell, so the label still comes to name the drawn item.
    scheduleOnce(schedule_selector(cItemSelectLayer::onUpdateMagicText), 1.5f);
}

// Plays the stamp at mMulti when mTogetherStartType is not 0, otherwise at mSingle. When it
// returns false for want of a stamp layer the delegate has not been called, so the caller has to
// go on by itself.
bool cItemSelectLayer::playFootStamp(eng::CCBAnimationManagerDelegate* delegate) {
    auto origin = [](eng::Node* node) {
        // A marker the layout lacks counts as the world origin.
        return node ? node->convertToWorldSpace(eng::Point(0, 0)) : eng::Point(0, 0);
    };
    const eng::Point single = origin(mSingle);
    const eng::Point multi = origin(mMulti);
    if (!mFootStampLayer) return false;
    return mFootStampLayer->play(mTogetherStartType != 0 ? multi : single, delegate);
}

// Has to exist because load makes this screen the manager's delegate; the end of a sequence
// changes nothing here.
void cItemSelectLayer::completedAnimationSequenceNamed(const char*) {}

// --- layout bindings ---

namespace {
// Binds a node of kind T into slot (retained); another kind shows the assertion box naming this
// screen's source, and leaves the slot empty.
template <class T>
bool bind(T*& slot, eng::Node* node, int line) {
    T* cast = dynamic_cast<T*>(node);
    if (!cast) {
        eng::safeRelease(slot);
        eng::ccbAssertMessage("Classes/layer/cItemSelectLayer", "onAssignCCBMemberVariable", line);
        // Still true, because the name was recognised and the search through the other bindings
        // should stop.
        return true;
    }
    eng::assignRetained(slot, cast);
    return true;
}

// "prefix%d" for first..first+count-1 binds into nodes[0..count-1] (index = number - first),
// scaled by step: the sale names number their slots 0, 2, 4, 6, 8.
template <class T, size_t N>
bool bindNumbered(const std::string& name, const char* prefix, T* (&nodes)[N], int first, int step, eng::Node* node,
                  int line) {
    const size_t n = std::strlen(prefix);
    // One or two characters may follow the prefix, and they must be digits. mUseItemText1
    // therefore does not match the prefix mUseItem, since five characters follow it.
    if (name.size() <= n || name.size() > n + 2 || name.compare(0, n, prefix) != 0) return false;
    int number = 0;
    for (size_t i = n; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        number = number * 10 + (name[i] - '0');
    }
    number -= first;
    // With first 0 and step 2, mItemSalePrice4 gives index 2 and mItemSalePrice3 is refused as
    // odd. With first 1, the number 0 turns negative and is refused as well.
    if (number < 0 || number % step != 0 || number / step >= static_cast<int>(N)) return false;
    return bind(nodes[number / step], node, line);
}
} // namespace

bool cItemSelectLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // False, here and at the end, means that this screen did not take the binding.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    struct Single {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so one table can serve
        // members of different node types.
        bool (*assign)(cItemSelectLayer*, eng::Node*);
    };
// __LINE__ expands where the macro is used, so an assertion message points at the table entry of
// the failing name.
#define ITEMSEL_BIND(NAME, MEMBER) \
    {NAME, [](cItemSelectLayer* s, eng::Node* n) { return bind(s->MEMBER, n, __LINE__); }}
    // Some names differ from their members. mSale95, mSale75, mMagic50 and mMagic25 fill mSticker
    // 0 to 3, in the order in which onRefreshMagic picks them for the prices 100, 500, 1000 and
    // 1500.
    static const Single kSingles[] = {
        ITEMSEL_BIND("mTitle", mTitle),
        ITEMSEL_BIND("mOtherItem", mOtherItem),
        ITEMSEL_BIND("mMagicBtn", mMagicBtn),
        ITEMSEL_BIND("mItemPrice5", mItemPrice[4]),
        ITEMSEL_BIND("mUseItemRoot", mUseItemRoot),
        ITEMSEL_BIND("mItemHelpNode", mItemHelpNode),
        ITEMSEL_BIND("mExplainRoot", mExplainRoot),
        ITEMSEL_BIND("mItemExplain", mItemExplain),
        ITEMSEL_BIND("mExplainRoot2", mExplainRoot2),
        ITEMSEL_BIND("mItemExplain2", mItemExplain2),
        ITEMSEL_BIND("mStringMoa", mStringMoa),
        ITEMSEL_BIND("mMagicFree", mMagicFree),
        ITEMSEL_BIND("mMagicSale", mMagicSale),
        ITEMSEL_BIND("mSale95", mSticker[0]),
        ITEMSEL_BIND("mSale75", mSticker[1]),
        ITEMSEL_BIND("mMagic50", mSticker[2]),
        ITEMSEL_BIND("mMagic25", mSticker[3]),
        ITEMSEL_BIND("mMagicChoiceImage", mMagicChoiceImage),
        ITEMSEL_BIND("mMagicChoiceText", mMagicChoiceText),
        ITEMSEL_BIND("mQuesion", mQuesion),
        ITEMSEL_BIND("mCharacterNode", mCharacterNode),
        ITEMSEL_BIND("mCharacterName", mCharacterName),
        ITEMSEL_BIND("mCharacterNameUnder", mCharacterNameUnder),
        ITEMSEL_BIND("mCharacterText", mCharacterText),
        ITEMSEL_BIND("mCharacterLevelNode", mCharacterLevelNode),
        ITEMSEL_BIND("mCharacterLevel", mCharacterLevel),
        ITEMSEL_BIND("mCharacterLevelPercent", mCharacterLevelPercent),
        ITEMSEL_BIND("mCharacterLevelPercentSide", mCharacterLevelPercentSide),
        ITEMSEL_BIND("mMaxLevel", mMaxLevel),
        ITEMSEL_BIND("mPetNode", mPet.mPetNode),
        ITEMSEL_BIND("mPetGrade", mPet.mPetGrade),
        ITEMSEL_BIND("mPetLevel", mPet.mPetLevel),
        ITEMSEL_BIND("mPetLevelPercent", mPet.mPetLevelPercent),
        ITEMSEL_BIND("mPetName", mPet.mPetName),
        ITEMSEL_BIND("mPetNameUnder", mPet.mPetNameUnder),
        ITEMSEL_BIND("mDesc", mPet.mDesc),
        ITEMSEL_BIND("mPetGradeBg", mPet.mPetGradeBg),
        ITEMSEL_BIND("mPetMaxLevel", mPet.mPetMaxLevel),
        ITEMSEL_BIND("mBuffNode", mBuffNode),
        ITEMSEL_BIND("mNoBuffNode", mNoBuffNode),
        ITEMSEL_BIND("mFreePlay", mFreePlay),
        ITEMSEL_BIND("mChampion", mChampion),
        ITEMSEL_BIND("mFootStampNode", mFootStampNode),
        ITEMSEL_BIND("mSingle", mSingle),
        ITEMSEL_BIND("mMulti", mMulti),
        ITEMSEL_BIND("mGameStart", mGameStart),
        ITEMSEL_BIND("mVSIcon", mVSIcon),
        ITEMSEL_BIND("mChallengeInfo", mChallengeInfo),
        ITEMSEL_BIND("mChallengeNick", mChallengeNick),
        ITEMSEL_BIND("mProfile", mProfile),
        ITEMSEL_BIND("mChallengeWith", mChallengeWith),
        ITEMSEL_BIND("mChallengeIng", mChallengeIng),
        ITEMSEL_BIND("mChallengeResult", mChallengeResult),
        ITEMSEL_BIND("mMagic1", mMagicMark[0]),
        ITEMSEL_BIND("mMagic2", mMagicMark[1]),
        ITEMSEL_BIND("mMagicBtn1", mMagicBtnN[0]),
        ITEMSEL_BIND("mMagicBtn2", mMagicBtnN[1]),
        ITEMSEL_BIND("mMagicItemNode1", mMagicItemNode[0]),
        ITEMSEL_BIND("mMagicItemNode2", mMagicItemNode[1]),
        ITEMSEL_BIND("mFlashMagic1", mFlashMagic[0]),
        ITEMSEL_BIND("mFlashMagic2", mFlashMagic[1]),
        ITEMSEL_BIND("mLevelupBtn", mLevelupBtn),
        ITEMSEL_BIND("mExpNode", mExpNode),
        ITEMSEL_BIND("mPetRecommendNode", mPetRecommendNode),
        ITEMSEL_BIND("mUseItemTextRoot", mUseItemTextRoot),
    };
#undef ITEMSEL_BIND
    // The layout binds about a hundred nodes a build: the plain names are looked up, not compared
    // in turn.
    static const std::unordered_map<std::string, const Single*> kByName = [] {
        std::unordered_map<std::string, const Single*> byName;
        // The map may keep pointers into kSingles, because that table is static too and lives as
        // long.
        for (const Single& s : kSingles) byName.emplace(s.name, &s);
        return byName;
    }();
    // Exact names go first, so mItemPrice5 is settled here before bindNumbered sees it.
    if (auto it = kByName.find(name); it != kByName.end()) return it->second->assign(this, pNode);

    // Numbered names. The sale names count 0, 2, 4, 6, 8 for slots 0 to 4.
    if (bindNumbered(name, "mItemSalePrice", mItemSalePrice, 0, 2, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mItemSaleNode", mItemSaleNode, 0, 2, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mItemSaleSticker", mItemSaleSticker, 0, 2, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mItemFreeSticker", mItemFreeSticker, 0, 2, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mBtnItem", mBtnItem, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mItemPrice", mItemPrice, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mUseItemText", mUseItemText, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mUseItem", mUseItem, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mDir", mDir, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mBuffText", mBuffText, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mUpImage", mUpImage, 1, 1, pNode, __LINE__)) return true;
    if (bindNumbered(name, "mCheck", mCheck, 1, 1, pNode, __LINE__)) return true;
    // The cells' names: a prefix and the slot's number, 1 to 5.
    const char last = name.empty() ? '\0' : name.back();
    // Lets through the digits 1 to kSlotCount, so mShop3 leads to cell index 2. An empty name
    // fails here as well, which keeps size() - 1 below from wrapping around.
    if (last < '1' || last >= '1' + kSlotCount) return false;
    sItemCell& cell = mItemCell[last - '1'];
    const std::string prefix = name.substr(0, name.size() - 1);
    if (prefix == "mItemText") return bind(cell.mItemText, pNode, __LINE__);
    if (prefix == "mInventCnt") return bind(cell.mInventCnt, pNode, __LINE__);
    if (prefix == "mNodePlus") return bind(cell.mNodePlus, pNode, __LINE__);
    if (prefix == "mShop") return bind(cell.mShop, pNode, __LINE__);
    return false;
}

// No menu item callbacks are offered; buttons reach the screen through the control selectors
// below.
eng::SEL_MenuHandler cItemSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cItemSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    if (pTarget != this || !pSelectorName) return nullptr;
    // Each of these lines returns its handler when the name matches, and a name without a line
    // ends in nullptr. The strings have to equal the selector names in the layout, so a method may
    // be renamed freely while its string may not.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGameStart", cItemSelectLayer::onGameStart);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBack", cItemSelectLayer::onBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemTime", cItemSelectLayer::onItemTime);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemShield", cItemSelectLayer::onItemShield);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemZunk", cItemSelectLayer::onItemZunk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemOther", cItemSelectLayer::onItemOther);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemMagic", cItemSelectLayer::onItemMagic);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMagic1", cItemSelectLayer::onMagic1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMagic2", cItemSelectLayer::onMagic2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacterSelect", cItemSelectLayer::onCharacterSelect);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacterChange", cItemSelectLayer::onCharacterChange);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLevelupBtnPress", cItemSelectLayer::onLevelupBtnPress);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangePet", cItemSelectLayer::onChangePet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPetInfo", cItemSelectLayer::onPetInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCareInfo", cItemSelectLayer::onCareInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShowRank", cItemSelectLayer::onShowRank);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuffBonus", cItemSelectLayer::onBuffBonus);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTogether", cItemSelectLayer::onTogether);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onItemMagicBuy", cItemSelectLayer::onItemMagicBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMagicItemHelp", cItemSelectLayer::onMagicItemHelp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop1", cItemSelectLayer::onShop1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop2", cItemSelectLayer::onShop2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop3", cItemSelectLayer::onShop3);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop4", cItemSelectLayer::onShop4);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop5", cItemSelectLayer::onShop5);
    return nullptr;
}

