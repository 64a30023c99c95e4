/*
 * Keeps a band of platforms around the climbing screen. LoadNoteFromData fills the patterns and
 * the floor size, Create lays out the first set, and from then on Update puts away what has
 * dropped below the screen and lays a further set as the screen climbs. The floor size and the
 * number of sets laid fix the height at which the next set starts. Platforms and score pop-ups
 * move between a cache, which holds a reference to what it keeps, and the layer's children. A
 * playable note file must be loaded first: without a floor size Update lays nothing out.
 */
#include "Classes/Jumper/JPGamePlatformMgr.h"

#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/Jumper/JPGamePlatform.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <memory>

namespace {
const char* const kSource = "Classes/Jumper/JPGamePlatformMgr";
constexpr float kFirstFloorY = 200;
constexpr float kOffScreen = 100;      // a platform this far below the screen is put away
// A row serves for a revive only when it stands at least this far above the bottom of the screen.
constexpr float kReviveMargin = 10;
} // namespace

JPGamePlatformMgr* JPGamePlatformMgr::create() {
    auto* m = new JPGamePlatformMgr();
    // The header gives this array no initial values. -1 matches no pattern index, so the first
    // draws are never turned down.
    for (auto& pair : m->nLastNoteIndex_) pair[0] = pair[1] = -1;
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

JPGamePlatformMgr::~JPGamePlatformMgr() { Release(); }

bool JPGamePlatformMgr::Create() {
    nCatType_ = 2;
    const bool playable = LoadNote();
    if (playable) CreatePlatformSet(gCash.GetStartFever());   // the cache grows as the set asks
    return playable;
}

bool JPGamePlatformMgr::LoadNote() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kNoteFile, "rb", &size));
    if (!bytes) {
        eng::log("[W] JPGamePlatformMgr - %s is missing", kNoteFile);
        // A missing file takes the same path as an empty one, so patterns of an earlier load do
        // not stay behind.
        return LoadNoteFromData(nullptr, 0);
    }
    return LoadNoteFromData(bytes.get(), size);
}

bool JPGamePlatformMgr::HasPlayableNote() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(kNoteFile, "rb", &size));
    JPNoteFile file;
    JPNoteReader::parse(bytes.get(), bytes ? size : 0, file);
    // This reason survives only when there are no bytes: the test below then stops before
    // isPlayable can write its own.
    std::string why = "the file is missing";
    if (bytes && file.isPlayable(&why)) return true;
    eng::log("[W] JPGamePlatformMgr - %s cannot be played: %s", kNoteFile, why.c_str());
    return false;
}

bool JPGamePlatformMgr::LoadNoteFromData(const unsigned char* bytes, size_t size) {
    JPNoteFile file;
    JPNoteReader::parse(bytes, size, file);
    for (const std::string& e : file.errors) {
        eng::log("[W] JPGamePlatformMgr - %s: %s; the line is not used", kNoteFile, e.c_str());
        eng::ccbAssertMessage(kSource, "LoadNote", __LINE__);
    }
    file.applyTo(gCash);
    for (int s = 0; s < JP_NOTE_SETS; ++s) vecNote_[s] = file.sets[s];
    nDanHeight_ = file.danHeight;
    nDanCount_ = file.danCount;
    // Runs after applyTo, so where the file and the table both set a value, the table's stays.
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(4)) {
        for (int p = 1; p <= 3; ++p) gCash.SetFeverMag(p, row->fever_mag[p]);
        gCash.SetFeverSteps(row->fever_combo);
    }
    std::string why;
    if (!file.isPlayable(&why)) {
        eng::log("[W] JPGamePlatformMgr - %s cannot be played: %s", kNoteFile, why.c_str());
        // Nothing is laid out from a file that cannot be played.
        for (auto& set : vecNote_) set.clear();
        nDanHeight_ = nDanCount_ = 0;
        return false;
    }
    return true;
}

// The limits go by how many were ever made, not by the cache's present size, so platforms already
// in play count too. With 34 made and perFrame 4, one call makes 4, the next 2, and later ones
// none.
void JPGamePlatformMgr::TopUpCaches(int perFrame) {
    if (nPlatformsMade_ < kMadeAhead) CreatePlatformCache(std::min(perFrame, kMadeAhead - nPlatformsMade_));
    if (nFontsMade_ < kMadeAhead) CreateZunkPointCache(std::min(perFrame, kMadeAhead - nFontsMade_));
    completePictures(perFrame);
}

// Platforms in play come first, since they are already placed. Only a platform that really built
// something uses up the allowance; finished ones are passed over for free.
void JPGamePlatformMgr::completePictures(int n) {
    for (JPGamePlatform* p : listPlatform_)
        if (n > 0 && p->CompletePictures()) --n;
    for (JPGamePlatform* p : vecPlatformCache_)
        if (n > 0 && p->CompletePictures()) --n;
}

int JPGamePlatformMgr::GetPlatformsNotComplete() const {
    int n = 0;
    for (const JPGamePlatform* p : listPlatform_) n += p->HasEveryPicture() ? 0 : 1;
    for (const JPGamePlatform* p : vecPlatformCache_) n += p->HasEveryPicture() ? 0 : 1;
    return n;
}

void JPGamePlatformMgr::CreatePlatformCache(int n) {
    vecPlatformCache_.reserve(vecPlatformCache_.size() + n);
    for (int i = 0; i < n; ++i) {
        JPGamePlatform* p = JPGamePlatform::create(nCatType_);
        if (!p) continue;
        p->retain();
        vecPlatformCache_.push_back(p);
        ++nPlatformsMade_;
    }
}

void JPGamePlatformMgr::CreateZunkPointCache(int n) {
    vecFontCache_.reserve(vecFontCache_.size() + n);
    for (int i = 0; i < n; ++i) {
        cScoreFont* f = cScoreFont::create();
        if (!f) continue;
        f->retain();
        vecFontCache_.push_back(f);
        ++nFontsMade_;
    }
}

// References change hands here: the cache's own reference keeps the platform alive until addChild
// has taken one, and is then given up. The list holds plain pointers, so an entry must leave the
// list when its platform leaves the layer.
void JPGamePlatformMgr::CreatePlatform(int lane, int y, int type, bool atBack) {
    // A dry pool makes only the platform asked for: twenty at once cost a climbing frame its budget.
    if (vecPlatformCache_.empty()) CreatePlatformCache(1);
    if (vecPlatformCache_.empty()) return;
    JPGamePlatform* p = vecPlatformCache_.back();
    vecPlatformCache_.pop_back();
    p->Create(lane, y, type, nCatType_);
    addChild(p);
    if (atBack) listPlatform_.push_back(p);
    else listPlatform_.push_front(p);
    p->release();   // the layer holds it now; the cache takes it back when it is put away
}

// A 0 in a lane means no platform there; any other value is passed on as the item type.
void JPGamePlatformMgr::layOutFloor(const JPNoteDan& dan, float y) {
    for (int lane = 0; lane < JP_NUM_XLAYER; ++lane)
        if (dan.value[lane] != 0) CreatePlatform(lane, static_cast<int>(y), dan.value[lane], true);
}

// Lays one set of nDanCount_ floors directly above the sets before it. With 20 floors of 150 a set
// is 3000 high, so the third set (nSetCount_ 2) starts at 200 + 2 * 3000 = 6200. The set counts as
// laid even when its patterns are empty; only an unknown phase returns without counting.
void JPGamePlatformMgr::CreatePlatformSet(int phase) {
    float y = kFirstFloorY + static_cast<float>(nSetCount_) * nDanCount_ * nDanHeight_;
    const int n = nDanCount_;
    if (phase == JP_NORMAL) {
        if (!vecNote_[0].empty() && vecNote_[0][0].max > 0) {
            JPNote& note = vecNote_[0][0];
            const int c = note.loadedCount;
            // The normal phase has one long pattern, read round and round. With max 25, n 10 and
            // loadedCount 20, the floors are 20 to 24 and then 0 to 4, and the next set goes on at
            // (20 + 10) % 25 = 5.
            for (int i = c; i < c + n; ++i) {
                layOutFloor(note.dans[i % note.max], y);
                y += nDanHeight_;
            }
            note.loadedCount = (c + n) % note.max;
        }
    } else if (phase >= 1 && phase <= 3) {
        std::vector<JPNote>& set = vecNote_[phase];
        int k = -1;
        for (int floor = 0; floor < n && !set.empty(); ++floor) {
            // A pattern cut off by the end of a set has a loadedCount above 0 and is carried on
            // before anything new is drawn. k outlives the floor, so a pattern that ends inside
            // the set starts over: one of 8 floors in a set of 20 gives 8, 8 and 4 floors, and the
            // next set resumes it at floor 4.
            int inProgress = -1;
            for (size_t j = 0; j < set.size() && inProgress < 0; ++j)
                if (set[j].loadedCount > 0) inProgress = static_cast<int>(j);
            if (inProgress >= 0) k = inProgress;
            else if (k < 0) k = CreateNewNoteIndex(static_cast<int>(set.size()), phase);
            if (k < 0 || k >= static_cast<int>(set.size())) break;
            JPNote& note = set[k];
            if (note.max <= 0) break;   // a pattern without floors lays nothing out
            layOutFloor(note.dans[note.loadedCount], y);
            y += nDanHeight_;
            if (++note.loadedCount >= note.max) note.loadedCount = 0;
        }
    } else {
        eng::ccbAssertMessage(kSource, __FUNCTION__, __LINE__);
        return;
    }
    ++nSetCount_;
}

// Draws a pattern for fever phase 1 to 3 that differs from the last two remembered for that phase.
// With {3, 5} remembered, a draw of 1 is taken and leaves {5, 1}. -1 means there is nothing to
// draw from.
int JPGamePlatformMgr::CreateNewNoteIndex(int count, int phase) {
    if (phase == JP_NORMAL || phase < 0 || phase > 3) {
        eng::ccbAssertMessage(kSource, __FUNCTION__, __LINE__);
        return count > 0 ? 0 : -1;
    }
    if (count <= 0) return -1;
    int* memory = nLastNoteIndex_[phase - 1];
    for (int tries = 0; tries < 3; ++tries) {
        const int draw = RandomIntRange(0, count - 1);
        if (draw == memory[0] || draw == memory[1]) continue;
        memory[0] = memory[1];
        memory[1] = draw;
        return draw;
    }
    // With one or two patterns every draw may be a remembered one, so the tries are limited and
    // this last draw is taken as it comes, without being remembered.
    return RandomIntRange(0, count - 1);
}

void JPGamePlatformMgr::SetLastNoteIndex(int phase, int older, int newer) {
    if (phase < 1 || phase > 3) return;
    nLastNoteIndex_[phase - 1][0] = older;
    nLastNoteIndex_[phase - 1][1] = newer;
}

// The cache's reference is taken before the platform leaves the layer, whose reference may be the
// last. The caller must take the platform out of listPlatform_; it is not done here, because
// callers are walking that list.
void JPGamePlatformMgr::recycle(JPGamePlatform* p) {
    p->Destroy();
    p->retain();
    vecPlatformCache_.push_back(p);
    p->removeFromParentAndCleanup(true);
}

void JPGamePlatformMgr::Update() {
    const float b = bottom();
    for (auto it = listPlatform_.begin(); it != listPlatform_.end();) {
        // With the bottom of the screen at 601, a platform at 500 goes; at 600 it still stays.
        if ((*it)->GetY() + kOffScreen < b) {
            recycle(*it);
            it = listPlatform_.erase(it);
        } else {
            ++it;
        }
    }
    const float H = eng::Director::getInstance()->getWinSize().height;
    // With both sizes 0 the threshold below would stay at H however many sets were counted, and
    // each call past it would ask for another.
    if (nDanCount_ <= 0 || nDanHeight_ <= 0) return;
    // The next set is laid once the screen's bottom is one screen height above the base of the
    // last set, leaving out the first floor's offset. With 20 floors of 150, H 960 and one set
    // laid, that is at 960; with two laid, at 3960.
    if (b >= static_cast<float>(nDanHeight_) * (nSetCount_ - 1) * nDanCount_ + H) {
        JPGameMain* world = GetGameMain();
        CreatePlatformSet(world ? world->GetNotePhase() : JP_NORMAL);
    }
}

// Collects what the character has reached or passed, that is, items at or below y. Balloons count
// at any speed, cats only from kSuperJumpCatSpeed up.
void JPGamePlatformMgr::CatchCatForSuperJumping(float y, float speed) {
    JPGameMain* world = GetGameMain();
    for (JPGamePlatform* p : listPlatform_) {
        const bool cat = p->HaveCat() && speed >= kSuperJumpCatSpeed;
        const bool balloon = p->HaveBalloon();
        if ((!cat && !balloon) || p->GetY() > y) continue;
        int points = 0;
        if (cat) {
            p->SaveCat();
            points = world ? world->AddScore(true, 0, 0) : 0;
        } else {
            p->GetBalloon();
            points = world ? world->AddBonusScore(true, 0, 0) : 0;
        }
        if (vecFontCache_.empty()) CreateZunkPointCache(1);
        // The item is already collected and scored by now; without a font only its pop-up is left
        // out.
        if (vecFontCache_.empty()) continue;
        cScoreFont* font = vecFontCache_.back();
        vecFontCache_.pop_back();
        font->setPosition(eng::Point(p->GetX(), p->GetY() + 100));
        addChild(font);
        if (cat)
            font->Show(points, world ? world->GetMagPoint(true) : 1, false, cMainmenuLayer::getGameType(), false);
        else
            font->ShowBonus(points);
        vecJumpFont_.push_back(font);   // keeps the cache's reference
    }
}

// The pop-ups still carry the reference they had in the cache, so they go back without a retain;
// removing them drops only the layer's own.
void JPGamePlatformMgr::CleanSuperJumpZunkFont() {
    for (cScoreFont* f : vecJumpFont_) {
        f->removeFromParentAndCleanup(true);
        vecFontCache_.push_back(f);
    }
    vecJumpFont_.clear();
}

// Affects platforms placed from now on, not those already standing. With the counts at 0, patterns
// begin at their first floor again and the next fever set draws one instead of resuming.
void JPGamePlatformMgr::ChangeFeverMode() {
    ChangeCatType();
    ResetLoadedNoteCount();
}

void JPGamePlatformMgr::ResetLoadedNoteCount() {
    if (!vecNote_[0].empty()) vecNote_[0][0].loadedCount = 0;
    for (int s = 1; s < JP_NOTE_SETS; ++s)
        for (JPNote& n : vecNote_[s]) n.loadedCount = 0;
}

void JPGamePlatformMgr::Reset() {
    CleanSuperJumpZunkFont();
    for (auto& pair : nLastNoteIndex_) pair[0] = pair[1] = -1;
}

// Replaces the cat sausages of the lowest usable row with fresh ones in the same lanes, their cats
// in the present colour. The choice goes by item type, not by HaveCat.
void JPGamePlatformMgr::ChangeBottomPlatform() {
    const float b = bottom();
    bool found = false;
    float lowest = 0;
    for (JPGamePlatform* p : listPlatform_) {
        if (p->GetY() < b + kReviveMargin) continue;
        if (!found || p->GetY() < lowest) lowest = p->GetY();
        found = true;
    }
    if (!found) return;
    std::vector<int> lanes;
    std::vector<float> heights;
    for (auto it = listPlatform_.begin(); it != listPlatform_.end();) {
        JPGamePlatform* p = *it;
        if (p->GetY() == lowest && p->GetItemType() == JPGamePlatform::kCatSausage) {
            lanes.push_back(p->GetXLayer());
            recycle(p);
            it = listPlatform_.erase(it);
        } else {
            ++it;
        }
    }
    // The renewed row stands at the row's own height (the sausages' drawn heights are whole).
    for (int lane : lanes) CreatePlatform(lane, static_cast<int>(lowest), JPGamePlatform::kCatSausage, false);
}

// Gives the lane of the first platform in list order that has a sausage, and a cat too if catOnly
// is set, and is high enough. Lane 2 is the answer when none fits.
int JPGamePlatformMgr::GetReviveLayer(bool catOnly) const {
    const float b = bottom();
    for (JPGamePlatform* p : listPlatform_) {
        if (!p->HaveSausage() || (catOnly && !p->HaveCat())) continue;
        if (p->GetY() >= b + kReviveMargin) return p->GetXLayer();
    }
    return 2;
}

// Everything goes through the caches so that it is released in one place: recycle brings in the
// platforms in play, and the pop-ups must be returned before the fonts are released. A second call
// finds empty containers and does nothing.
void JPGamePlatformMgr::Release() {
    for (JPGamePlatform* p : listPlatform_) recycle(p);
    listPlatform_.clear();
    for (JPGamePlatform* p : vecPlatformCache_) {
        p->DropBody();   // now, while the world is there: a platform may outlive this call
        p->release();
    }
    vecPlatformCache_.clear();
    CleanSuperJumpZunkFont();
    for (cScoreFont* f : vecFontCache_) f->release();
    vecFontCache_.clear();
}

// The cache's references pass to cPoolRelease with the objects, so the vectors are emptied without
// releasing anything here.
void JPGamePlatformMgr::LetCachesGoLater() {
    for (JPGamePlatform* p : vecPlatformCache_) {
        p->DropBody();
        cPoolRelease::later(p, &cPoolRelease::releaseOnly, cPoolRelease::kLobbyEntryFrames);
    }
    vecPlatformCache_.clear();
    for (cScoreFont* f : vecFontCache_)
        cPoolRelease::later(f, &cPoolRelease::releaseOnly, cPoolRelease::kLobbyEntryFrames);
    vecFontCache_.clear();
}

// Null while the layer has no JPGameMain as its parent, so callers test the result.
JPGameMain* JPGamePlatformMgr::GetGameMain() const { return dynamic_cast<JPGameMain*>(getParent()); }
