#pragma once
// The river-crossing game (game type 25): a cat waits on the start bank at the top, four lines
// of logs drift sideways below it, and the player taps a log of the cat's colour on the next
// line to make the cat jump onto it, line by line, until it jumps from the fourth line to the far
// bank. Eight cats across send the row flying and still the board for three more (the static
// board, also the game item's effect). A wrong tap breaks a running combo; without a combo it
// costs nothing. A cat carried out of the river by its log is lost, a miss only with a combo.
//
// The logs' colours, speeds (whole pixels per frame), gaps and ways come from a pattern of the
// current fever level (CRPatternMaker). The board lives in CRGameLayer.cpp, the cats, steps,
// misses and the hint in CRGameLayerPlay.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/crossZunk/CRPatternMaker.h"
#include "Classes/games/pattern/cPatternGameLayer.h"

class CRButton;
class CRCat;
class CRFlyCat;
class cScoreFont;

enum eCR_GAME_STATE {
    CR_GAME_STATE_READY = 0,
    CR_GAME_STATE_GO,
    CR_GAME_STATE_START,
    CR_GAME_STATE_PLAY,
    CR_GAME_STATE_OVER
};

// What travels with a cat's last jump: the line-3 log it aims at, and the cat's colour.
struct sCrossData {
    eng::Point pos;
    int catType = 0;
    int slot = 0;
    int line = 0;
};

class CRGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 25;
    static constexpr int kGameItem = 42;
    static constexpr int kSlots = 4;
    static constexpr int kLines = 4;
    static constexpr int kFlyCats = 8;
    static constexpr int kSoundCount = 18;
    enum { kSndBonus = 16, kSndHint = 17 };
    static constexpr float kLogWidth = 137;
    static constexpr float kWidth = 480;   // the design screen's
    static constexpr float kJump = 0.1f;

    CRGameLayer();
    ~CRGameLayer() override;

    // --- the board ---
    void ResetStage();
    void UpdateTimer(float dt) override;
    void MoveButton();
    void ButtonMove(int slot, int line, int way, const eng::Point& p);
    void SetButtonPosition(int slot, int line, const eng::Point& p);
    void SetTypeImage(int slot, int line);
    void SetTypeImagePosition(int slot, int line);
    void SetButtonWay(int slot, int line);
    void MakeFastestWay();
    static float lineY(int line) { return 460.0f - 100.0f * static_cast<float>(line); }
    // The place of far-bank cat i in the row.
    static eng::Point flyCatHome(int i) { return eng::Point(25.0f + 61.0f * static_cast<float>(i), 60); }

    // --- the cats ---
    bool CheckTouch(const eng::Point& point) override;
    void CheckNomalTouch(const eng::Point& point);
    void Correct(int slot, int line);
    void StayPosition(eng::Node* node, void* data);
    void ButtonUp();
    void CrossRiver(eng::Node* node, void* data);
    void CheckAllCross();
    void Miss(int slot, int line);
    void MissNoCount();
    void MissAniUpdate();
    void MoveNextCat();
    void AddCombo(int slot, int line) { cPatternGameLayer::AddCombo(hitOn(slot, line)); }

    // Names, when the host asks (CRGameLayerHostAim.cpp; the round never does), the logs the
    // waiting cat may jump on now "cr_target" for a scripted player, the others "cr_log", and
    // the cats and the cat count by what they are ("cr_bank_cat", "cr_far_cat"...).
    bool aimForHost();

    // --- state, for the tests ---
    CRPatternMaker& patterns() { return m_patternMaker; }
    const CRPattern* getCurPattern() const { return m_curPattern; }
    void setCurPattern(const CRPattern* p) { m_curPattern = p; }
    CRButton* button(int slot, int line) const { return m_buttons[slot][line]; }
    CRCat* ridingCat() const { return m_ridingCat; }
    CRCat* bankCat() const { return m_bankCat; }
    CRCat* nextCat() const { return m_nextCat; }
    // Far-bank cat i, made now when the fill behind the ready screen has not reached it yet.
    CRFlyCat* flyCat(int i);
    // Null for a cat not made yet.
    CRFlyCat* builtFlyCat(int i) const { return m_flyCats[i]; }
    cScoreFont* scoreLabel() const { return m_scoreFont; }
    const sCCBINode& catCount() const { return m_catCountNode; }
    int getCurLine() const { return m_curLine; }
    int getLinePos(int line) const { return m_linePos[line]; }
    void setLinePos(int line, int pos) { m_linePos[line] = pos; }
    int getStandSlot() const { return m_standSlot; }
    int getStandLine() const { return m_standLine; }
    bool isCatOnLog() const { return m_catOnLog; }
    bool isStaticBoard() const { return m_staticBoard; }
    int getCrossedCount() const { return m_crossedCount; }
    int getStaticCrossed() const { return m_staticCrossed; }
    bool isBankMissPending() const { return m_bankMissPending; }
    bool isRidingMissPending() const { return m_ridingMissPending; }
    bool isTouchLocked() const { return m_touchLocked; }
    float getHintTimer() const { return m_hintTimer; }
    float getHintDelay() const { return m_hintDelay; }
    bool isHintShown() const { return m_hintShown; }
    int getActiveCatType() const { return m_activeCatType; }
    int getHintType() const { return m_hintType; }
    const eng::Point& bankCatPos() const { return m_bankCatPos; }
    const eng::Point& nextCatPos() const { return m_nextCatPos; }
    const char* getClassName() const override { return "CRGameLayer"; }

protected:
    void buildStage() override;
    bool touchGateOpen() const override { return !m_touchLocked; }
    bool canPlay() const override { return m_patternMaker.isValid(); }
    void useGameItem() override { MakeFastestWay(); }
    void extendAfter() override;
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    void onShieldSpent() override { dropRidingCat(); }
    void onComboBreakFirst() override { MissNoCount(); }
    void onFeverStateAfter(int level) override;
    bool feverClockHeld() const override { return m_staticBoard; }

private:
    static sPatternHit hitOn(int slot, int line) {
        sPatternHit h;
        h.slot = slot;
        h.line = line;
        return h;
    }
    template <class T> T* loadPiece(const char* file, const char* className, eng::NodeLoader* loader);
    // The colour of entry pos of a line's list; the list starts over where pos lies past it.
    int lineColour(int line, int& pos) const;
    int lineLength(int line) const;
    int lineSpeed(int line) const;
    int pitch(int line) const;
    int jumperColour() const;
    // The riding cat gone (carried off, or after a spent shield): back to a cat on the bank.
    void dropRidingCat();
    void showHint();
    void clearHint(int line);
    void slideQueue();
    // The far-bank row is hidden until a cat crosses: its cats are made in order, two a frame
    // from the frame after entry, or up to cat i at its first use.
    bool makeNextFlyCat();

    sCCBINode m_bgNode;
    sCCBINode m_catCountNode;
    CRButton* m_buttons[kSlots][kLines] = {};
    CRCat* m_ridingCat = nullptr;
    CRCat* m_bankCat = nullptr;
    CRCat* m_nextCat = nullptr;
    CRFlyCat* m_flyCats[kFlyCats] = {};
    cScoreFont* m_scoreFont = nullptr;
    bool m_built = false;

    CRPatternMaker m_patternMaker;
    const CRPattern* m_curPattern = nullptr;
    eng::Point m_bankCatPos;
    eng::Point m_nextCatPos;
    eng::Point m_jumpTarget;
    int m_curLine = 0;
    int m_linePos[kLines] = {0, 0, 0, 0};
    int m_standSlot = 0;
    int m_standLine = 0;
    bool m_catOnLog = false;
    bool m_staticBoard = false;
    int m_crossedCount = 0;
    int m_staticCrossed = 0;
    bool m_bankMissPending = false;
    bool m_ridingMissPending = false;
    bool m_touchLocked = false;
    float m_hintTimer = 0;
    float m_hintDelay = 0;
    bool m_hintShown = false;
    int m_activeCatType = 0;
    int m_hintType = 0;
};
