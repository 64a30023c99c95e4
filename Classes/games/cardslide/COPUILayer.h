/*
 * Declares the layer that stands between the card game's rules and its board. Most public methods
 * forward to the board by card index, the getters expose the nodes and state built in the source
 * file, and the protected overrides fit the game into the round flow of cPuzzleUILayer.
 */
#pragma once
// The visible side of the card-sliding game: the background ("game_ccb/moa_bg.ccbi", calm or in
// fever), the round HUD, the board, the ready and go cues, the turn-score pop-up and the
// clear-bonus pop-up, the fever levels with their HUD modes, the music and the effects. The
// game layer (COPGameLayer) calls it for all it shows.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/cardslide/COPPatternLoadLayer.h"
#include "Classes/games/puzzleround/cPuzzleUILayer.h"

class COPBubbleParentLayer;
class COPGameLayer;

namespace eng {
class LabelBMFont;
}

class COPUILayer : public cPuzzleUILayer {
public:
    static constexpr int kGameType = 30;
    // Counting starts at 4 because slots 0 to 3 of the sound table have no name here. The entries
    // then rise by one, which brings kSoundCount to 16; it sizes the table and is the count given
    // to initRound.
    enum Sound {
        kSndMiss = 4, kSndSwap1 = 5, kSndSwap2, kSndChange3, kSndShuffle, kSndHint, kSndGauge1, kSndGauge2,
        kSndGoodJump, kSndFever1, kSndFever2, kSndFever3, kSoundCount
    };

    ~COPUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void createGameControll();
    void createNextStage(const cop_turn_pattern& pattern, int colours, int special);
    int checkTouch(const eng::Point& point) const;
    bool movingNode(int a, int b);
    bool movingNode(int a, const eng::Point& point);
    void TouchedEndAct(int i);
    void setBubbleTouchPressState(int i);
    void setTouchEnded(int i);
    bool getMissBlock(int i) const;
    float getBBSize(int i) const;
    eng::Point getBBPosition(int i) const;
    int getTbSizes() const;
    int getColSize() const;
    void turnClearedEffectCall();
    bool getTurnCleared();
    void setBubbleInit();
    void paintItemEffect();
    void resetCombo() {}
    // Only stores the value; nothing shows until the next four-argument setScore, and the number
    // stays for later calls until it is replaced.
    void setTurnBonusScore(int bonus) { m_clearBonus = bonus; }
    int getTurnBonusScore() const { return m_clearBonus; }
    void setScore(unsigned score, bool showBonus, int turnScore, int multiplier);
    void setScore(unsigned score);
    // Takes no reference, so the game layer must outlive its use here. Until it is set, startPlay,
    // setNeededClears and the bonus report skip it.
    void setGameLayer(COPGameLayer* game) { m_game = game; }
    void touchPressSet(float dt);

    bool isTouchBlocked() const { return m_touchBlock; }
    COPBubbleParentLayer* getBoard() const { return m_board; }
    const sCCBINode& scorePopup() const { return m_scorePopup; }
    const sCCBINode& bonusPopup() const { return m_bonusPopup; }
    const sCCBINode& background() const { return m_background; }
    // The timeline last asked for, kept even when the background itself could not be loaded.
    const char* backgroundTimeline() const { return m_bgTimeline; }
    eng::LabelBMFont* turnScoreLabel() const { return m_turnScoreLabel; }
    eng::LabelBMFont* multiplierLabel() const { return m_multiplierLabel; }
    eng::LabelBMFont* bonusLabel() const { return m_bonusLabel; }
    const char* getClassName() const override { return "COPUILayer"; }

protected:
    int gameType() const override { return kGameType; }
    void startPlay() override;
    void setNeededClears(int level) override;
    eng::Point feverTextAt() const override;
    void onFeverLevel(int level) override;

private:
    void runBackground(const char* timeline);

    int m_clearBonus = 0;
    COPBubbleParentLayer* m_board = nullptr;   // retained, a child
    COPGameLayer* m_game = nullptr;
    sCCBINode m_background;
    sCCBINode m_scorePopup;
    // The three label pointers lead into the pop-up nodes and hold no reference, so they are good
    // only as long as those nodes live.
    eng::LabelBMFont* m_turnScoreLabel = nullptr;
    eng::LabelBMFont* m_multiplierLabel = nullptr;
    sCCBINode m_bonusPopup;
    eng::LabelBMFont* m_bonusLabel = nullptr;
    bool m_touchBlock = false;
    const char* m_bgTimeline = "";
};
