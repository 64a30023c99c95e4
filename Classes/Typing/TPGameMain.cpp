/*
 * Runs a typing round around m_word: StartGame serves the first word, onKey compares each tap with
 * the player's input position, and the outcome is scored in correctCharacter, correctWord or
 * wrongCharacter. A finished word or a miss goes through nextWord and clearKeys, and showKeys lays
 * out the new keys. m_wordsSinceBreak sets the next word's length, while m_wordsServed picks the
 * words with a bonus key or ordered keys. Create builds the children and then calls Reset; item
 * effects are read later, in onStartReady.
 */
#include "Classes/Typing/TPGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Keypad/KPGameLayer.h"
#include "Classes/Typing/TPDogLayer.h"
#include "Classes/Typing/TPGameWordData.h"
#include "Classes/Typing/TPGameWordDataManager.h"
#include "Classes/Typing/TPKeyLayer.h"
#include "Classes/Typing/TPKeyboardLayer.h"
#include "Classes/Typing/TPPlayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"

#include <vector>

TPGameMain* g_tpGameMain = nullptr;

namespace {

constexpr int kEffectMiss = 0;
constexpr int kEffectGood = 1;
constexpr int kEffectPang = 2;
constexpr int kEffectFeverBase = 9;
constexpr int kEffectBalloon = 19;
constexpr float kFeverTextY = 600;

// Left and right tap dances alternate across rounds.
bool s_danceLeft = false;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Takes the pointer by reference and nulls it, so a second call on the same variable does nothing.
void cleanRelease(eng::Node*& node) {
    if (!node) return;
    node->cleanup();
    node->release();
    node = nullptr;
}

} // namespace

// --- construction ---

TPGameMain* TPGameMain::create() {
    auto* main = new TPGameMain();
    // Only the base layer's init runs here; the player, dog and keyboard are built later in
    // Create.
    if (!main->eng::Layer::init()) {
        delete main;
        return nullptr;
    }
    main->autorelease();
    return main;
}

TPGameMain::TPGameMain() : KPQuizMain(kGameType, kFeverTextY) {
    g_tpGameMain = this;
    gameWordDataMgr_.load();
}

TPGameMain::~TPGameMain() {
    eng::Node* nodes[] = {m_keyboard, m_player, m_dog};
    for (eng::Node*& n : nodes) cleanRelease(n);
    // A newer round may have been built while this one was still alive; the global then points to
    // that one and must stay.
    if (g_tpGameMain == this) g_tpGameMain = nullptr;
}

bool TPGameMain::Create() {
    CreateCache();
    m_player = TPPlayer::create();
    if (m_player) {
        addChild(m_player);
        m_player->setPosition(eng::Point(240, 165));
        // This reference is held besides the parent's and given back in the destructor; the dog
        // and the keyboard follow the same rule.
        m_player->retain();
    }
    m_dog = TPDogLayer::load(this);
    if (m_dog) {
        addChild(m_dog);
        m_dog->setPosition(eng::Point(240, 400));
        m_dog->retain();
    }
    createSigns();
    m_keyboard = TPKeyboardLayer::load(this);
    if (m_keyboard) {
        // The keyboard goes to the UI layer and not among this layer's children.
        if (g_GameUILayer) g_GameUILayer->addKeyboard(m_keyboard);
        m_keyboard->retain();
    }
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(this, GetGameLayer());
    Reset();
    return true;
}

// Clears the round's counters but not the start bonus, the shields or the ordered words, which
// belong to onStartReady.
void TPGameMain::Reset() {
    m_state = kWaiting;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverLevel = 0;
    m_combo = 0;
    m_feverGauge = 0;
    m_feverDecreaseTime = 0;
    m_wordsSinceBreak = 0;
    m_wordsServed = 0;
    scheduleReadyforgame();
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(GetExtendTime()));
    if (KPGameLayer* shell = GetGameLayer()) {
        shell->setScore(0);
        shell->setFeverZero();
        shell->setMissUiPos(eng::Point(winSize().width / 2, winSize().height / 5 + 80));
    }
}

// --- the start ---

void TPGameMain::onStartReady() {
    m_startBonus = GetInitialZunkCount();
    m_shields = GetShieldCount();
    if (g_Account.getItemEffect(kOrderedEffect) != 0) m_orderedWordsLeft = kOrderedWords;
    // With a tutorial on screen, closing it calls ReadyGame; otherwise a 0.1 s timer does.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&TPGameMain::ReadyGame));
    else
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&TPGameMain::ReadyGame), 0.1f);
}

void TPGameMain::StartGame(eng::Node*) {
    PlaySFX(kEffectGo, 1);
    m_state = kPlaying;
    // A fresh round has a count of 0 and gets three characters; after an extension the count is 7
    // and gives five. The word must be picked before setKeys, which returns without one.
    nextWord(getWordLength());
    setKeys();
    if (m_word && m_dog) m_dog->updateWord(0);
    updateFeverDecreaseTime();
    KPGameLayer* shell = GetGameLayer();
    if (shell) shell->PlayBGM();
    // The first start skips this block. Reset does not clear m_startedOnce, so later starts of the
    // same object take it.
    if (m_startedOnce) {
        if (shell) shell->setMainScheduler();
        if (m_keyboard) m_keyboard->setAnimation(1);
    }
    m_startedOnce = true;
}

// --- frames and the clock ---

void TPGameMain::FrameMove(float dt) {
    // The clock stands still in kWaiting, so the time before StartGame costs the player nothing,
    // also after an extension.
    if (m_state == kWaiting) return;
    Update();
    updateTime(dt);
}

void TPGameMain::onTimeUp(float) {
    if (m_keyboard) m_keyboard->setAnimation(2);
    m_state = kTimeUp;
    if (m_dog) m_dog->reset(0);
    // Done before TimeOut, so that nothing the shell may schedule here in reply is cancelled with
    // the old timers.
    unscheduleAllSelectorsRecure();
    if (KPGameLayer* shell = GetGameLayer()) shell->TimeOut(m_score);
}

void TPGameMain::onGameExtended() {
    // 7 is above the limit of 6 in getWordLength, so play resumes with five-character words.
    m_wordsSinceBreak = kContinueWordsSinceBreak;
    // Both UI calls below get level 2, the first with a full gauge; scoring then goes on at level
    // 3.
    m_feverLevel = 2;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(100, 2);
    m_feverGauge = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(2, false);
    m_feverLevel = 3;
    m_state = kWaiting;
    // Without a word onKey and onBonus return at once, so taps do nothing until StartGame serves a
    // new one.
    m_word = nullptr;
    if (m_keyboard) m_keyboard->reset(5);
    if (m_dog) m_dog->reset(5);
    if (m_player) {
        m_player->setAnimation("rhythm_default");
        m_player->clearInput();
    }
    ready(0);
}

// --- taps and scoring ---

void TPGameMain::onKey(const std::string& text, TPKeyLayer* key) {
    // After a finished word m_word is already the next word while the board still shows the old
    // one; isQuestion keeps taps out until they match again.
    if (!m_word || !m_dog || !m_dog->isQuestion() || !m_player) return;
    m_player->refreshInput();
    // Position and length are read before scoring: a finished word replaces m_word and a miss
    // clears the input, yet the cell animation below needs the old position.
    const int expected = m_player->getCurCharIdx();
    const int length = static_cast<int>(m_word->getLength());
    if (expected < 0 || expected >= length) return;   // every position already typed
    int typed = m_word->getCharIdx(text);
    std::string tapped = text;
    // A shield turns a wrong tap into the right one: with position 1 expected, text and key become
    // those of character 1 and the tap scores as usual.
    if (typed != expected && m_shields > 0) {
        --m_shields;
        if (KPGameLayer* shell = GetGameLayer()) shell->showShield();
        typed = expected;
        tapped = m_word->getChar(static_cast<size_t>(expected));
        if (m_keyboard) {
            key = m_keyboard->getKeyLayer(tapped);
            // The key pressed by the shield may carry the bonus, which then moves to the next
            // character's key. On the last character the word ends, so there is nowhere to move
            // it.
            if (key && key->isBonus() && expected + 1 < length)
                m_keyboard->moveBonusItem(m_word->getChar(static_cast<size_t>(expected + 1)));
        }
    }
    if (typed == expected) {
        m_player->addInput(tapped, expected);
        // In a three-character word position 2 gives 2 + 1 >= 3 and ends the word; positions 0 and
        // 1 continue it.
        if (expected + 1 >= length) {
            correctWord(tapped, key);
            m_player->setAnimation("rhythm_good");
        } else {
            correctCharacter(tapped, key);
            m_player->setAnimation(s_danceLeft ? "rhythm_left" : "rhythm_right");
            s_danceLeft = !s_danceLeft;
        }
        m_dog->setCharAnimation(expected, "o");
    } else {
        wrongCharacter(tapped, key);
        m_player->setAnimation("rhythm_fail");
        m_dog->setCharAnimation(expected, "x");
    }
}

void TPGameMain::onBonus(const std::string&, TPKeyLayer* key) {
    if (!m_word || !m_dog || !m_dog->isQuestion()) return;
    if (m_keyboard) m_keyboard->touchBonusItem(key);
    PlaySFX(kEffectBalloon, 2);
}

void TPGameMain::bonusWord() {
    PlaySFX(kEffectGood, 2);
    const int multiplier = getMagPoint(m_feverLevel);
    const int points = stepPoints(m_combo);
    const int shown = m_keyboard ? m_keyboard->showZunkPoint(points, multiplier) : 0;
    // The points count once per unit returned by showZunkPoint: a return of 3 adds them three
    // times, and without a keyboard nothing is added. The combo does not grow.
    m_score += scaled(multiplier, points) * static_cast<unsigned>(shown);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    finishWord();
}

void TPGameMain::playTapEffect() {
    // Runs before AddCombo, so it uses the combo before this tap: without fever a combo of 10
    // plays 2 + 10 % 8 = 4, while fever level 2 plays 11.
    PlaySFX(m_feverLevel == 0 ? kEffectPang + m_combo % 8 : m_feverLevel + kEffectFeverBase, 1);
}

void TPGameMain::correctCharacter(const std::string&, TPKeyLayer* key) {
    playTapEffect();
    AddCombo(key);
    if (key) key->setStatus(TPKeyLayer::kPressed);
    if (m_dog) m_dog->setAnimation(2);
}

void TPGameMain::correctWord(const std::string&, TPKeyLayer* key) {
    playTapEffect();
    PlaySFX(kEffectGood, 2);
    AddCombo(key);
    if (key) key->setStatus(TPKeyLayer::kPressed);
    finishWord();
}

// The end of a word that was typed or taken with the bonus key.
void TPGameMain::finishWord() {
    // The input is only marked for clearing here, whereas a miss clears it at once.
    if (m_player) m_player->setWillClearInput(true);
    if (m_keyboard) {
        m_keyboard->completeInputingKey();
        m_keyboard->showClearEffect();
    }
    if (m_dog) m_dog->setAnimation(1);
    // The length is taken before nextWord counts up: after three words without a break the count
    // is 3 and the fourth word gets four characters; after seven, the eighth gets five.
    nextWord(getWordLength());
    clearKeys();
}

void TPGameMain::wrongCharacter(const std::string&, TPKeyLayer*) {
    PlaySFX(kEffectMiss, 2);
    // Breaking a combo sets the count of words since the break to 0, so it must come before
    // nextWord, which raises it to 1.
    ResetCombo();
    if (m_player) m_player->clearInput();
    if (m_keyboard) m_keyboard->clearInputingKey();
    if (m_dog) m_dog->setAnimation(3);
    nextWord(3);
    clearKeys();
}

void TPGameMain::AddCombo(TPKeyLayer* key) {
    bool bonusShown = false;
    // Paid once, on the first right tap. It goes in before the step, so the combo is no longer 0
    // and score_unit applies instead of score_start.
    if (m_startBonus != 0) {
        m_combo = saturatingAdd(m_combo, m_startBonus);
        m_startBonus = 0;
        bonusShown = true;
    }
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(149, 626));
    m_combo = saturatingAdd(m_combo, (m_combo == 0 ? m_balance.score_start : m_balance.score_unit) / 100);
    // The level is read before increateFever, so a tap that raises the fever still pays at the old
    // multiplier.
    const int multiplier = getMagPoint(m_feverLevel);
    // A step below 1 comes only from a row with negative steps: it scores nothing.
    const int points = stepPoints(m_combo);
    m_score += scaled(multiplier, points);
    updateFeverGage();
    if (m_score > static_cast<unsigned>(kHideTutorialScore)) g_Setting.setHideTutorialWhenNextPlay(kGameType);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    if (m_keyboard) m_keyboard->showZunkPoint(points, multiplier, bonusShown, key);
    if (bonusShown && g_GameUILayer) g_GameUILayer->playBonusEffect();
    const int before = m_feverLevel;
    increateFever();
    // A tap that stays at level 3 does not renew the decrease time; reaching 3 from 2 does.
    if (!(before == 3 && m_feverLevel == 3)) updateFeverDecreaseTime();
}

void TPGameMain::ResetCombo() {
    // A second miss in a row has no combo to break, so no sign appears and the fever is left
    // alone.
    if (m_combo == 0) return;
    m_combo = 0;
    const eng::Rect rect = GetRect();
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(eng::Point(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2));
        g_GameUILayer->setComboBreak();
    }
    m_wordsSinceBreak = 0;
    endFever();
}

// --- words and keys ---

int TPGameMain::getWordLength() const { return m_wordsSinceBreak > 6 ? 5 : m_wordsSinceBreak > 2 ? 4 : 3; }

void TPGameMain::nextWord(int length) {
    ++m_wordsServed;
    ++m_wordsSinceBreak;
    // The word may have another length than asked for when the list has none that fits, so later
    // code must use getLength.
    m_word = gameWordDataMgr_.getRandomData(static_cast<unsigned>(length));
}

void TPGameMain::setKeys() {
    if (!m_word || !m_keyboard) return;   // an empty list: no keys to lay out
    bool ordered = false;
    // The item's count also falls on words that the cycle below would have ordered anyway.
    if (m_orderedWordsLeft > 0) {
        --m_orderedWordsLeft;
        ordered = true;
    }
    // Served counts 6, 11 and 16 carry the bonus, on the key of the first character; 3, 8 and 13
    // come in order, as (8 - 1) % 5 is 2.
    const bool bonus = isBonusWord(m_wordsServed);
    if (!ordered) ordered = isOrderedWord(m_wordsServed);
    std::vector<std::string> keys;
    m_word->getKeys(keys, ordered);
    m_keyboard->setKeys(keys, bonus ? m_word->getChar(0) : std::string());
}

void TPGameMain::showKeys() {
    setKeys();
    if (m_keyboard) m_keyboard->showKeys();
    if (m_player) m_player->clearInput();
}

void TPGameMain::clearKeys() {
    if (m_keyboard) m_keyboard->clearKeys();
}

std::string TPGameMain::getCurWord() const { return m_word ? m_word->getWord() : std::string(); }
