/*
 * Reads the attendance table from the game data, marks in it what the account has claimed, and
 * stages two copies of the board over it. onEnter resets the build counter; buildStep then makes
 * the table, the intro board and the interactive board in that order, one part a frame behind the
 * opening timeline or all at once. One-shot timers follow: startIntro, firstMovedEnd,
 * touchStateEnable. The last sets m_touchReady, which both the close button and the board's taps
 * wait for. Closing plays the exit timeline with touches off, and its completion callback closes
 * the popup.
 */
#include "Classes/popup/cNewAttendenceEventLayer.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cAttendenceEventLayer.h"
#include "Classes/popup/cNewAttendenceEventScrollLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/base/Json.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

using namespace acctjson;

namespace {
const float kViewX = 21.0f;
const float kViewYLine = 75.0f;
const float kViewYOther = 100.0f;
const int kMessageZ = 2;
const int kFirstDay = 1;   // the day the grouping compares the first cell with

float number(const Json::Value& v) {
    double d = 0;
    return toD(v, d) ? static_cast<float>(d) : 0.0f;
}

// A bad entry becomes 0 instead of being dropped: the lists are looked up by day index, and a
// dropped entry would shift the later days.
std::vector<float> numbers(const Json::Value& root, const char* key) {
    std::vector<float> out;
    if (const Json::Value* list = array(root, key))
        for (const Json::Value& v : *list) out.push_back(number(v));
    return out;
}

// "child": one key, or a list of keys (of any length; entries that are not numbers are skipped).
std::vector<int> childKeys(const Json::Value& cell) {
    // A child of 21 and a child of [21] give the same list; a missing child gives an empty one, a
    // cell from which nothing follows.
    std::vector<int> keys;
    const Json::Value* child = find(cell, "child");
    if (!child) return keys;
    int key = 0;
    if (toI(*child, key)) {
        keys.push_back(key);
    } else if (child->isArray()) {
        for (const Json::Value& v : *child)
            if (toI(v, key)) keys.push_back(key);
    }
    return keys;
}
} // namespace

cNewAttendenceEventLayerLoader* cNewAttendenceEventLayerLoader::loader() {
    auto* l = new cNewAttendenceEventLayerLoader();
    l->autorelease();
    return l;
}

cNewAttendenceEventLayer* cNewAttendenceEventLayer::create() {
    auto* p = new cNewAttendenceEventLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cNewAttendenceEventLayer::init() { return cPopupLayer::init(); }

cNewAttendenceEventLayer::~cNewAttendenceEventLayer() { dropAnimationManager(m_animationManager, this); }

cNewAttendenceEventLayer* cNewAttendenceEventLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cNewAttendenceEventLayer*>(
        readLayout(kLayout, parent, kLoaderName, cNewAttendenceEventLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cNewAttendenceEventLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// --- the table ---

cNewAttendenceEventLayer::sScript cNewAttendenceEventLayer::parseScript(const char* data, size_t size) {
    sScript script;
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kDataFile) || !root.isObject()) return script;
    script.content = eng::Size(number(jr::field(root, "scroll_width")), number(jr::field(root, "scroll_height")));
    script.info.maxDay = I(root, "max_day", 0);
    script.info.movingPosition = numbers(root, "moving_position");
    script.info.time = numbers(root, "time");
    if (const Json::Value* list = array(root, "indexing"))
        for (const Json::Value& v : *list) script.info.indexing.push_back(v.isString() ? jr::textOf(v) : std::string());
    const Json::Value* tree = array(root, "tree");
    if (!tree) return script;
    // The first group exists before any cell is read, so back() below is valid even when the first
    // key belongs to day 1 and opens no group.
    script.days.emplace_back();
    int day = kFirstDay;
    for (const Json::Value& e : *tree) {
        if (!e.isObject()) continue;
        sTreeNode cell;
        cell.key = I(e, "key", 0);
        cell.rewardCount = I(e, "reward_count", 0);
        cell.children = childKeys(e);
        // Integer division takes the cell off the key: 11, 21, 22, 31 give the groups {11}, {21,
        // 22}, {31}. Groups are counted, not looked up by day, so the keys must come sorted and
        // without a skipped day; 11 followed by 31 would put day 3 in the group read as day 2.
        if (cell.key / 10 != day) {
            day = cell.key / 10;
            script.days.emplace_back();
        }
        script.days.back().cells.push_back(cell);
    }
    return script;
}

void cNewAttendenceEventLayer::markClaimedDays(std::vector<sTree>& days, int phase, int route1, int route2) {
    // The phase's own day is included: phase 42 reaches groups 0 to 3, days 1 to 4. A phase beyond
    // the table is cut to the groups there are, and a negative one marks nothing.
    const int reached = std::min(std::max(phase, 0) / 10, static_cast<int>(days.size()));
    for (int i = 0; i < reached; ++i) {
        std::vector<sTreeNode>& cells = days[static_cast<size_t>(i)].cells;
        if (cells.size() == 1) {
            cells[0].claimed = 1;
            continue;
        }
        for (size_t c = 0; c < cells.size(); ++c) {
            const int number = static_cast<int>(c) + 1;
            // i is one less than the day, so route1 covers the days up to one past its own and
            // route2 the rest. With phase 42, route1 23 and route2 42, cell 3 is marked on days 1
            // and 2 and cell 2 on day 4; a single-cell day 3 was handled above.
            if ((route1 / 10 >= i && number == route1 % 10) || (route1 / 10 < i && number == route2 % 10))
                cells[c].claimed = 1;
        }
    }
}

float cNewAttendenceEventLayer::entryFor(const std::vector<float>& list, int index, float fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<size_t>(std::min(std::max(index, 0), static_cast<int>(list.size()) - 1))];
}

void cNewAttendenceEventLayer::loadScript() {
    std::string name;
    cConfig::getFilenameFromGamedata(kDataFile, name);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) eng::log("[W] cNewAttendenceEventLayer - %s is missing; the board is empty", kDataFile);
    // A missing file goes in as null with size 0 and comes back as an empty script, so the members
    // are replaced in either case and no old days remain.
    sScript script = parseScript(reinterpret_cast<const char*>(data.get()), data ? size : 0);
    m_content = script.content;
    m_info = std::move(script.info);
    m_days = std::move(script.days);
}

void cNewAttendenceEventLayer::setDayData() {
    const cAccount::sAtEvent record = g_Account.getIsAttendanceEvent();
    // loadScript replaces m_days as a whole, so this has to run after it or the marks are lost.
    markClaimedDays(m_days, record.phase, record.route1, record.route2);
}

cNewAttendenceEventLayer::sTree cNewAttendenceEventLayer::getTree(int day) const {
    const int group = std::max(day, 1) - 1;
    if (group >= static_cast<int>(m_days.size())) return sTree();
    return m_days[static_cast<size_t>(group)];
}

cNewAttendenceEventLayer::sTreeNode cNewAttendenceEventLayer::getTreeNode(int day, int cell) const {
    const sTree tree = getTree(day);
    // Day 0 is the phase before any claim and takes the first cell whatever the cell number;
    // otherwise cells count from 1, so 23 is index 2 of group 1.
    const int index = day == 0 ? 0 : cell - 1;
    if (index < 0 || index >= static_cast<int>(tree.cells.size())) return sTreeNode();
    return tree.cells[static_cast<size_t>(index)];
}

void cNewAttendenceEventLayer::setRewardTreeNode(int day, int cell) {
    const int group = std::max(day, 1) - 1;
    const int index = day == 0 ? 0 : cell - 1;
    if (group >= static_cast<int>(m_days.size())) return;
    // Writes to m_days itself, since getTree and getTreeNode hand out copies.
    std::vector<sTreeNode>& cells = m_days[static_cast<size_t>(group)].cells;
    if (index >= 0 && index < static_cast<int>(cells.size())) cells[static_cast<size_t>(index)].claimed = 1;
}

// --- the opening ---

void cNewAttendenceEventLayer::onEnter() {
    cPopupLayer::onEnter();
    m_touchReady = false;
    m_phase = g_Account.getIsAttendanceEvent().phase;
    m_buildStep = 0;
    // A layout without its opening timeline starts the intro at once, and so does one whose
    // timeline ended before the popup was attached; otherwise the boards are built behind the
    // timeline, a part a frame.
    if (m_introDue || !m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0) {
        buildBoards();
        startIntro();
    } else {
        schedule(schedule_selector(cNewAttendenceEventLayer::buildBoardsAhead), 0);
    }
}

bool cNewAttendenceEventLayer::buildStep() {
    const bool line = cKakao::getSocialTarget() == cKakao::kSocialLine;
    const eng::Point at(kViewX, line ? kViewYLine : kViewYOther);
    // Offset 0 shows the bottom of the content, so the top needs a negative offset: a height of
    // 1650 over the 650 view gives -1000.
    const eng::Point top(0, -(m_content.height - kViewHeight));
    switch (m_buildStep) {
    case 0:
        loadScript();
        setDayData();
        break;
    case 1:
        m_introBoard = cNewAttendenceEventScrollLayer::create();
        m_introBoard->setName("intro");
        // Set before the board is added, because the board fills itself in its onEnter and gives
        // up without a host.
        m_introBoard->setTopLayer(this);
        m_introView = cAttendenceEventLayer::addBoardView(this, m_introBoard, m_content, at, "mIntroView");
        m_introView->setContentOffset(top, false);
        break;
    case 2:
        m_board = cNewAttendenceEventScrollLayer::create();
        m_board->setName("board");
        m_board->setTopLayer(this);
        m_view = cAttendenceEventLayer::addBoardView(this, m_board, m_content, at, "mScrollView");
        if (line) cAttendenceEventLayer::setUpFrame(this);
        m_view->setContentOffset(top, false);
        break;
    default:
        return false;
    }
    ++m_buildStep;
    return true;
}

void cNewAttendenceEventLayer::buildBoards() {
    unschedule(schedule_selector(cNewAttendenceEventLayer::buildBoardsAhead));
    while (buildStep()) {
    }
}

void cNewAttendenceEventLayer::buildBoardsAhead(float) {
    // hasBoards stops the callback in the frame that finishes the last part rather than one frame
    // later.
    if (!buildStep() || hasBoards()) unschedule(schedule_selector(cNewAttendenceEventLayer::buildBoardsAhead));
}

void cNewAttendenceEventLayer::onExit() {
    unschedule(schedule_selector(cNewAttendenceEventLayer::buildBoardsAhead));
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    // onOk turns touches off for the exit timeline; turning them on here covers a popup removed
    // before that timeline reports its end.
    setTouchDispatch(true);
}

void cNewAttendenceEventLayer::startIntro() {
    m_introDue = false;
    if (m_view) m_view->setVisible(false);
    if (m_introView) m_introView->setVisible(true);
    setAutoScroll(0);
    scheduleOnce(schedule_selector(cNewAttendenceEventLayer::firstMovedEnd), kFirstMoveSeconds);
}

float cNewAttendenceEventLayer::dayOffset(int dayIndex) const {
    // The last day is shown with the bottom of the content, offset 0. For the others the entry is
    // taken off the height: 1650 with an entry of 900 gives -750, and the 650 fallback gives the
    // top of the board.
    if (dayIndex + 1 == m_info.maxDay) return 0.0f;
    return -(m_content.height - entryFor(m_info.movingPosition, dayIndex, kViewHeight));
}

void cNewAttendenceEventLayer::setAutoScroll(int dayIndex) {
    if (m_introBoard) m_introBoard->setAni(dayIndex);
    if (m_view) m_view->setContentOffset(eng::Point(0, dayOffset(dayIndex)), false);
}

void cNewAttendenceEventLayer::firstMovedEnd(float) {
    // The claimed day's number doubles as the zero-based index of the next day: phase 34 gives 3,
    // which is day 4.
    const int dayIndex = std::max(m_phase, 0) / 10;
    const float delay = entryFor(m_info.time, dayIndex, 0.0f);
    // Below 10 no day is claimed, and the board stays where startIntro put it.
    if (m_phase > 9) setAutoScroll(dayIndex);
    scheduleOnce(schedule_selector(cNewAttendenceEventLayer::touchStateEnable), delay);
}

void cNewAttendenceEventLayer::touchStateEnable(float) {
    if (m_introView) {
        m_introView->setVisible(false);
        m_introView->setTouchEnabled(false);
    }
    // The bubbles were loaded hidden and mark the cells open to a claim, so they appear only while
    // today's reward is untaken.
    if (m_board && !g_Account.getIsTodayAttendReward()) m_board->CharacterNodeShow(true);
    if (m_view) {
        m_view->setVisible(true);
        m_view->setTouchEnabled(true);
    }
    m_touchReady = true;
}

void cNewAttendenceEventLayer::showPopup(const std::string& text) { cPopupOk::show(this, text, kMessageZ); }

// --- the close ---

void cNewAttendenceEventLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // A close during the intro is ignored apart from its sound.
    if (!m_touchReady) return;
    if (g_Account.getIsTodayAttendReward()) eng::NotificationCenter::getInstance()->postNotification("updateMission");
    unscheduleAllSelectors();
    if (m_view) m_view->setVisible(false);
    if (m_introView) m_introView->setVisible(false);
    // Without an exit timeline no completion callback would come, so the popup is closed here and
    // touches are not turned off.
    if (!runSequence(m_animationManager, "exit")) return close(this);
    setTouchDispatch(false);
}

void cNewAttendenceEventLayer::completedAnimationSequenceNamed(const char* name) {
    const std::string sequence = name ? name : "";
    if (sequence == "Default Timeline") {
        if (isRunning()) {
            // Parts the frames did not reach are built now, since startIntro works on both views.
            buildBoards();
            startIntro();
        } else {
            m_introDue = true;
        }
    } else if (sequence == "exit") {
        if (m_view) m_view->setVisible(false);
        close(this);
        setTouchDispatch(true);
    }
}

bool cNewAttendenceEventLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cNewAttendenceEventLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) {
    return nullptr;
}

eng::SEL_CCControlHandler cNewAttendenceEventLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                  const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cNewAttendenceEventLayer::onOk);
    return nullptr;
}
