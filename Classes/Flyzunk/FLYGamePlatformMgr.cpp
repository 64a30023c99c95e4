/*
 * Builds a course from a text file of patterns and tests its objects against the player as the
 * layer scrolls. LoadNote fills m_notes through ParseNotes, CreatePlatformSet turns pattern rows
 * into objects through CreatePlatform, and Update hits, retires and replenishes them. Objects pass
 * between m_pool and m_active with the one reference taken in CreatePlatformCache, so a move
 * neither retains nor releases. m_nextRowY is the height of the next row and m_nextSetScroll the
 * scroll at which the next set is laid; the two have to advance together. Create must run before
 * Update.
 */
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"

#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/Flyzunk/FLYGamePlatform.h"
#include "Classes/Flyzunk/FLYGamePlayer.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {
constexpr float kFirstRowY = 700;
constexpr float kClearFrom = 400 * 1.7f;   // screen height from which the clearing takes all
constexpr float kWarnReach = 500;
constexpr float kRushReach = 600;
constexpr float kBigHit = 180;
constexpr float kHit = 65;
constexpr float kWarnMinSeconds = 6;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void refused(int line, const char* condition) {
    eng::log("[W] FLYGamePlatformMgr - %s line %d refused (%s)", FLYGamePlatformMgr::kFile, line, condition);
}
} // namespace

// --- the note file ---

int FLYGamePlatformMgr::ParseNotes(const unsigned char* bytes, size_t size, std::vector<FLYNote> (&notes)[kSets]) {
    // A '.' after a digit picks the set, and two digits in a row begin a line of row number and
    // five one-digit values. "05,0,3,0,4,0" as a first line opens a note five rows high, with an
    // obstacle in lane 1 and a bonus in lane 3 of its top row; row 01 closes the note.
    for (std::vector<FLYNote>& set : notes) set.clear();
    if (!bytes) return 0;
    int bad = 0;
    int line = 1;
    unsigned char prev = 0;
    // Rows that come before any set line go into set 0.
    int set = 0;
    int cur = -1;           // index of the note being filled in notes[set]
    bool skipping = false;  // the rows of a refused note are passed over until its row 01
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        if (c == '\n') ++line;
        if (c == '.') {
            if (prev >= '1' && prev <= '4') {
                set = prev - '1';
            } else {
                refused(line, "prev >= '1' && prev <= '4'");
                ++bad;
                set = -1;   // the notes under a bad set line belong nowhere
            }
            cur = -1;
            skipping = false;
            prev = c;
            continue;
        }
        if (!(isDigit(c) && isDigit(prev))) {
            prev = c;
            continue;
        }
        const int danIndex = 10 * (prev - '0') + (c - '0');
        FLYNoteDan dan;
        const char* broken = nullptr;
        // The fifth value lies ten bytes past the second row digit, so this test must precede the
        // reads below.
        if (i + 10 >= size) {
            broken = "the line holds five values";
        } else {
            for (int j = 0; j < FLY_NUM_XLAYER && !broken; ++j) {
                const unsigned char sep = bytes[i + 1 + 2 * j];
                const int v = bytes[i + 2 + 2 * j] - '0';
                if (isDigit(sep) || sep == '\n') broken = "one separator before each value";
                else if (!(v >= 0 && v < 7)) broken = "noteValue >= 0 && noteValue < 7";
                else if (v == FLYGamePlatform::kWarning && (j < 1 || j > 3)) broken = "a warning marker stands in lanes 1 to 3";
                else dan.m_value[j] = v;
            }
        }
        // Row 00 has to be refused before the store below, which uses danIndex - 1 as its index.
        if (!broken && danIndex < 1) broken = "danIndex >= 1";
        if (!broken && set < 0) broken = "the note follows a set line";
        // The first row read fixes the note's height, so a note is written from its highest row
        // down to 01.
        if (cur < 0 && !skipping) {
            if (broken) {
                refused(line, broken);
                ++bad;
                // A refused row 01 ends its note at once, so there is nothing left to pass over.
                skipping = danIndex > 1;
            } else {
                // The rows start as zeros, so one that is refused or left out later remains an
                // empty row of the pattern.
                notes[set].emplace_back(danIndex);
                cur = static_cast<int>(notes[set].size()) - 1;
            }
        }
        if (cur >= 0) {
            FLYNote& note = notes[set][static_cast<size_t>(cur)];
            if (!broken && danIndex > note.max) broken = "danIndex <= curNote->max";
            if (broken) {
                refused(line, broken);
                ++bad;
            } else {
                note.m_dans[static_cast<size_t>(danIndex - 1)] = dan;
            }
        }
        if (danIndex == 1) {
            cur = -1;
            skipping = false;
        }
        // On past the fourth value of a whole line (its bytes are known to hold no line break);
        // the rest of a refused line is passed over. Either way the byte after is never taken
        // for half a row number.
        if (!broken) {
            i += 8;
        } else {
            while (i + 1 < size && bytes[i + 1] != '\n') ++i;
        }
        prev = 0;
    }
    return bad;
}

bool FLYGamePlatformMgr::IsPlayable(const unsigned char* bytes, size_t size) {
    std::vector<FLYNote> notes[kSets];
    // Null is tested first because ParseNotes returns 0 for it, the same as for a file with no
    // refused line.
    if (!bytes || ParseNotes(bytes, size, notes) != 0) return false;
    for (const std::vector<FLYNote>& set : notes)
        if (set.empty()) return false;
    return true;
}

bool FLYGamePlatformMgr::LoadNote() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kFile, "rb", &size));
    if (!bytes) {
        eng::log("[W] FLYGamePlatformMgr - %s is missing", kFile);
        for (std::vector<FLYNote>& set : m_notes) set.clear();
        return false;
    }
    // The count of refused lines is not used here: the round runs on the rows that could be read,
    // provided each set has a pattern. IsPlayable is stricter.
    ParseNotes(bytes.get(), size, m_notes);
    m_danHeight = kDanHeight;
    m_setRows = kSetRows;
    for (int s = 0; s < kSets; ++s)
        if (m_notes[s].empty()) {
            eng::log("[W] FLYGamePlatformMgr - %s has no pattern in set %d; there is no course", kFile, s + 1);
            return false;
        }
    return true;
}

// --- life ---

FLYGamePlatformMgr* FLYGamePlatformMgr::create() {
    auto* m = new FLYGamePlatformMgr();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

// The guide nodes are children and go with the layer, but their managers are held here and need
// their own release.
FLYGamePlatformMgr::~FLYGamePlatformMgr() {
    Release();
    for (eng::CCBAnimationManager*& a : m_guideAnims)
        if (a) {
            a->release();
            a = nullptr;
        }
}

bool FLYGamePlatformMgr::init() { return eng::Layer::init(); }

FLYGameMain* FLYGamePlatformMgr::GetGameMain() const { return dynamic_cast<FLYGameMain*>(getParent()); }

bool FLYGamePlatformMgr::Create() {
    m_guideIndex = m_guideCount = 0;
    m_superItemPending = m_noCreate = m_noObstacles = false;
    const bool notes = LoadNote();
    // The first set is laid at 700 to 2300, leaving m_nextRowY at 2700. Once the scroll passes
    // 1500 the next set starts 1200 above it, and since both values then grow by 2000 that lead
    // stays the same.
    m_nextSetScroll = 2 * kDanHeight + kFirstRowY;
    m_nextRowY = kFirstRowY;
    for (int i = 0; i < 3; ++i) {
        if (m_guides[i]) continue;
        m_guides[i] = g_CCBIDataManager.loadbyCache("game_ccb/fly_guide.ccbi", this, &m_guideAnims[i]);
        // An empty node stands in for art that cannot be loaded, so the rotation in SetGuide still
        // has three entries.
        if (!m_guides[i]) m_guides[i] = eng::Node::create();
        m_guides[i]->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(m_guides[i], 0);
        m_guideLabels[i] = dynamic_cast<eng::LabelBMFont*>(m_guides[i]->getChildByTag(1001));
        if (i < 2) {
            // SetGuide places the guide at m_guideIndex, which runs in step with i here; the label
            // must already be looked up. The third guide waits off screen for its first turn.
            SetGuide(false);
        } else {
            m_guides[i]->setPosition(eng::Point(-1000, -1000));
        }
        if (m_guideAnims[i]) m_guideAnims[i]->runAnimationsForSequenceNamed("Default Timeline");
    }
    CreatePlatformCache(kPoolStart);
    if (!notes) return false;
    CreatePlatformSet(0);
    return true;
}

// Active objects go through the pool so that each gets exactly one release, after it has left the
// layer.
void FLYGamePlatformMgr::Release() {
    for (FLYGamePlatform* p : m_active) {
        p->Destroy();
        p->removeFromParentAndCleanup(true);
        m_pool.push_back(p);
    }
    m_active.clear();
    for (FLYGamePlatform* p : m_pool) p->release();
    m_pool.clear();
}

void FLYGamePlatformMgr::CreatePlatformCache(int n) {
    m_pool.reserve(m_pool.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (FLYGamePlatform* p = FLYGamePlatform::create()) {
            p->retain();
            m_pool.push_back(p);
        }
}

// --- laying ---

void FLYGamePlatformMgr::SetGuide(bool) {
    // Three guides take turns, each moved to the next mark: the first stands at 3200 + 900 = 4100
    // and reads 100M, the second at 7300 and reads 200M. The argument has no effect.
    ++m_guideCount;
    const int i = m_guideIndex;
    if (m_guides[i]) {
        const float w = eng::Director::getInstance()->getWinSize().width;
        m_guides[i]->setPosition(eng::Point(w / 2, kGuideGap * m_guideCount + 900));
        if (m_guideLabels[i]) {
            char text[24];
            std::snprintf(text, sizeof text, "%dM", 100 * m_guideCount);
            m_guideLabels[i]->setString(text);
        }
        if (m_guideAnims[i]) m_guideAnims[i]->runAnimationsForSequenceNamed("Default Timeline");
    }
    m_guideIndex = (m_guideIndex + 1) % 3;
}

// Avoids the set's last two patterns for three draws. The limit matters for a set of one or two
// patterns, where every draw may be a recent one and an open loop would never end.
int FLYGamePlatformMgr::CreateNewNoteIndex(int count, int set) {
    int r = 0;
    for (int draw = 0; draw < 4; ++draw) {
        r = RandomIntRange(0, count - 1);
        if (draw == 3) break;   // the fourth draw stands, and leaves the history as it was
        if (r == m_recentNotes[set][0] || r == m_recentNotes[set][1]) continue;
        m_recentNotes[set][0] = m_recentNotes[set][1];
        m_recentNotes[set][1] = r;
        break;
    }
    return r;
}

void FLYGamePlatformMgr::CreatePlatformSet(int set) {
    if (set < 0 || set >= kSets || m_notes[set].empty()) {
        eng::log("[W] FLYGamePlatformMgr - no set %d to lay", set);
        return;
    }
    std::vector<FLYNote>& notes = m_notes[set];
    int index = -1;
    for (int row = 0; row < m_setRows; ++row) {
        // A pattern with its cursor above 0 is only partly laid and is resumed before another is
        // drawn. One of ten rows therefore spans two calls, five rows each, while one of four rows
        // starts again to fill the fifth.
        int going = -1;
        for (size_t n = 0; n < notes.size() && going < 0; ++n)
            if (notes[n].m_cursor > 0) going = static_cast<int>(n);
        if (going >= 0) index = going;
        else if (index < 0) index = CreateNewNoteIndex(static_cast<int>(notes.size()), set);
        FLYNote& note = notes[static_cast<size_t>(index)];
        if (note.max <= 0) return;
        const FLYNoteDan& dan = note.m_dans[static_cast<size_t>(note.m_cursor)];
        for (int j = 0; j < FLY_NUM_XLAYER; ++j)
            if (dan.m_value[j] != 0) CreatePlatform(j, static_cast<int>(m_nextRowY), dan.m_value[j], true);
        m_nextRowY += static_cast<float>(m_danHeight);
        if (++note.m_cursor >= note.max) note.m_cursor = 0;
    }
}

FLYGamePlatform* FLYGamePlatformMgr::CreatePlatform(int lane, int y, int type, bool atBack) {
    if (lane < 0 || lane >= FLY_NUM_XLAYER) {
        eng::log("[W] FLYGamePlatformMgr - no lane %d", lane);
        return nullptr;
    }
    if (m_noObstacles && (type == FLYGamePlatform::kBigObstacle || type == FLYGamePlatform::kWarning)) return nullptr;
    // Refills when the pool runs dry, so a crowded course grows the pool instead of losing
    // objects.
    if (m_pool.empty()) CreatePlatformCache(kPoolRefill);
    if (m_pool.empty()) return nullptr;
    FLYGamePlatform* p = m_pool.back();
    m_pool.pop_back();
    // A superpower item that found no obstacle to replace takes the place of the next obstacle
    // laid.
    if (m_superItemPending && type == FLYGamePlatform::kObstacle) {
        p->Create(lane, y, FLYGamePlatform::kSuperPower, false);
        m_superItemPending = false;
    } else {
        // m_noCreate is set from DeleteAllObj to CreatePlatformEndSuperPower, so bonuses laid in
        // between are marked as super bonuses.
        p->Create(lane, y, type, m_noCreate);
    }
    addChild(p, type == FLYGamePlatform::kBigObstacle ? 2 : 1);
    if (atBack) m_active.push_back(p);
    else m_active.push_front(p);
    return p;
}

// Leaves the iterator on the next object, so a loop that calls this must not advance it again.
void FLYGamePlatformMgr::recycle(std::list<FLYGamePlatform*>::iterator& it) {
    FLYGamePlatform* p = *it;
    p->Destroy();
    p->removeFromParentAndCleanup(true);
    m_pool.push_back(p);
    it = m_active.erase(it);
}

// --- each frame ---

void FLYGamePlatformMgr::Update(float step) {
    FLYGameMain* world = GetGameMain();
    const float d = getScroll();
    // Fires as the older guide ahead reaches the scroll height: with two set, at 4100. The third
    // then goes to 10500, so two stay ahead.
    if (d > (m_guideCount - 1) * kGuideGap + 900) {
        SetGuide(false);
        if (world) world->AddGuideScore();
    }
    FLYGamePlayer* player = world ? world->GetPlayer() : nullptr;
    const eng::Point at = player ? eng::Point(player->GetX(), player->GetY()) : eng::Point(240, 150);
    for (auto it = m_active.begin(); it != m_active.end();) {
        FLYGamePlatform* p = *it;
        const int type = p->GetItemType();
        const float dx = p->GetX() - at.x;
        // Objects stand at course heights and the player at a screen height, so the scroll is
        // taken off y first.
        const float distance = std::sqrt(dx * dx + (p->GetY() - d - at.y) * (p->GetY() - d - at.y));
        if (type == FLYGamePlatform::kBigObstacle) {
            if (world && world->GetBigObjFast() && distance < kRushReach) p->SpeedUp(step);
            if (distance < kBigHit) p->Collision();
        } else if (type == FLYGamePlatform::kWarning) {
            // A marker that cannot warn yet stays in the list and is tried again each frame until
            // it scrolls out.
            if (world && !world->GetWarning() && !world->GetBigObjFast() && !m_noCreate &&
                world->GetGameTime() > kWarnMinSeconds && distance < kWarnReach) {
                world->SetWarningImage(true, p->GetXLayer(), d);
                recycle(it);
                continue;
            }
        } else if (distance < kHit) {
            p->Collision();
        }
        // A big obstacle at 1000 is retired once the scroll passes 1200, a smaller object there at
        // 1070.
        const float margin = type == FLYGamePlatform::kBigObstacle ? 200.0f : 70.0f;
        if (p->GetY() + margin < d) {
            if (type == FLYGamePlatform::kBigObstacle && world) world->OffBigObjFast();
            recycle(it);
            continue;
        }
        ++it;
    }
    if (m_nextSetScroll < d && !m_noCreate) {
        CreatePlatformSet(world ? world->GetNotePhase() : 0);
        m_nextSetScroll += static_cast<float>(m_setRows * m_danHeight);
    }
}

// --- special rows ---

void FLYGamePlatformMgr::CreateSuperPowerItem() {
    const float d = getScroll();
    for (FLYGamePlatform* p : m_active)
        if (p->GetItemType() == FLYGamePlatform::kObstacle && p->GetY() - d >= 700) {
            p->ChangeSuperPower();
            return;
        }
    m_superItemPending = true;
}

void FLYGamePlatformMgr::DeleteAllObj() {
    // Stops Update from laying sets. Objects nearer than kClearFrom stay, and m_nextRowY drops to
    // the last one kept, from which CreateSuperPowerBonus measures its trail.
    m_noCreate = true;
    const float d = getScroll();
    for (auto it = m_active.begin(); it != m_active.end();) {
        if ((*it)->GetY() - d >= kClearFrom) {
            recycle(it);
            continue;
        }
        m_nextRowY = (*it)->GetY();
        ++it;
    }
}

void FLYGamePlatformMgr::CreateSuperPowerBonus(bool last) {
    int lane = RandomIntRange(0, 4);
    int y = getPositionY() > -1000 ? static_cast<int>(kDanHeight + kFirstRowY) : static_cast<int>(m_nextRowY + 800);
    if (last) y += kDanHeight;
    // The first step must lead inward from an edge lane; after that the turn at each edge keeps
    // the lane within 0 to 4.
    bool up = lane == 0 ? true : lane == 4 ? false : RandomIntRange(0, 1) != 0;
    const int count = last ? 40 : 28;
    for (int i = 0; i < count; ++i) {
        CreatePlatform(lane, y, FLYGamePlatform::kBonus, true);
        y += 100;
        lane += up ? 1 : -1;
        if (lane <= 0 || lane >= FLY_NUM_XLAYER - 1) up = !up;
        else if (RandomIntRange(0, 3) == 0) up = !up;
    }
    // A trail of 28 from 1100 ends at 3800, giving 4700 for the next row and 5500 for the next
    // set's scroll. This counts on CreatePlatformEndSuperPower laying a set at 4700 at once, which
    // moves the next row to 6700 and restores the lead of 1200.
    m_nextRowY = static_cast<float>(y + 800);
    m_nextSetScroll = m_nextRowY + 800;
}

void FLYGamePlatformMgr::CreatePlatformEndSuperPower() {
    m_noCreate = false;
    FLYGameMain* world = GetGameMain();
    CreatePlatformSet(world ? world->GetNotePhase() : 0);
}

void FLYGamePlatformMgr::ItemStart() {
    // One trigger per lane, so the player can meet one in whichever lane it flies.
    for (int lane = 0; lane < FLY_NUM_XLAYER; ++lane) CreatePlatform(lane, 100, FLYGamePlatform::kStartTrigger, true);
}
