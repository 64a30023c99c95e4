#pragma once
// The visible side of the colour-toggle game: the background, the round HUD, the board, the
// ready and go cues, the turn-score pop-up, the clear-bonus node, the fever level with its HUD
// modes, the music and the effects. The game layer (TFOGameLayer) calls it for all it shows.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/puzzleround/cPuzzleUILayer.h"
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"

class TFOBubbleLayer;
class TFOBubbleParentLayer;
class TFOComboUILayer;
class TFOGameLayer;

namespace eng {
class LabelBMFont;
} // namespace eng

class TFOUILayer : public cPuzzleUILayer {
public:
    static constexpr int kGameType = 26;
    static constexpr int kMaxBonus = 40000;
    enum Sound {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndClick1, kSndClick2, kSndHint,
        kSndGauge1, kSndGauge2, kSndGoodJump, kSndFever1, kSndFever2, kSndFever3, kSoundCount
    };

    ~TFOUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void createGameControll();
    void setBGAnimation(int i);
    void createNextStage(const turn_pattern& pattern, bool paintItem);
    TFOBubbleLayer* checkTouch(const eng::Point& point, int tag);

    void turnClearedEffectCall();
    bool getTurnCleared() const;
    void setBubbleInit();
    TFOBubbleLayer* paintItemEffect(int i, int target);
    int getBubbleIdxColor(int i) const;
    bool getIsPaintBlock(int i) const;
    int getIceBlockColor() const;

    void SetScore(unsigned score, bool showBonus, int turnScore, int multiplier);
    void SetScore(unsigned score);
    // The bonus of the c-th clear: the clear bonus times c, and from the 30th on the step bonus
    // once more at every fifth clear.
    int clearBonus(unsigned clears) const;
    void setTurnClearBonus(int level, int value);
    void setGameLayer(TFOGameLayer* game) { m_game = game; }
    void touchPressSet(float dt);

    bool isTouchBlocked() const { return m_touchBlock; }
    TFOBubbleParentLayer* getBoard() const { return m_board; }
    TFOComboUILayer* getBonusNode() const { return m_bonus; }
    const sCCBINode& scorePopup() const { return m_scorePopup; }
    eng::LabelBMFont* turnScoreLabel() const { return m_turnScoreLabel; }
    eng::LabelBMFont* multiplierLabel() const { return m_multiplierLabel; }
    int getClearBonusValue() const { return m_clearBonus; }
    int getStepBonusValue() const { return m_stepBonus; }
    const char* getClassName() const override { return "TFOUILayer"; }

protected:
    int gameType() const override { return kGameType; }
    void startPlay() override;
    void setNeededClears(int level) override;
    eng::Point feverTextAt() const override;

private:
    TFOBubbleParentLayer* m_board = nullptr;   // retained, a child
    TFOGameLayer* m_game = nullptr;
    sCCBINode m_background;
    sCCBINode m_scorePopup;
    eng::LabelBMFont* m_turnScoreLabel = nullptr;
    eng::LabelBMFont* m_multiplierLabel = nullptr;
    TFOComboUILayer* m_bonus = nullptr;         // a child
    int m_turnClearBonus[4] = {};
    int m_stepBonus = 0;
    int m_clearBonus = 0;
    bool m_touchBlock = false;
};
