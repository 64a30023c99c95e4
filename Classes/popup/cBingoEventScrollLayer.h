#pragma once
// The bingo board inside the bingo popup's scroll view: the board layout (read through the
// layout cache) with its tagged cells, played marks, line marks, reward marks, guide and period
// labels, painted from the account's bingo record when it enters.
#include "Classes/data/cAccount.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class ControlButton;
class Sprite;
} // namespace eng
class cBingoEventLayer;

class cBingoEventScrollLayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_bingo.ccbi";
    static constexpr int kTagCell = 100;        // 100 to 108
    static constexpr int kTagGameHolder = 1000;
    static constexpr int kTagGame = 1001;       // 1001 to 1009
    static constexpr int kTagPlayed = 200;      // 200 to 208
    static constexpr int kTagLine = 300;        // 300 to 307
    static constexpr int kTagReward = 400;      // 400 to 402
    static constexpr int kTagGuide = 500;
    static constexpr int kTagNotice = 501;
    static constexpr int kTagPeriod1 = 80003;
    static constexpr int kTagPeriod2 = 80004;
    static constexpr int kTextConfirm = 515;

    // --- the rules, free of nodes ---
    struct sMarks {
        bool played[9] = {};
        bool lines[8] = {};
        bool rewards[3] = {};
        bool guide = false;
    };
    // What the board shows for a record: the played cells, the done lines, one reward mark per
    // completed reward, and the guide while no cell is played.
    static sMarks marksOf(const cAccount::sBingoEvent& record);
    // The cell (0 to 8) of a button tag, or -1.
    static int cellOfTag(int tag);
    // The period line of the record's lock-in end, in the player's language.
    static std::string periodText(const cAccount::sBingoEvent& record);

    static cBingoEventScrollLayer* create();
    ~cBingoEventScrollLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setPopupLayer(cBingoEventLayer* popup) { m_popupLayer = popup; }
    void setContentPosition(const eng::Point& point);
    void setScrollAnimation();
    void setPeriod();
    void playTouchAnimation(float dt);
    void onClick(eng::Ref* sender, unsigned int event);
    void onClickOk();
    void onNotice(eng::Ref* sender, unsigned int event);

    bool isTouchReady() const { return m_isTouchReady; }
    int getGameType() const { return m_gameType; }
    eng::Node* getBoardNode() const { return m_boardNode; }
    eng::ControlButton* getCellButton(int cell) const { return cell >= 0 && cell < 9 ? m_cellButtons[cell] : nullptr; }
    eng::ControlButton* getNoticeButton() const { return m_noticeButton; }

    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBingoEventScrollLayer"; }

private:
    void tagging();
    void dropManager();

    eng::ControlButton* m_cellButtons[9] = {};
    eng::Sprite* m_gameSprites[9] = {};
    eng::Sprite* m_playedSprites[9] = {};
    eng::Node* m_lineNodes[8] = {};
    eng::Sprite* m_rewardSprites[3] = {};
    eng::Node* m_guideNode = nullptr;
    eng::ControlButton* m_noticeButton = nullptr;
    cBingoEventLayer* m_popupLayer = nullptr;
    eng::Node* m_boardNode = nullptr;                             // a child; the tagged nodes are in it
    eng::CCBAnimationManager* m_boardAnimationManager = nullptr;   // retained
    bool m_isTouchReady = false;
    int m_gameType = 0;
};
