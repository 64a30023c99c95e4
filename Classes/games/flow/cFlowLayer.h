#pragma once
// The flow puzzle (game type 24): square boards of 4, 5 or 6 columns hold pairs of coloured cat
// cells; the player draws a line from an end through neighbouring cells to the other end of its
// colour. Lines never share a cell: drawing across another line cuts it, and stepping back lets
// it grow again along its former route. A link is judged when the finger lifts; a board whose
// pairs are all linked slides out and the next slides in, until the clock runs out.
//
// The layer's parts: set-up, the round and its board sequence, the hint and the sounds
// (cFlowLayer.cpp); touches, paths and their drawing (cFlowLayerLink.cpp); score, combo and
// fever (cFlowLayerScore.cpp).
//
// When the host asks (cFlowLayerHostAim.cpp; the round never does) the layer places empty nodes
// for a scripted player on the board in play while no drag runs: "flow_route_00" onwards on the
// stored route of the first pair not yet linked (its last cell also "flow_route_end"), and
// "flow_miss_0" to "flow_miss_2", a drag from an end through one cell onto an end of another
// colour.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/flow/cFlowBlockPool.h"
#include "games/flow/cFlowNoteMaker.h"

#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}
class cFlowEffect;
class cFlowLineSet;
class cFlowSlot;
class cScoreFont;

enum eFLOWGameState { FLOW_STATE_READY = 0, FLOW_STATE_GO = 1, FLOW_STATE_START = 2, FLOW_STATE_PLAY = 3, FLOW_STATE_GAMEOVER = 4 };

// The drag in progress.
struct sFlowTouch {
    eng::Point point;    // where the drag was last accounted for
    int preIndex = -1;   // the cell the drag is in
    int curIndex = -1;
    int noteType = -1;   // the colour being drawn
    void setPreIndex(int index, const eng::Point& at) { preIndex = index, point = at; }
    int getPreIndex() const { return preIndex; }
    const eng::Point& getPreTouchPoint() const { return point; }
    void setCurIndex(int index) { curIndex = index; }
    void setNoteType(int type) { noteType = type; }
    int getNoteType() const { return noteType; }
};

class cFlowLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 24;
    static constexpr int kCells = 36;
    static constexpr int kTypes = 7;
    static constexpr int kSoundCount = 18;
    static constexpr int kLinkCap = 3000;
    static constexpr float kHintDelay = 2.0f;
    static constexpr int kRouteMarkers = 36;

    cFlowLayer();
    ~cFlowLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    // --- the round (cFlowLayer.cpp) ---
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onStartReady() override;
    void ResetStage();
    void GoLobby() { ResetStage(); }
    void ResetGame() {}
    void ready();
    void ready(float dt);
    void setGameState(int state);
    void setGameStateBySender(eng::Node* node, void* state);
    void setGameStatePhraseIng(float) { setGameState(FLOW_STATE_PLAY); }
    bool IsGameState(int state) const { return m_gameState == state; }
    bool IsGameOver() const { return m_gameState == FLOW_STATE_GAMEOVER; }
    void GameOver();
    void SetCurrentPhrase(float dt);
    void SetNextPhrase(float dt);
    void OnChangedStage(eng::Node* node, void* index);
    void RemoveSlotRootNode(eng::Node* node, void* index);
    void OutCurrentNote();
    bool IsCurrentBonusStage() const;
    bool IsCurrentBonusBubble();
    void Update(float dt);
    void showHint(int count);
    void refreshHintLine(int type, const std::vector<int>& path);
    void playSound(int index, int extra);
    void stopSound(int index);
    void playSoundCount();
    void PlayBGM();
    // The round's sounds are looked up two frames after the entry, behind the item offer; any
    // sound asked for before makes sure of them first.
    void ensureSounds();
    bool areSoundsMade() const { return m_soundsMade; }

    // --- the board, touches and paths (cFlowLayerLink.cpp) ---
    void setupBoard(const sFlowNoteSet* set, eng::Layer* holder);
    cFlowSlot* createBlock(int index, int x, int y, const sFlowNote* note);
    void restoreBlockAll();
    void destroyBlockAll();
    bool CheckTouch(const eng::Point& point, int phase);
    int CheckTouchMove(const eng::Point& point, const std::vector<int>& visited) const;
    void setLinkHead(int index);
    void setLink(int from, int to);
    int getLinkType(int index) const;
    bool checkResult(int type, bool isAuto);
    bool isClearStage() const;
    void autoLink(int n);
    void refreshLine();
    void refreshLineBg();
    void showLinkBg(int type);
    int GetX(int index) const;
    int GetY(int index) const;
    static bool IsSameRow(int a, int b) { return a / 6 == b / 6; }
    static bool IsAround(int a, int b) { return a - b == 1 || b - a == 1 || a - b == 6 || b - a == 6; }
    bool IsUse(int index) const;
    bool IsVaildIndex(int index) const { return index >= 0 && index < kCells && IsUse(index); }
    cFlowSlot* GetSlot(int index) const { return index >= 0 && index < kCells ? m_slots[index] : nullptr; }
    int GetSlotWidth() const { return m_slotWidth; }
    int GetSlotHeight() const { return m_slotHeight; }
    static float GetObjScale() { return m_objScale; }
    static int GetColumnCount() { return m_columnCount; }

    // --- score, combo and fever (cFlowLayerScore.cpp) ---
    void addCombo(cFlowSlot* cell);
    void addScore(cFlowSlot* cell);
    void resetCombo();
    void setFeverState(int level, bool announce);
    int GetFeverState() const { return m_feverState; }
    bool IsFever() const { return m_feverState != 0; }

    // --- state, for the tests ---
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getLinkValue() const { return m_linkValue; }
    int getFeverGauge() const { return m_feverGauge; }
    int getFeverGoal() const { return m_feverGoal; }
    int getFeverStagesLeft() const { return m_feverStagesLeft; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartBonus() const { return m_startBonus; }
    int getGameState() const { return m_gameState; }
    int getPhraseState() const { return m_phraseState; }
    int getStageCount() const { return m_stageCount; }
    int getClearCount() const { return m_clearCount; }
    int getLinksSinceBubble() const { return m_linksSinceBubble; }
    int getBubbleItemStages() const { return m_bubbleItemStages; }
    float getHintTime() const { return m_hintTime; }
    const sFlowTouch& getTouch() const { return m_touch; }
    const std::vector<int>& getLinks(int type) const { return m_links[type]; }
    const sFlowNoteSet* getNoteSet() const { return m_noteSet; }
    cFlowNoteMaker& getNoteMaker() { return m_noteMaker; }
    cFlowBlockPool& getBlockPool() { return m_blockPool; }
    cFlowLineSet* getLineSet() const { return m_lineSet; }
    cFlowLineSet* getHintLineSet() const { return m_hintLineSet; }
    cBalanceTable::sBalanceData& getBalance() { return m_balance; }
    eng::Layer* getHolder(int i) const { return m_rootLayers[i]; }
    eng::Sprite* getTouchMark() const { return m_touchMark; }
    // Puts paths in place as a drag would have left them (tests of the restoring rule).
    void setLinksForTest(int type, const std::vector<int>& path) { m_links[type] = path; }

    const char* getClassName() const override { return "cFlowLayer"; }
    // Places the host's aims (see above).
    bool aimForHost();

private:
    void createSoundsLater(float dt);
    void readyforgameStep(float dt);
    int typeAt(int index) const;
    bool isFinished(int type) const;

    static float m_objScale;
    static int m_columnCount;

    int m_feverGauge = 0;
    int m_combo = 0;
    unsigned m_score = 0;
    int m_feverGoal = 0;
    int m_bubbleItemStages = 0;
    int m_feverState = 0;
    int m_shieldCount = 0;
    bool m_lastCountPlayed = false;
    int m_startBonus = 0;
    int m_linkValue = 0;
    cBalanceTable::sBalanceData m_balance;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    sCCBINode m_bg;
    int m_gameState = FLOW_STATE_READY;
    int m_phraseState = 0;
    cFlowNoteMaker m_noteMaker;
    int m_stageCount = 0;
    eng::Layer* m_rootLayers[2] = {nullptr, nullptr};
    cFlowSlot* m_slots[kCells] = {};
    cFlowSlot* m_outSlots[kCells] = {};
    cFlowLineSet* m_lineSet = nullptr;
    cFlowLineSet* m_hintLineSet = nullptr;
    int m_rootFlip = 0;
    int m_clearCount = 0;
    int m_linksSinceBubble = 0;
    int m_feverStagesLeft = 0;
    sFlowTouch m_touch;
    cScoreFont* m_scoreFonts[6] = {};
    int m_scoreFontIndex = 0;
    const sFlowNoteSet* m_noteSet = nullptr;
    int m_slotWidth = 120;
    int m_slotHeight = 120;
    eng::Sprite* m_touchMark = nullptr;
    cFlowEffect* m_clearEffect = nullptr;
    int m_linkSoundIndex = 0;
    unsigned m_soundIds[kSoundCount] = {};
    bool m_soundsMade = false;
    float m_hintTime = kHintDelay;
    cFlowBlockPool m_blockPool;
    std::vector<int> m_links[kTypes];
    std::vector<int> m_prevLinks[kTypes];
};

extern cFlowLayer* g_FlowLayer;
