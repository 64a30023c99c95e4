#pragma once
// Lays the jumper's platforms out floor by floor from the note file's patterns ahead of the
// climbing camera and puts away those that fall below the screen. The patterns of a set follow
// the fever phase; during a super jump it collects the cats and balloons the character passes.
#include "Classes/Jumper/JPNote.h"

#include "engine/node/Layer.h"

#include <list>
#include <string>
#include <vector>

class cScoreFont;
class JPGameMain;
class JPGamePlatform;

class JPGamePlatformMgr : public eng::Layer {
public:
    static constexpr const char* kNoteFile = "gamedata/jump_note.csv";
    static constexpr float kSuperJumpCatSpeed = 18.0f;

    static JPGamePlatformMgr* create();
    ~JPGamePlatformMgr() override;
    bool Create();
    // Reads the note file from the game-data archive; false (logged) when it cannot be played.
    bool LoadNote();
    // The archive's note file parses into a playable file (no state is touched).
    static bool HasPlayableNote();
    // The same from bytes (the archive's or a test's), with the balance override after it.
    bool LoadNoteFromData(const unsigned char* bytes, size_t size);
    // Platforms and pop-ups made ahead: the first set's at once, the rest of the 40 of each in
    // the frames before play (TopUpCaches), so the scene's entry stays short and nothing is
    // built while climbing unless a pool runs dry.
    // A platform is made with what it shows when placed; the rest of its pictures are made
    // here too, perFrame platforms a frame, so that every platform has them all once play starts.
    static constexpr int kMadeAhead = 40;
    void TopUpCaches(int perFrame);
    // Platforms made that still lack a picture.
    int GetPlatformsNotComplete() const;
    void CreatePlatformCache(int n);
    void CreateZunkPointCache(int n);
    void CreatePlatform(int lane, int y, int type, bool atBack);
    void CreatePlatformSet(int phase);
    int CreateNewNoteIndex(int count, int phase);
    void Update();
    void CatchCatForSuperJumping(float y, float speed);
    void CleanSuperJumpZunkFont();
    void ChangeFeverMode();
    void ChangeCatType() { nCatType_ = (nCatType_ + 1) % 3; }
    void ResetLoadedNoteCount();
    void Reset();
    void ChangeBottomPlatform();
    int GetReviveLayer(bool catOnly) const;
    void Release();
    // The round's exit: the platforms and score fonts made ahead and not in play are handed over
    // to be freed a few a frame once the lobby's entry frames have passed (cPoolRelease), their
    // bodies dropped now while the world is there. Those in play go with the scene.
    void LetCachesGoLater();
    JPGameMain* GetGameMain() const;

    const std::list<JPGamePlatform*>& GetPlatforms() const { return listPlatform_; }
    size_t GetCacheSize() const { return vecPlatformCache_.size(); }
    int GetPlatformsMade() const { return nPlatformsMade_; }
    int GetFontsMade() const { return nFontsMade_; }
    int GetSetCount() const { return nSetCount_; }
    int GetDanHeight() const { return nDanHeight_; }
    int GetDanCount() const { return nDanCount_; }
    int GetCatType() const { return nCatType_; }
    std::vector<JPNote>& GetNotes(int set) { return vecNote_[set]; }
    const std::vector<cScoreFont*>& GetJumpFonts() const { return vecJumpFont_; }
    void SetLastNoteIndex(int phase, int older, int newer);
    const char* getClassName() const override { return "JPGamePlatformMgr"; }

private:
    void layOutFloor(const JPNoteDan& dan, float y);
    void completePictures(int n);
    void recycle(JPGamePlatform* platform);
    float bottom() const { return -getPositionY(); }

    std::vector<JPGamePlatform*> vecPlatformCache_;   // each retained
    std::list<JPGamePlatform*> listPlatform_;         // children, low to high
    int nSetCount_ = 0;
    int nDanHeight_ = 0;
    int nDanCount_ = 0;
    int nCatType_ = 2;
    int nPlatformsMade_ = 0;
    int nFontsMade_ = 0;
    int nLastNoteIndex_[3][2];
    std::vector<JPNote> vecNote_[JP_NOTE_SETS];
    std::vector<cScoreFont*> vecJumpFont_;            // children, each retained
    std::vector<cScoreFont*> vecFontCache_;           // each retained
};
