#pragma once
// The lane flyer's course: the note sets of "gamedata/fly_note.csv" laid row by row ahead of
// the scrolling screen, a pool of course objects, the per-frame hit tests by distance, the
// big-obstacle warnings, the distance guides and the special rows (superpower item, bonus
// trails, start trigger). The world moves this layer down; its children stand at course
// heights, so the scroll distance is minus its y.
#include "engine/node/Layer.h"

#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace eng {
class CCBAnimationManager;
class LabelBMFont;
} // namespace eng

class FLYGameMain;
class FLYGamePlatform;

constexpr int FLY_NUM_XLAYER = 5;

// One row of a pattern: a note value per lane.
struct FLYNoteDan {
    int m_value[FLY_NUM_XLAYER] = {0, 0, 0, 0, 0};
};

// One pattern: its rows from the bottom (row 01 of the file is element 0).
class FLYNote {
public:
    explicit FLYNote(int rows = 0) : m_dans(static_cast<size_t>(rows > 0 ? rows : 0)), max(rows > 0 ? rows : 0) {}
    virtual ~FLYNote() = default;
    FLYNote(const FLYNote&) = default;
    FLYNote& operator=(const FLYNote&) = default;

    std::vector<FLYNoteDan> m_dans;
    int max = 0;
    int m_cursor = 0;
};

class FLYGamePlatformMgr : public eng::Layer {
public:
    static constexpr int kSets = 4;
    static constexpr const char* kFile = "gamedata/fly_note.csv";
    static constexpr int kDanHeight = 400;
    static constexpr int kSetRows = 5;
    static constexpr int kPoolStart = 70;
    static constexpr int kPoolRefill = 35;
    static constexpr float kGuideGap = 400 * 8;   // 3200 px between guides

    // Reads the note file's bytes into the four sets. A line that breaks the file's layout (a
    // set digit outside 1 to 4, a row number of 0 or above its note's height, a value outside
    // 0 to 6, a warning marker outside lanes 1 to 3, a line cut short) is logged and stores
    // nothing; the rows of a note whose first line was refused are passed over. Returns the
    // number of refused lines.
    static int ParseNotes(const unsigned char* bytes, size_t size, std::vector<FLYNote> (&notes)[kSets]);
    // The round can be played from these bytes: no refused line and a pattern in every set.
    static bool IsPlayable(const unsigned char* bytes, size_t size);

    static FLYGamePlatformMgr* create();
    ~FLYGamePlatformMgr() override;
    bool init() override;
    // Reads the notes and lays the start of the course; false (logged) when a set has no
    // pattern, so there is no course to play.
    bool Create();
    // Gives every object back: the active ones to the pool, then the pool itself.
    void Release();
    bool LoadNote();

    void Update(float step);
    void CreatePlatformSet(int set);
    FLYGamePlatform* CreatePlatform(int lane, int y, int type, bool atBack);
    void CreatePlatformCache(int n);
    int CreateNewNoteIndex(int count, int set);
    void SetGuide(bool flag);
    int GetdanHeight() const { return m_danHeight; }
    FLYGameMain* GetGameMain() const;

    void CreateSuperPowerItem();
    void DeleteAllObj();
    void CreateSuperPowerBonus(bool last);
    void CreatePlatformEndSuperPower();
    void ItemStart();
    void ChangeFeverMode() { m_noObstacles = true; }

    // --- state, for the world and for tests ---
    float getScroll() const { return -getPositionY(); }
    const std::list<FLYGamePlatform*>& getActive() const { return m_active; }
    size_t getPoolSize() const { return m_pool.size(); }
    const std::vector<FLYNote>& getNotes(int set) const { return m_notes[set]; }
    std::vector<FLYNote>& notes(int set) { return m_notes[set]; }
    int getRecent(int set, int i) const { return m_recentNotes[set][i]; }
    int getGuideCount() const { return m_guideCount; }
    eng::Node* getGuide(int i) const { return m_guides[i]; }
    bool isSuperItemPending() const { return m_superItemPending; }
    bool isNoCreate() const { return m_noCreate; }
    bool isNoObstacles() const { return m_noObstacles; }
    float getNextSetScroll() const { return m_nextSetScroll; }
    float getNextRowY() const { return m_nextRowY; }
    void setNextRowY(float y) { m_nextRowY = y; }
    const char* getClassName() const override { return "FLYGamePlatformMgr"; }

private:
    void recycle(std::list<FLYGamePlatform*>::iterator& it);

    std::vector<FLYGamePlatform*> m_pool;   // each retained
    std::list<FLYGamePlatform*> m_active;   // each retained, and children
    int m_danHeight = kDanHeight;
    int m_setRows = kSetRows;
    int m_recentNotes[kSets][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    std::vector<FLYNote> m_notes[kSets];
    eng::Node* m_guides[3] = {nullptr, nullptr, nullptr};   // children
    eng::CCBAnimationManager* m_guideAnims[3] = {nullptr, nullptr, nullptr};
    eng::LabelBMFont* m_guideLabels[3] = {nullptr, nullptr, nullptr};
    int m_guideIndex = 0;
    int m_guideCount = 0;
    bool m_superItemPending = false;
    bool m_noCreate = false;
    bool m_noObstacles = false;
    float m_nextSetScroll = 0;
    float m_nextRowY = 0;
};
