#pragma once
// The roulette wheel, opened in the lobby after the hidden bonus game. The player plays for the
// bonus coin: the first spin is free, the next two cost the rubies the last spin reply named;
// the server picks each result and the wheel multiplies the coins by it. OK takes the coins,
// after the invitation (cRouletteGachaInductionPopup) has offered one more spin. Every spin's
// reply settles the balances, so only a take without spinning sends a request of its own.
//
// Input is off from a press until the spin's stop animation (or the reply of a take) is over;
// a failed reply takes the spin back and leaves the wheel usable through OK.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <cstdint>
#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
} // namespace eng

class cRouletteGachaPopupLayer : public cPopupLayer,
                                 public eng::CCBMemberVariableAssigner,
                                 public eng::CCBSelectorResolver,
                                 public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/roulette.ccbi";
    static constexpr const char* kEffectLayout1 = "lb_ccb/roulette_eff.ccbi";    // the top segment won
    static constexpr const char* kEffectLayout2 = "lb_ccb/roulette_eff2.ccbi";   // any other segment
    static constexpr int kTextNoRubies = 34;
    static constexpr int kTextReceived = 658;
    static constexpr float kRequestDelay = 1.0f;    // the invitation's choice acts this much later
    static constexpr float kCountUpTime = 1.0f;
    static constexpr float kTick = 0.1f;

    static cRouletteGachaPopupLayer* create();
    // A new wheel: the spin count starts again, the file is read with owner as its owner and
    // the labels filled. Returned unattached (the lobby queues it); nullptr without the layout.
    static cRouletteGachaPopupLayer* show(eng::Ref* owner);

    cRouletteGachaPopupLayer() = default;
    ~cRouletteGachaPopupLayer() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);

    // The segment labels from the row of the spin about to be made.
    void SetScaleNumber();
    // initial: the labels before a spin; else the spin's result, which becomes the bonus coin.
    void SetCoinNumber(bool initial);
    void PlaySpin();
    void PlayOk();
    // The invitation's choices: PlaySpin / PlayOk after kRequestDelay.
    void RequestSpin();
    void RequestOk();
    void onMilkShopOpen();

    void onSpinN(eng::Node* node, void* data);
    void onOkN(eng::Node* node, void* data);
    void updateTime(float dt);

    void onSpin(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRouletteGachaPopupLayer"; }

    // What tests and the host look at.
    bool isBusy() const { return m_busy; }
    bool isInductionShown() const { return m_inductionShown; }
    int getSelectedSegment() const { return m_selected; }
    int getShownCoins() const { return m_shownCoins; }
    eng::Node* getEffect(int i) const { return i == 1 ? m_effect1 : i == 2 ? m_effect2 : nullptr; }

private:
    // The character's level while the first spin is still to end, else 0.
    int characterBonus() const;
    // The coins a request names: the bonus coin plus the character bonus.
    int requestCoin() const;
    void sendRoulette(int type, int coin, eng::SEL_CallFuncND reply);
    // A failed reply: the session node or a toast; the wheel idle again.
    void replyFailed(int result, const std::string& error);
    void spinStopped();
    // Today's reward is taken: the wheel closes and the reward notice shows the coins.
    void finish();
    eng::Node* boxParent() const;
    void loadEffect(const char* file, eng::Node*& node, eng::CCBAnimationManager*& manager);
    void setEffectsVisible(bool first, bool second);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::Node* mSpinFree = nullptr;                            // every bound node retained
    eng::Node* mSpinRuby = nullptr;
    eng::LabelBMFont* mGetBonusCoin = nullptr;
    eng::LabelBMFont* mSelectedScale = nullptr;
    eng::LabelBMFont* mCoinResult = nullptr;
    eng::LabelBMFont* mRubyCount = nullptr;
    eng::LabelTTF* mCharacterBonus = nullptr;
    eng::LabelTTF* mCharacterBonusShadow = nullptr;
    eng::Sprite* mInitScale = nullptr;
    eng::LabelBMFont* mScale[8] = {};

    int m_serverScale = 0;
    int m_selected = 0;
    int m_shownCoins = 0;
    Json::Value m_spinReply;   // the spin's reply, whose "userCoin" shows once the wheel stops
    bool m_firstSpin = true;
    bool m_inductionShown = false;
    bool m_busy = false;
    // A choice of the invitation, acted on kRequestDelay after it was made.
    struct sDelayed {
        bool pending = false;
        float timer = 0;
        void start() {
            pending = true;
            timer = 0;
        }
        // True once, in the tick that ends the delay.
        bool tick(float dt) {
            if (!pending || (timer += dt) < kRequestDelay) return false;
            pending = false;
            timer = 0;
            return true;
        }
    };

    bool m_countUp = false;
    bool m_finished = false;
    float m_countUpTimer = 0;
    sDelayed m_spinRequest;
    sDelayed m_okRequest;
    eng::Node* m_effect1 = nullptr;                        // retained
    eng::Node* m_effect2 = nullptr;
    eng::CCBAnimationManager* m_effectManager1 = nullptr;   // retained
    eng::CCBAnimationManager* m_effectManager2 = nullptr;
};

class cRouletteGachaPopupLayerLoader : public eng::CustomLayerLoader<cRouletteGachaPopupLayer> {
public:
    static cRouletteGachaPopupLayerLoader* loader();
};
