#pragma once
// The play layer of the care scene: the room with its day and night looks, the cat with the
// pet beside it, the act object, the balloons and the hint bubble. It turns touches into the
// cat's reactions and into acts, sends the care requests and applies their replies, and runs
// the once-a-second clock of tips, voice, night, sleep and wishes. The UI layer above it owns
// the touch handling and the buttons and forwards them here.
#include "Classes/careSystem/cCareData.h"
#include "Classes/careSystem/sCAREDATA.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

namespace eng {
class Touch;
}
namespace Json {
class Value;
}
class cCARE;
class CAREHint;
class CAREObject;
class CAREPlayer;
class CAREUILayer;

struct sCATNAME {
    int code = 0;
    std::string name;
};

struct sTALKDATA {
    int before = 6;
    int now = 6;
    int act = 6;
    std::vector<std::string> texts;
};

// A balloon over the room: what it shows and its evaluation state (0 to be evaluated, 1 shown,
// 2 nothing shown). The record drives its balloon node when it has one (the wish balloon or a
// talk balloon, children of the play layer).
class CAREWish;
class CARETalk;
struct sCareBalloon {
    int state = 0;
    int wish = 6;
    std::string text;
    bool shown = false;
    CAREWish* wishView = nullptr;   // not owned
    CARETalk* talkView = nullptr;   // not owned
    void appearWish(int w);
    void appearText(const std::string& t);
    void disappear();
};

class CARELayer : public eng::Layer {
public:
    static const int kPetTag = 11001;
    static const int kEffects = 20;

    static CARELayer* create();
    CARELayer();
    ~CARELayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setUILayer(CAREUILayer* layer) { m_ui = layer; }
    CAREUILayer* getUILayer() const { return m_ui; }
    void saveInitialData(const sCAREDATA& data);
    void setInitialData();
    void playBGM();

    // --- from the UI layer ---
    void touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);
    bool onAct(int group);
    void activeAction(int group, int act);
    void onActForced();
    void cancelAct();
    void onBonusCheck();
    void onBonus();
    void onCancelBonus();
    void onGameSelect();
    void refreshUI(bool initial);
    void refreshPlayer();
    void resetWish();
    void onChangePopup();
    void setPlayerSleep();
    void playSFX(int index, int extra);
    void playVoice();
    std::string getPlayerName() const;

    // --- from the cat ---
    void showComboSuccessPopup(int combo);
    void showComboSuccessEffect(int rewardKind);
    void hideComboSuccessEffect();
    void setPetVisible(bool visible);
    void onRefreshPet(eng::Ref* obj);

    // --- requests and replies ---
    void completeAct();
    void onActN(eng::Node* node, void* data);
    void onBonusN(eng::Node* node, void* data);
    void onCancelBonusN(eng::Node* node, void* data);
    void onCharacterChanged(eng::Ref* obj);
    void onChangeCharacter();
    void onChangeCharacterN(eng::Node* node, void* data);

    // --- the clock and talk ---
    void loadScript_system();
    // The same from file contents (the loader and the tests).
    void readScriptSystem(const char* data, size_t size);
    void resetSystem();
    void updateTime(float dt);
    void processWish(unsigned now);
    void processNight(unsigned now);
    int checkCurrentWish();
    static int getWishIndexFromName(const std::string& name);
    static int getActIndexFromName(const std::string& name);
    // The refusal reason of a refused act: 0..3, or -1 when it only cools down.
    int getUnAbleActString(int group) const;

    // --- hit areas (points in the layer, which fills the screen) ---
    bool isInPlayer(const eng::Point& p) const;
    bool isInHead(const eng::Point& p) const;
    bool isInBody(const eng::Point& p) const;
    bool isInLeft(const eng::Point& p) const;
    bool isInRight(const eng::Point& p) const;
    bool isInAbove(const eng::Point& p) const;
    void PlayerReaction(const eng::Point& p);
    void ControlObject(eng::Point p, int phase);   // 0 began, 1 moved, 2 ended

    bool isNight() const { return m_night; }
    bool canAct(int group) const;

    // --- state, for the UI layer and the tests ---
    int getActMode() const { return m_actMode; }
    int getActGroup() const { return m_actGroup; }
    int getLastActResult() const { return m_lastActResult; }
    int getCurrentWish() const { return m_currentWish; }
    int getPreviousWish() const { return m_previousWish; }
    int getDetectedCombo() const { return m_detectedCombo; }
    float getReactionTime() const { return m_reactionTime; }
    float getVoiceTime() const { return m_voiceTime; }
    float getTipTime() const { return m_tipTime; }
    float getRubDistance() const { return m_rubDistance; }
    bool isPaid() const { return m_paid; }
    uint32_t getBonusValue() const { return m_bonusValue; }
    uint32_t getBonusTime() const { return m_bonusTime; }
    uint32_t getLastActTime() const { return m_lastActTime; }
    uint32_t getLastTouchTime() const { return m_lastTouchTime; }
    void setLastTouchTime(uint32_t t) { m_lastTouchTime = t; }
    CAREPlayer* getPlayer() const { return m_player; }
    CAREObject* getObject() const { return m_object; }
    CAREHint* getHint() const { return m_hint; }
    const sCareBalloon& getWishBalloon() const { return m_wish; }
    const sCareBalloon& getTalkBalloon() const { return m_talk; }
    const sCareBalloon& getCatTalkBalloon() const { return m_catTalk; }
    const std::vector<std::string>& getTips() const { return m_tips; }
    const std::vector<std::string>& getUnableLines() const { return m_unableLines; }
    const std::vector<sTALKDATA>& getTalkTable() const { return m_talkTable; }
    const std::vector<sCATNAME>& getCatNames() const { return m_catNames; }
    int getTipPosition() const { return m_tipPos; }
    const sCCBINode& getRoom() const { return m_room; }
    const char* getClassName() const override { return "CARELayer"; }

private:
    void createBase();
    // The layer's care state as a record (the UI layer's leaves the last act time 0).
    sCAREDATA careRecord(bool withLastAct) const;
    void createSound();
    void setActMode(int group, int act);
    void hideBalloons();
    // The common failure path of the replies: true when the reply failed (handled).
    bool replyFailed(int result, const std::string& error);
    void ActResult_Succ(int combo);
    void ActResult_Succ();
    void ActResult_Fail();
    void readNextActs(const Json::Value& reply);
    std::string talkLine();
    float catScale() const;

    uint32_t m_bonusValue = 0;
    uint32_t m_bonusTime = 0;
    uint32_t m_lastActTime = 0;
    uint32_t m_lastTouchTime = 0;
    cCARE& m_care;
    CAREPlayer* m_player = nullptr;
    CAREObject* m_object = nullptr;
    sCareBalloon m_wish;
    sCareBalloon m_talk;
    CAREHint* m_hint = nullptr;
    sCareBalloon m_catTalk;
    eng::Node* m_petHolder = nullptr;   // one extra reference, released on exit
    sCCBINode m_room;
    sCCBINode m_coinEffect;
    sCCBINode m_rubyEffect;
    int m_actMode = 0;
    unsigned m_effectHandle = 0;
    int m_lastActResult = 6;
    int m_currentWish = 6;
    int m_previousWish = 6;
    int m_detectedCombo = 0;
    eng::Point m_dragPoint;
    float m_rubDistance = 0;
    float m_reactionTime = 0;
    int m_character = 0;
    bool m_paid = false;
    bool m_night = false;
    float m_wishDelay = 0;
    bool m_rubSoundReady = false;
    float m_rubSoundTime = 0;
    float m_tipTime = 0;
    float m_voiceTime = 0;
    int m_tipPos = 0;
    std::vector<std::string> m_tips;
    std::vector<std::string> m_fullLines;
    std::vector<std::string> m_exceptLines;
    std::vector<std::string> m_unableLines;
    std::vector<sTALKDATA> m_talkTable;
    std::vector<sCATNAME> m_catNames;
    int m_actGroup = 0;
    int m_act = 0;
    CAREUILayer* m_ui = nullptr;   // not owned; cleared when the UI layer goes (a reply may come after)
};
