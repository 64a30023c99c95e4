/*
 * Builds the round's result popup, fills it from the server reply, then counts the score and
 * experience up on screen. show() takes a popup built ahead, or builds one, and hands the reply to
 * setResult, which sets labels and buttons and leaves the remaining amounts and step sizes in
 * members. The scheduled updateScore works those off until the final values stand. Touches are
 * held back during the opening and exit sequences; completedAnimationSequenceNamed gives them back
 * and, after an exit, closes the popup.
 */
#include "Classes/GameUI/cGameResultLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cBoastLayer.h"
#include "Classes/popup/cChallenge.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace acctjson;

namespace {
const char* const kSource = "Classes/GameUI/cGameResultLayer";
const int kCountSound = 11;    // lobby effect "E_EXP"
const int kResultSound = 4;    // lobby effect "B_GAME_RESULT"

void setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
void setNumber(eng::LabelBMFont* label, unsigned value) {
    if (label) label->setString(cStringUtil::getStringFromUInt(value));
}
void setPercentText(eng::LabelBMFont* label, int percent) {
    if (label) label->setString(cLocaleFormat::percent(percent));
}
// a - b for the reply's unsigned numbers, 0 when b is larger: a reply whose parts exceed its
// total shows no bonus rather than a wrapped number.
unsigned floorSub(uint64_t a, uint64_t b) { return a > b ? static_cast<unsigned>(a - b) : 0u; }
// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampInt(int64_t v) {
    return static_cast<int>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}
} // namespace

cGameResultLayerLoader* cGameResultLayerLoader::loader() {
    auto* l = new cGameResultLayerLoader();
    l->autorelease();
    return l;
}

cGameResultLayer* cGameResultLayer::create() {
    auto* p = new cGameResultLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGameResultLayer::~cGameResultLayer() {
    dropAnimationManager(m_animationManager, this);
    // Holds each node that binding assigns, plus the three made here: the character and the two
    // bars. A new retained member must be added, or its reference is never given back.
    eng::Node** nodes[] = {
        reinterpret_cast<eng::Node**>(&mScore), reinterpret_cast<eng::Node**>(&mBaseScore),
        reinterpret_cast<eng::Node**>(&mCharacterScore), &mPercentagePlusScoreNode,
        reinterpret_cast<eng::Node**>(&mPercentagePlusScore), reinterpret_cast<eng::Node**>(&mPetScore),
        reinterpret_cast<eng::Node**>(&mCombo), reinterpret_cast<eng::Node**>(&mCoin),
        reinterpret_cast<eng::Node**>(&mBestScore), reinterpret_cast<eng::Node**>(&mBestStamp),
        reinterpret_cast<eng::Node**>(&mRankedStamp), reinterpret_cast<eng::Node**>(&scorebonus),
        reinterpret_cast<eng::Node**>(&expbonus), reinterpret_cast<eng::Node**>(&coinbonus),
        reinterpret_cast<eng::Node**>(&petscorebonus), &mCharacterNode,
        reinterpret_cast<eng::Node**>(&mCharacterName), reinterpret_cast<eng::Node**>(&mCharacterNameShadow),
        reinterpret_cast<eng::Node**>(&mCharacterDesc), reinterpret_cast<eng::Node**>(&mCharacterLevel), &mMaxLevel,
        reinterpret_cast<eng::Node**>(&mLevelUp), &mExpBarNode,
        reinterpret_cast<eng::Node**>(&mCharacterLevelPercent), &mCharacterLevelMax, &mPetNode, &mPetNode2,
        reinterpret_cast<eng::Node**>(&mPetName), reinterpret_cast<eng::Node**>(&mPetNameShadow),
        reinterpret_cast<eng::Node**>(&mPetDesc), reinterpret_cast<eng::Node**>(&mPetGrade),
        reinterpret_cast<eng::Node**>(&mPetGrade2), reinterpret_cast<eng::Node**>(&mPetLevel), &mMaxLevel_Pet,
        reinterpret_cast<eng::Node**>(&mLevelUp_Pet), &mExpBarNode_Pet,
        reinterpret_cast<eng::Node**>(&mPetLevelPercent), reinterpret_cast<eng::Node**>(&mPetScoreUp),
        reinterpret_cast<eng::Node**>(&mPetCoinUp), reinterpret_cast<eng::Node**>(&mPetUpPercent),
        reinterpret_cast<eng::Node**>(&mProfile), &mOk, &mReplay, &mBoast, &mChampion,
        &m_characterNode, reinterpret_cast<eng::Node**>(&m_characterBar), reinterpret_cast<eng::Node**>(&m_petBar)};
    for (eng::Node** slot : nodes) eng::safeRelease(*slot);
}

// Reads the layout only and nothing of the reply, so it can run before the result is known. The
// mode is recorded because the two layouts are different files and show() must know which one this
// is.
cGameResultLayer* cGameResultLayer::build(eng::Node* owner, int challengeMode) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cGameResultLayer*>(readLayout(challengeMode != 0 ? kChallengeLayout : kLayout, owner,
                                                             "cGameResultLayer", cGameResultLayerLoader::loader(),
                                                             &manager));
    if (!popup) return nullptr;
    if (manager) manager->setDelegate(popup);
    popup->setAnimationManager(manager);
    popup->m_layoutMode = challengeMode != 0 ? 1 : 0;
    return popup;
}

cGameResultLayer* cGameResultLayer::show(eng::Node* owner, const Json::Value& reply, int challengeMode, int gameType,
                                         cGameResultLayer* built) {
    const int mode = challengeMode != 0 ? 1 : 0;
    // A popup built ahead is used once and only for the layout it was built from. In other cases a
    // fresh one is built and the one passed in is left as it was.
    cGameResultLayer* popup =
        (built && !built->m_filled && built->m_layoutMode == mode) ? built : build(owner, challengeMode);
    if (!popup) return nullptr;
    popup->m_filled = true;
    popup->setGameType(gameType);
    popup->setResult(reply, challengeMode != 0);
    if (challengeMode != 0) popup->SetDownloadImg(gameType);
    return popup;
}

void cGameResultLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// Returns the bar with an extra reference that the caller's member owns and the destructor
// releases. The holder must not be null.
eng::ProgressTimer* cGameResultLayer::makeBar(eng::Node* holder, float percent) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("res_level03.png");
    // A missing frame gives an empty sprite, so the bar object still exists for the later
    // percentage updates.
    if (!sprite) sprite = eng::Sprite::create();
    eng::ProgressTimer* bar = sprite ? eng::ProgressTimer::create(sprite) : nullptr;
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    // Midpoint x 0 with a change rate of (1, 0) makes the bar grow from its left edge, in width
    // only.
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(percent);
    bar->setPosition(eng::Point(0, 0));
    holder->addChild(bar);
    bar->retain();
    return bar;
}

void cGameResultLayer::setResult(const Json::Value& reply, bool challenge) {
    // Remembered before any shift, since the challenge branch below places the button relative to
    // this x.
    if (mOk) m_okX = static_cast<int>(mOk->getPosition().x);

    // The pet's bonus and the opening sequence.
    const cPetData::sData* petRecord = g_petdata.getData(g_Account.getCurrentPetId());
    // Besides the opening, this flag picks the exit sequence in onOk and the delay before counting
    // starts.
    m_bonusPet = petRecord && (petRecord->scoreBonus != 0 || petRecord->coinBonus != 0);
    if (m_bonusPet) {
        runSequence(m_animationManager, "Default Timeline_pet");
        if (g_Setting.IsEffect())
            eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath("E_PET_2_STAR").c_str());
        // Only one bonus is displayed: a pet with a score bonus of 10 and a coin bonus of 5 shows
        // 10 percent and the score marker.
        const bool score = petRecord->scoreBonus != 0;
        setPercentText(mPetUpPercent, score ? petRecord->scoreBonus : petRecord->coinBonus);
        setShown(mPetScoreUp, score);
        setShown(mPetCoinUp, !score);
    } else {
        runSequence(m_animationManager, "Default Timeline");
    }

    cAccount::sCharacter* character = g_Account.getCharacter();

    // Score and its parts.
    m_finalScore = U(reply, "game_score");
    const unsigned levelBonus = U(reply, "game_levelscorebonus");
    const unsigned petBonus = U(reply, "petBonusScore");
    const unsigned percentBonus = U(reply, "percentagePlusScore");
    // The label starts without the bonuses and updateScore counts them in. A score of 12000 with
    // bonuses of 1000, 500 and 300 starts at 10200 and leaves 1800 to count. The sum is taken in
    // 64 bits so that it cannot wrap before the subtraction.
    m_shownScore = floorSub(m_finalScore, uint64_t(levelBonus) + petBonus + percentBonus);
    setNumber(mScore, m_shownScore);
    setNumber(mBaseScore, m_shownScore);
    // The level and percentage bonuses share one label and one marker; the pet's bonus has its
    // own.
    const uint64_t characterBonus = uint64_t(levelBonus) + percentBonus;
    setNumber(mCharacterScore, static_cast<unsigned>(std::min<uint64_t>(characterBonus, UINT32_MAX)));
    setPercentText(mPercentagePlusScore, clampInt(U(reply, "percentageInt")));
    setNumber(mPetScore, petBonus);
    if (g_GameUILayer) setNumber(mCombo, static_cast<unsigned>(std::max(0, g_GameUILayer->getMaxCombo())));

    // Bonus markers and coins.
    bool coinFlag = false, expFlag = false;
    uint64_t special = 0;
    if (const Json::Value* bonus = array(reply, "bonus")) {
        for (const Json::Value& entry : *bonus) {
            const std::string name = S(entry, "name");
            // Coins of these three entries are summed to be taken out of the coin label, and they
            // do not light the coin or experience markers. Other entries only light the markers,
            // because their amounts are already part of the reply's total.
            if (name == "winner" || name == "rush-bonus" || name == "4minute") {
                special += U(entry, "addcoin");
            } else {
                coinFlag = coinFlag || U(entry, "addcoin") != 0;
                expFlag = expFlag || U(entry, "addexp") != 0;
            }
        }
    }
    setShown(scorebonus, characterBonus != 0);
    setShown(expbonus, expFlag);
    setShown(coinbonus, coinFlag);
    setShown(petscorebonus, petBonus != 0);
    setShown(mPercentagePlusScoreNode, percentBonus != 0);
    const unsigned addcoin = U(reply, "addcoin");
    // With 150 coins of which 50 are special, 100 is shown. When the special part equals or
    // exceeds the total, the full total is shown instead.
    setNumber(mCoin, addcoin > special ? floorSub(addcoin, special) : addcoin);

    // Best score and the buttons.
    if (B(reply, "game_ismaxscore")) {
        // A new best score swaps replay for boast, in a challenge as well. The ranked stamp is
        // added only for rank 6 or better.
        setShown(mBestStamp, true);
        setShown(mReplay, false);
        setShown(mBoast, true);
        setShown(mRankedStamp, g_Account.getScoreRank(cMainmenuLayer::getGameType()) <= 6);
    } else {
        setShown(mBestStamp, false);
        setShown(mRankedStamp, false);
        if (challenge) {
            // A lost challenge best leaves neither replay nor boast, so the OK button moves from
            // its remembered place.
            if (mOk) mOk->setPosition(eng::Point(static_cast<float>(m_okX + kOkShift), mOk->getPosition().y));
            setShown(mReplay, false);
            setShown(mBoast, false);
        } else {
            setShown(mReplay, true);
            setShown(mBoast, false);
        }
    }
    setNumber(mBestScore, U(reply, "game_maxscore_ever"));

    // Experience targets.
    // Past the cap the cap; 0, a negative or a wrong type: no level-up.
    unsigned newLevel = static_cast<unsigned>(cAccount::sCharacter::readLevel(reply, "newlevel", 0));
    const bool trial = g_freeData.getIsExperienceUsing();
    int petNewLevel = 0;
    if (const Json::Value* pet = object(reply, "pet")) {
        petNewLevel = I(*pet, "newlevel");
        uint32_t target = 0;
        // The pet's bar needs a target in the reply, a bound holder and an owned current pet;
        // without one of them no step is set here.
        if (getU(*pet, "exp", target) && mPetNode) {
            if (const cAccount::sPet* owned = g_Account.getPet(g_Account.getCurrentPetSerial())) {
                m_petExpShown = static_cast<unsigned>(std::max(0, owned->exp));
                m_petExpTarget = target;
                // Going from 100 to 500 leaves 400, so each advance adds 20. A gain of 19 or less
                // is made in one advance, and a target at or below the current value gives no
                // movement.
                m_petExpStep = target > m_petExpShown ? target - m_petExpShown : 0;
                if (m_petExpStep > 19) m_petExpStep /= 20;
            }
        }
    }
    setShown(mLevelUp, false);
    // A character on trial gains nothing: both targets are 0, and newLevel is cleared so that it
    // neither shows a level-up nor hides replay further down.
    if (trial) {
        m_level = g_freeData.getExperienceCodeLevel();
        m_targetPercent = 0;
        m_afterPercent = 0;
        newLevel = 0;
        m_levelUp = false;
    } else if (newLevel != 0) {
        // The bar first runs to 100 and then from 0 to the percentage within the new level.
        // m_level starts one below the new level, because updateCharacterBar shows m_level + 1
        // when the bar fills.
        m_targetPercent = 100;
        m_levelUp = true;
        m_level = static_cast<int>(newLevel) - 1;
        m_afterPercent = cAccount::sCharacter::getPercent(U(reply, "exp"));
        setShown(mLevelUp, true);
    } else {
        m_targetPercent = cAccount::sCharacter::getPercent(U(reply, "exp"));
        m_levelUp = false;
        m_level = character ? static_cast<int>(character->level) : 1;
        m_afterPercent = 0;
    }
    // Has to come after the best score block, which may just have shown the replay button.
    if (newLevel != 0 || petNewLevel > 0 || (cEveryRanking::IsService() && g_everyrank.getRankupPopup()))
        setShown(mReplay, false);
    m_curPercent = trial ? 0 : (character ? character->getPercent() : 0);
    // The whole distance in percent, across a level-up if there is one. From 70 with a level-up to
    // 25 percent it is 100 + 25 - 70 = 55, and the step is 55 / 20 = 2. The step is at least 1 so
    // that a short distance still ends.
    m_remainPercent = m_targetPercent + m_afterPercent - m_curPercent;
    m_percentStep = std::max(1, m_remainPercent / 20);

    // The character's name, text and level.
    const uint32_t code = g_Account.getCurrentCharacter(false);
    const cItemData::sItem* item = g_itemdata.get(code);
    if (item) {
        if (mCharacterName) mCharacterName->setString(item->name);
        if (mCharacterNameShadow) mCharacterNameShadow->setString(item->name);
        // The hidden line belongs to the pair: it shows once the partner is owned too.
        const uint32_t partner = trial ? code : item->partner;
        if (mCharacterDesc)
            mCharacterDesc->setString(g_Account.getCharacter(partner) ? item->text + "\n" + item->hiddenText : item->text);
    } else {
        setShown(mCharacterName, false);
        setShown(mCharacterNameShadow, false);
        setShown(mCharacterDesc, false);
    }
    // A trial still shows its level and bar when the item table has no record of the code.
    if (item || trial) {
        setLevel(m_level);
        if (mExpBarNode && !m_characterBar) m_characterBar = makeBar(mExpBarNode, static_cast<float>(m_curPercent));
        setPercentText(mCharacterLevelPercent, m_curPercent);
    }

    // The pet.
    if (cPetData::IsService() && mPetNode) {
        const uint32_t serial = g_Account.getCurrentPetSerial();
        g_petdata.setUIData(serial, mPetName, mPetLevel, mPetGrade, mPetNode, mPetDesc, nullptr, true, mPetNameShadow);
        if (mPetNode2) g_petdata.setUIData(serial, nullptr, nullptr, mPetGrade2, mPetNode2, nullptr, nullptr, false, nullptr);
        if (mExpBarNode_Pet) {
            // Also sets m_petLevel from the experience before the round, the level that
            // updatePetBar compares with to notice a level-up.
            const int percent = cPetData::getLevelAndPercent(m_petExpShown, m_petLevel);
            if (!m_petBar) m_petBar = makeBar(mExpBarNode_Pet, static_cast<float>(percent));
            setPercentText(mPetLevelPercent, percent);
        }
        setShown(mLevelUp_Pet, false);
        setShown(mMaxLevel_Pet, false);
    }

    // A daily pick follows: its own popups take the player on.
    if (const Json::Value* pick = object(reply, "every-pick")) {
        // Runs after the other button rules so that it overrides them. The shift is taken from the
        // button's current place, so after the challenge shift it brings the button back to where
        // it started.
        if (B(*pick, "pick-possible")) {
            setShown(mReplay, false);
            setShown(mBoast, false);
            if (mOk) mOk->setPosition(eng::Point(mOk->getPosition().x - kOkShift, mOk->getPosition().y));
        }
    }

    // What updateScore still has to add. 1800 gives a step of 45 and takes 40 calls; anything
    // below 80 goes up by 1 a call.
    m_remainBonus = clampInt(int64_t(m_finalScore) - int64_t(m_shownScore));
    m_bonusStep = std::max(1, m_remainBonus / 40);
    setShown(mCharacterLevelMax, false);
    // An interval of 0 means one call per frame. The schedule has no end of its own, and onExit
    // removes it.
    schedule(schedule_selector(cGameResultLayer::updateScore), 0, eng::Node::kRepeatForever,
             m_bonusPet ? kCountDelayPet : kCountDelay);
}

// Only changes what is displayed; m_level is left alone, and updateCharacterBar relies on that. At
// the cap the number gives way to the marker, but only when the layout has a marker; without one
// the number is shown there too.
void cGameResultLayer::setLevel(int level) {
    if (mMaxLevel && level == cAccount::sCharacter::getMaxLevel()) {
        setShown(mCharacterLevel, false);
        setShown(mMaxLevel, true);
        return;
    }
    if (mCharacterLevel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", level);
        mCharacterLevel->setString(text);
        mCharacterLevel->setVisible(true);
    }
    setShown(mMaxLevel, false);
}

void cGameResultLayer::updateScore(float) {
    if (m_remainBonus > 0) {
        // The counting sound starts once, and not at all when there is no bonus to count.
        if (!m_countSound) {
            m_countSound = true;
            g_SoundLobby.playLobbyEffectSound(kCountSound);
        }
        m_shownScore += static_cast<unsigned>(m_bonusStep);
        m_remainBonus -= m_bonusStep;
        setNumber(mScore, m_shownScore);
    } else if (m_shownScore != m_finalScore) {
        // The last step can go past the total: 1830 in steps of 45 takes 41 calls and ends 15 too
        // high. This frame puts the exact score back.
        m_shownScore = m_finalScore;
        setNumber(mScore, m_shownScore);
    }
    // Both bars run alongside the score and keep their own pace, so they may finish before or
    // after it.
    updatePetBar();
    updateCharacterBar();
}

void cGameResultLayer::updatePetBar() {
    bool advance = false;
    // The pace grows by 0.2 a frame and must pass 1.0, so the bar advances about every sixth
    // frame.
    if (m_petPace > 1.0f) {
        m_petPace = 0;
        advance = true;
    }
    m_petPace += 0.2f;
    // The pace is updated before this test, so it keeps running even when there is nothing to
    // advance.
    if (!advance || m_petExpStep == 0 || !m_petBar || !mPetLevelPercent) return;
    m_petExpShown += m_petExpStep;
    // Division rounds the step down, so the last one may overshoot; the value is held at the
    // target and the zero step ends the movement.
    if (m_petExpShown >= m_petExpTarget) {
        m_petExpShown = m_petExpTarget;
        m_petExpStep = 0;
    }
    int level = 0;
    const int percent = cPetData::getLevelAndPercent(m_petExpShown, level);
    // Compared with the level of the previous advance, so the marker appears in the advance that
    // crosses the boundary. It is not hidden again.
    if (level > m_petLevel) {
        if (mPetLevel) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", level);
            mPetLevel->setString(text);
        }
        setShown(mLevelUp_Pet, true);
    }
    m_petLevel = level;
    if (level < cPetData::getMaxLevel()) {
        m_petBar->setPercentage(static_cast<float>(percent));
        setPercentText(mPetLevelPercent, percent);
    } else {
        // At the cap the count stops even if experience is left over, and the marker and a full
        // bar replace the numbers.
        m_petExpStep = 0;
        setShown(mPetLevel, false);
        setShown(mPetLevelPercent, false);
        setShown(mMaxLevel_Pet, true);
        m_petBar->setPercentage(100);
    }
}

// Works in two phases. While m_remainPercent is at least 1 the percentage climbs in steps; after
// that each call writes the settled end state, which makes repeated calls harmless to the display.
void cGameResultLayer::updateCharacterBar() {
    const int maxLevel = cAccount::sCharacter::getMaxLevel();
    if (m_remainPercent >= 1) {
        if (m_characterPace > 1.0f) {
            m_curPercent += m_percentStep;
            // A value of 100 or more is never written as text, because the bar wraps to 0 just
            // below.
            if (m_curPercent < 100) setPercentText(mCharacterLevelPercent, m_curPercent);
            if (m_curPercent >= 100) {
                // The wrap drops the part above 100, so that part is added back to the distance.
                // At 99 with a step of 2 the value reaches 101, and the 1 returns to the
                // remainder, which then ends at the new level's percentage.
                m_remainPercent += m_curPercent - 100;
                m_curPercent = 0;
                setShown(mLevelUp, true);
                setLevel(m_level + 1);
                // m_level is still the old level, so one below the cap means the new level is the
                // cap. The bar is pinned at 100, and the step must become 0 as well, or the
                // subtraction below would take the remainder under 0.
                if (m_levelUp && m_level == maxLevel - 1) {
                    m_curPercent = 100;
                    m_percentStep = 0;
                    m_remainPercent = 0;
                }
            }
            m_remainPercent -= m_percentStep;
            m_characterPace = 0;
        }
        // Adding the pace, which lies between 0 and about 1.2, moves the bar a little in the
        // frames between two steps.
        if (m_characterBar) m_characterBar->setPercentage(static_cast<float>(m_curPercent) + m_characterPace);
        m_characterPace += 0.2f;
        return;
    }
    // The second test covers a level-up that reaches the cap, since m_level was never raised.
    if (m_level == maxLevel || (m_levelUp && m_level == maxLevel - 1)) {
        setShown(mCharacterLevelPercent, false);
        setShown(mCharacterLevelMax, true);
        if (m_characterBar) m_characterBar->setPercentage(100);
    } else {
        // The exact percentage replaces what the steps left. The run from 70 to 25 percent ends
        // its steps at 26, and 25 is written here.
        const int percent = m_afterPercent != 0 ? m_afterPercent : m_targetPercent;
        if (mCharacterLevelPercent) {
            setPercentText(mCharacterLevelPercent, percent);
            mCharacterLevelPercent->setVisible(true);
        }
        if (m_characterBar) m_characterBar->setPercentage(static_cast<float>(percent));
    }
}

// --- the rival's picture ---

void cGameResultLayer::SetDownloadImg(int gameType) {
    const sChallenger* record = g_Challenge.getChallengeInfo(gameType);
    // Found by id: two friends may share a nickname.
    for (const sAppFriend* f : g_Kakao.getAppFriends()) {
        // An empty id is refused, so a challenge without a recorded friend cannot match a friend
        // whose id is empty too.
        if (f && record && !record->friendId.empty() && f->userId == record->friendId) {
            m_rivalUrl = f->profileImageUrl;
            m_rivalFile = f->imageFile;
            break;
        }
    }
    // With no match, or a friend without a picture, the scene's own picture stays.
    if (m_rivalUrl.empty()) return;
    cProfileImageStore::request(m_rivalUrl, m_rivalFile, this,
                                httpresponse_selector(cGameResultLayer::onHttpRequestCompleted));
}

void cGameResultLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    eng::Texture2D* texture = cProfileImageStore::storeReply(response);
    if (!texture || !mProfile) return;
    // The scale is read before the texture changes and handed to updateProfileScale afterwards,
    // together with the sprite that now has the new picture's size.
    const float scale = mProfile->getScale();
    mProfile->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    // The sprite must cover the whole new texture, whose size can differ from that of the picture
    // it replaces.
    mProfile->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    updateProfileScale(mProfile, scale);
}

// --- buttons ---

void cGameResultLayer::onOk(eng::Ref*, unsigned int) {
    if (m_exiting) return;
    // Shared with onReplay, so the first of the two buttons wins and a second tap does nothing. It
    // also lets completedAnimationSequenceNamed accept the end of the exit sequence, so it must be
    // set before that sequence starts.
    m_exiting = true;
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    const char* exit = m_bonusPet ? "exit_pet" : "exit";
    // A scene file without the exit sequence closes at once: touches must come back.
    if (!runSequence(m_animationManager, exit)) completedAnimationSequenceNamed(exit);
}

void cGameResultLayer::onReplay(eng::Ref*, unsigned int) {
    if (m_exiting) return;
    m_exiting = true;
    g_SoundLobby.playBtn();
    cGameUILayer* hud = g_GameUILayer;
    // Closing takes the popup off the scene, and this reference keeps it alive until the HUD has
    // been told to go on. Replay closes at once, with no exit sequence.
    retain();
    close(this);
    if (hud) hud->setNextScene(true);
    release();
}

// m_exiting is not set, because the result stays open beneath the boast popup.
void cGameResultLayer::onBoast(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onMessageOk();
}

void cGameResultLayer::onMessageOk() {
    // The popup shares the real final score, not the number the count has reached so far.
    if (cBoastLayer* boast = cBoastLayer::show(this, m_finalScore, 1)) addChild(boast);
}

// Like boast, it opens on top and leaves the result in place; show() may give null, and then
// nothing is added.
void cGameResultLayer::onChampion(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (cChampionRegisterLayer* popup = cChampionRegisterLayer::show(this, m_finalScore, m_gameType)) addChild(popup);
}

// --- life cycle ---

int cGameResultLayer::characterFileCode() {
    // The trial character counts only while the free service is on; otherwise the player's current
    // one is used.
    const uint32_t code = (g_Config.getIsFreeService() && g_freeData.getIsExperienceUsing())
                              ? static_cast<uint32_t>(g_freeData.getExperienceCode())
                              : g_Account.getCurrentCharacter(false);
    if (const cItemData::sItem* item = g_itemdata.get(code)) {
        if (!item->costumes.empty()) {
            const int index = g_Setting.GetCurrentCostume(static_cast<int>(code));
            // An index outside the list picks the last costume: with three costumes, both -1 and 5
            // give the one at index 2.
            const size_t at = (index < 0 || static_cast<size_t>(index) >= item->costumes.size())
                                  ? item->costumes.size() - 1
                                  : static_cast<size_t>(index);
            return item->costumes[at];
        }
    }
    // Without a record or costumes, the character's code is itself the file number.
    return static_cast<int>(code);
}

// May be called ahead of onEnter, which calls it again. The loaded character is kept if the file
// number is unchanged and replaced if the character or costume has changed since.
void cGameResultLayer::prepareCharacter() {
    if (!mCharacterNode) return;
    const int file = characterFileCode();
    if (m_characterNode && m_characterCode == file) return;
    if (m_characterNode) {
        m_characterNode->removeFromParentAndCleanup(true);
        eng::safeRelease(m_characterNode);
    }
    char name[32];
    // Padded to three digits: 7 loads "pc_ccb/pc_007.ccbi".
    std::snprintf(name, sizeof name, "pc_ccb/pc_%03d.ccbi", file);
    eng::CCBAnimationManager* manager = nullptr;
    if (eng::Node* node = g_CCBIDataManager.load(name, this, &manager)) {
        // Run now, it starts moving only once the popup is in the scene.
        if (manager) {
            manager->runAnimationsForSequenceNamed("rhythm_default");
            manager->release();   // handed back retained; the character's root keeps it
        }
        mCharacterNode->addChild(node);
        node->setScale(0.6f);
        // The member's own reference, besides the parent's; it is released on replacement or in
        // the destructor.
        node->retain();
        m_characterNode = node;
        m_characterCode = file;
    }
}

void cGameResultLayer::onEnter() {
    cPopupLayer::onEnter();
    // The flag makes the offset apply once: entering a scene again would otherwise move the
    // character by the same amount a second time.
    if (mCharacterNode && !m_characterPlaced) {
        prepareCharacter();
        mCharacterNode->setPosition(mCharacterNode->getPosition() + eng::Point(-99, -213));
        m_characterPlaced = true;
    }
    g_SoundLobby.playLobbyEffectSound(kResultSound);
    // Touches stay off for the opening sequence; without one they stay on.
    const char* opening = m_bonusPet ? "Default Timeline_pet" : "Default Timeline";
    // Touches are turned off only if the opening is really running, since the end of that sequence
    // is what turns them on again.
    if (m_animationManager && m_animationManager->getRunningSequenceName() &&
        std::strcmp(m_animationManager->getRunningSequenceName(), opening) == 0)
        setTouchDispatch(false);
}

void cGameResultLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0 || std::strcmp(name, "Default Timeline_pet") == 0) {
        // An opening that ends after the player has chosen to leave must not turn touches on
        // during the exit.
        if (!m_exiting) setTouchDispatch(true);
    } else if (m_exiting && (std::strcmp(name, "exit") == 0 || std::strcmp(name, "exit_pet") == 0)) {
        // Closing can drop the last reference, and the touch call after it still needs the object.
        retain();
        close(this);
        setTouchDispatch(true);
        release();
    }
}

void cGameResultLayer::onExit() {
    // The popup can be taken down in the middle of a sequence whose end would have restored
    // touches, so they are restored here whatever was running.
    setTouchDispatch(true);
    unschedule(schedule_selector(cGameResultLayer::updateScore));
    cPopupLayer::onExit();
    // Done last; from here on no sequence can be started through this popup.
    dropAnimationManager(m_animationManager, this);
}

// --- binding ---

template <class T>
bool cGameResultLayer::bind(T*& slot, eng::Node* node, int line) {
    return cPopupLayer::bindMember(slot, node, kSource, "onAssignCCBMemberVariable", line);
}

bool cGameResultLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* name, eng::Node* node) {
    if (pTarget != this || !name) return false;
// The member's name is also the name looked up from the scene file, so renaming a member breaks
// its binding unless the scene file changes too. A new node needs an entry here and one in the
// destructor's list.
#define BIND(member) \
    if (std::strcmp(name, #member) == 0) return bind(member, node, __LINE__)
    BIND(mScore); BIND(mBaseScore); BIND(mCharacterScore); BIND(mPercentagePlusScoreNode);
    BIND(mPercentagePlusScore); BIND(mPetScore); BIND(mCombo); BIND(mCoin); BIND(mBestScore);
    BIND(mBestStamp); BIND(mRankedStamp); BIND(scorebonus); BIND(expbonus); BIND(coinbonus);
    BIND(petscorebonus); BIND(mCharacterNode); BIND(mCharacterName); BIND(mCharacterNameShadow);
    BIND(mCharacterDesc); BIND(mCharacterLevel); BIND(mMaxLevel); BIND(mLevelUp); BIND(mExpBarNode);
    BIND(mCharacterLevelPercent); BIND(mCharacterLevelMax); BIND(mPetNode); BIND(mPetNode2); BIND(mPetName);
    BIND(mPetNameShadow); BIND(mPetDesc); BIND(mPetGrade); BIND(mPetGrade2); BIND(mPetLevel);
    BIND(mMaxLevel_Pet); BIND(mLevelUp_Pet); BIND(mExpBarNode_Pet); BIND(mPetLevelPercent);
    BIND(mPetScoreUp); BIND(mPetCoinUp); BIND(mPetUpPercent); BIND(mProfile); BIND(mOk); BIND(mReplay);
    BIND(mBoast); BIND(mChampion);
#undef BIND
    return false;
}

// Handlers are matched by exact name and only for this popup as the target; anything else gets
// null.
eng::SEL_CCControlHandler cGameResultLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* name) {
    if (pTarget != this || !name) return nullptr;
    if (std::strcmp(name, "onOk") == 0) return cccontrol_selector(cGameResultLayer::onOk);
    if (std::strcmp(name, "onReplay") == 0) return cccontrol_selector(cGameResultLayer::onReplay);
    if (std::strcmp(name, "onBoast") == 0) return cccontrol_selector(cGameResultLayer::onBoast);
    if (std::strcmp(name, "onChampion") == 0) return cccontrol_selector(cGameResultLayer::onChampion);
    return nullptr;
}
