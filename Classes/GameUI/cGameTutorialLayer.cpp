/*
 * Shows a game's tutorial pages over the round and turns them by touch. createCCbi picks the page
 * set and loads its file, and show then starts the first page, so it must come second. A touch
 * starts a short delay, after which onTouch tells the HUD; setNextPage plays the next timeline or
 * reports 0 when none is left. While a page stands, prepareRoundStart has the HUD build parts of
 * the coming round, one per frame.
 */
#include "Classes/GameUI/cGameTutorialLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <string>

namespace {
// One game's page set: all timelines belong to the same file, and each makes one page in the order
// listed.
struct Row {
    int type;
    const char* file;   // under gm_etc_ccb/
    std::vector<const char*> animations;
};

const std::vector<Row>& table() {
    // Looked up by type, so the order of rows is free, but each row needs at least one timeline
    // because show takes the first without checking. The static vector is never changed, which
    // keeps the row addresses valid for fileName.
    static const std::vector<Row> rows = {
        {6, "tutorial_02", {"tutorial_ani", "Untitled Timeline"}},
        {8, "tutorial_typingzunk", {"tutorial_ani"}},
        {9, "tutorial_memoryzunk", {"tutorial_memory1", "tutorial_memory2"}},
        {10, "tutorial_bangbangzunk", {"bangbang_tuto"}},
        {12, "tutorial_linezunk", {"tutorial_1", "tutorial_2"}},
        {13, "tutorial_towerzunk", {"tutorial_ani1", "tutorial_ani2"}},
        {14, "tutorial_matchzunk", {"tutorial_1", "tutorial_2"}},
        {15, "tutorial_cardzunk", {"tutorial_1", "tutorial_2"}},
        {16, "tutorial_mathzunk", {"tutorial_memory1"}},
        {17, "tutorial_cutzunk", {"tutorial_cut1", "tutorial_cut2"}},
        {18, "tutorial_grim", {"tutorial_default"}},
        {19, "tutorial_number", {"tutorial_default1", "tutorial_default2"}},
        {20, "tutorial_dots", {"tutorial_1", "tutorial_2"}},
        {21, "tutorial_clayzunk", {"tutorial_ani1", "tutorial_ani2"}},
        {22, "tutorial_recycle", {"tutorial_1", "tutorial_2"}},
        {23, "tutorial_zunkdang", {"tutorial_1", "tutorial_2"}},
        {24, "tutorial_flow", {"tutorial_1", "tutorial_2"}},
        {25, "tutorial_river", {"tutorial_1", "tutorial_2"}},
        {26, "tutorial_changezunk", {"tutorial_1", "tutorial_2"}},
        {27, "tutorial_hitzunk", {"tutorial_ani"}},
        {28, "tutorial_sky", {"tutorial_1", "tutorial_2"}},
        {29, "tutorial_catchzunk", {"tutorial_ani1", "tutorial_ani2"}},
        {30, "tutorial_moa", {"tutorial_1", "tutorial_2"}},
        {31, "tutorial_linezunk2", {"tutorial_1", "tutorial_2"}},
        {32, "tutorial_basketzunk", {"tutorial_page1", "tutorial_page2", "tutorial_page3"}},
        {33, "tutorial_puzzle2", {"tutorial_1", "tutorial_2"}},
        {34, "tutorial_mouse", {"tutorial_page1", "tutorial_page2"}},
        {35, "tutorial_escape", {"tutorial_default1", "tutorial_default2"}},
        {36, "tutorial_water", {"tutorial_1", "tutorial_2", "tutorial_3", "tutorial_4"}},
        {37, "tutorial_heading", {"tutorial_1", "tutorial_2"}},
        {38, "tutorial_pigu", {"tutorial_1", "tutorial_2", "tutorial_3"}},
        {39, "tutorial_fly", {"tutorial_1", "tutorial_2"}},
        {40, "tutorial_block", {"tutorial_1", "tutorial_2"}},
    };
    return rows;
}

// The files' full names, made once (the page records point into them).
const char* fileName(const Row& row) {
    static std::vector<std::string> names;
    if (names.empty())
        for (const Row& r : table()) names.push_back(std::string("gm_etc_ccb/") + r.file + ".ccbi");
    // The index comes from the row's address, so row must be a reference into table() itself; a
    // copy would give a meaningless index. The names are all added before the first c_str is
    // taken, so the returned pointers stay valid.
    return names[static_cast<size_t>(&row - table().data())].c_str();
}
} // namespace

cGameTutorialLayer::sPages cGameTutorialLayer::pagesOf(int gameType) {
    for (const Row& row : table())
        if (row.type == gameType) return sPages{fileName(row), row.animations, false};
    // Games 1 to 5 and every number outside the table: the shared file, one page.
    return sPages{"gm_etc_ccb/tutorial.ccbi", {"tutorial_ani"}, true};
}

cGameTutorialLayer::cGameTutorialLayer() { setParentPause(true); }

bool cGameTutorialLayer::init() {
    if (!cPopupLayer::init()) return false;
    setTouchMode(1);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

cGameTutorialLayer* cGameTutorialLayer::create() {
    auto* layer = new cGameTutorialLayer();
    // Autorelease comes after a successful init, so a layer that fails can be deleted directly.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cGameTutorialLayer* cGameTutorialLayer::createCCbi(eng::Node* /*owner*/) {
    cGameTutorialLayer* layer = create();
    if (!layer) return nullptr;
    layer->setName("tutorial");
    layer->createTutorialCCbi();
    return layer;
}

void cGameTutorialLayer::createTutorialCCbi() {
    // The page set follows the menu's current game type at creation, not the type later given to
    // show, so the two have to agree.
    m_pages = pagesOf(cMainmenuLayer::getGameType());
    m_pageNode = g_CCBIDataManager.load(m_pages.file, this, &m_pageAnimation);
    if (m_pageNode) {
        addChild(m_pageNode);
        return;
    }
    // Without its file the pages are still counted and closed by touch; a caption says whose.
    eng::log("cGameTutorialLayer: %s cannot be read; a caption stands in", m_pages.file);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_text = eng::LabelTTF::create(cMainmenuLayer::getGameName(cMainmenuLayer::getGameType()), "Helvetica", 24);
    if (!m_text) return;
    m_text->setName("mText");
    m_text->setPosition(eng::Point(win.width / 2, win.height / 2));
    addChild(m_text);
}

cGameTutorialLayer::~cGameTutorialLayer() {
    // The HUD is told to forget this layer before it is gone, so that it does not keep a pointer
    // to a destroyed object.
    if (g_GameUILayer) g_GameUILayer->forgetTutorial(this);
    eng::safeRelease(m_pageAnimation);
}

void cGameTutorialLayer::onExit() {
    cPopupLayer::onExit();
    // Released on leaving the scene; from then on runPage finds no manager to play. The destructor
    // covers a layer that never entered one.
    eng::safeRelease(m_pageAnimation);
}

void cGameTutorialLayer::runPage(const char* animation) {
    // A page file without the page's timeline is logged as missing and shows what it showed.
    if (m_pageAnimation) m_pageAnimation->runAnimationsForSequenceNamed(animation);
}

void cGameTutorialLayer::show(int gameType) {
    m_gameType = gameType;
    m_pagesLeft = getPageCount();
    runPage(m_pages.animations.front());
    // Not in the page's opening frame: a few frames on, while nothing else happens, a part a
    // frame.
    schedule(schedule_selector(cGameTutorialLayer::prepareRoundStart), 0, kRepeatForever, kPrepareDelay);
    if (!m_pages.shared || !m_pageNode) return;
    // The shared file holds the pages of games 1 to 5 together, told apart by tag. For game 3 the
    // child tagged kSharedTagBase + 3 is shown and the other four are hidden.
    for (int type = 1; type <= 5; ++type)
        if (eng::Node* page = m_pageNode->getChildByTag(kSharedTagBase + type)) page->setVisible(type == gameType);
}

// Counts down and derives the page from what is left. With three timelines m_pagesLeft starts at 3
// while index 0 plays; the first call leaves 2 and plays index 1, the second leaves 1 and plays
// index 2, and the third returns 0 without playing. Further calls stay at 0.
int cGameTutorialLayer::setNextPage() {
    if (m_pagesLeft > 0) --m_pagesLeft;
    if (m_pagesLeft == 0) return 0;
    runPage(m_pages.animations[m_pages.animations.size() - static_cast<size_t>(m_pagesLeft)]);
    return m_pagesLeft;
}

// This close hides the base class's overload of the same name, so the call has to be qualified.
void cGameTutorialLayer::close() { cPopupLayer::close(this); }

bool cGameTutorialLayer::ccTouchBegan(eng::Touch*, eng::Event*) {
    // One touch starts the delay and disarms the layer, so further taps within kTouchDelay cannot
    // skip a page. They are still claimed by returning true.
    if (m_touchArmed) {
        m_touchArmed = false;
        scheduleOnce(schedule_selector(cGameTutorialLayer::onTouch), kTouchDelay);
    }
    return true;
}

void cGameTutorialLayer::prepareRoundStart(float) {
    // The round's own later builders are held by the pages' pause: they are made here, behind
    // the page, rather than all at once in the frame of the tap that starts the round.
    if (g_GameUILayer && g_GameUILayer->runLaterBuilder()) return;
    // Reached once the HUD reports no further builder to run. The item strip comes last, and the
    // schedule then ends; without a HUD it ends on the first call.
    if (g_GameUILayer) g_GameUILayer->prepareItemStrip();
    unschedule(schedule_selector(cGameTutorialLayer::prepareRoundStart));
}

void cGameTutorialLayer::onTouch(float) {
    // Armed again before the HUD is called, since that call may close the layer; if a page
    // follows, the next touch already counts.
    m_touchArmed = true;
    // The HUD may close the popup and let go of it inside.
    retain();
    if (g_GameUILayer) g_GameUILayer->touchTutorialAndUpdate();
    release();
}
