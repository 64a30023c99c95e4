#include "Classes/cardZunk/CPGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/cardZunk/CPQuizCard.h"
#include "Classes/cardZunk/CPUserCatSet.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cstdint>

namespace {
const char* const kSounds[CPGameLayer::kSoundCount] = {
    "E_READY", "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",       "Pang-01",           "Pang-02",        "Pang-03",
    "Pang-04", "Pang-05", "Pang-06",      "Pang-07",    "Pang-08",      "Pang-fever",        "Pang-fever_02",  "Pang-fever_03",
    "E_LEVELUP", "V_CLEAR_09", "V_GET_LEGENDCAT_03", "E_FRIEND_02_05", "PAINTLINE_02", "E_BOMB"};

// The row the round plays by when the balance table has none it can use.
constexpr int kDefaultUnit = 100;
constexpr int kDefaultMag[4] = {1, 2, 3, 4};
constexpr int kDefaultCombo[4] = {6, 8, 10, 1};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point feverTextPoint() { return eng::Point(winSize().width / 2, winSize().height / 3 + 100); }

// The standard library's random shuffle, drawn from the game's one random seam.
template <class T>
void randomShuffle(T* first, int count) {
    for (int i = 1; i < count; ++i) std::swap(first[i], first[eng::Random::rand() % (i + 1)]);
}

} // namespace

CPGameLayer::CPGameLayer() : cTapBoardRound(kGameType, feverTextPoint()) {}

CPGameLayer::~CPGameLayer() {
    cSound::unloadEffect();
    for (int i = 0; i < kCells; ++i) {
        eng::safeRelease(m_firstEffects[i].animationManager);
        eng::safeRelease(m_secondEffects[i].animationManager);
    }
    eng::safeRelease(m_paintEffect.animationManager);
    eng::safeRelease(m_background.animationManager);
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool CPGameLayer::init() {
    if (!cTapBoardRound::init()) return false;
    m_cells.reserve(kCells);
    return true;
}

eng::Point CPGameLayer::cellPosition(int i) {
    return eng::Point((i % 4) * kCellSize + 64, (3 - i / 4) * kCellSize + 188);
}

void CPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// --- building ---

void CPGameLayer::onEnter() {
    cTapBoardRound::onEnter();
    setTouchEnabled(true);
    if (m_built) return;
    m_built = true;
    buildBoard();
    loadBalanceTable();
    ResetStage();
}

void CPGameLayer::buildBoard() {
    m_level = 0;
    m_queMaker.load();

    cSound::setVolume(0.5f, 1.0f);
    scheduleSoundsLater();

    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    createCues();

    m_cat = CPUserCatSet::create();
    if (m_cat) {
        m_cat->setPosition(eng::Point(230, 390));
        addChild(m_cat, 1);
        m_cat->SetAni(CPUserCatSet::kDefault);
        m_cat->setAnchorPoint(eng::Point(0.5f, 0));
        m_cat->setScale(0.8f);
        m_cat->setVisible(false);
    }

    g_CCBIDataManager.cacheData("game_ccb/card.ccbi");
    m_background.node = g_CCBIDataManager.load("game_ccb/card_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node);

    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());

    for (int i = 0; i < kCells; ++i) {
        const eng::Point at = cellPosition(i);
        eng::CCBAnimationManager* manager = nullptr;
        auto* card = dynamic_cast<CPQuizCard*>(g_CCBIDataManager.loadbyCache(
            "game_ccb/card.ccbi", this, &manager, "CPQuizCard", CPQuizQueLoader::loader()));
        if (!card) {
            // A bare card still plays: it has flags and a hit circle, only no art.
            eng::log("CPGameLayer: game_ccb/card.ccbi gives no card; a bare card stands in");
            card = CPQuizCard::create();
        }
        card->SetAniMgr(manager);
        eng::safeRelease(manager);
        card->setPosition(at);
        card->setContentSize(eng::Size(kCellSize, kCellSize));
        card->SetIndex(i);
        addChild(card);
        m_cards[i] = card;

        m_scoreFonts[i] = cScoreFont::create();
        if (m_scoreFonts[i]) {
            m_scoreFonts[i]->setPosition(eng::Point(at.x, at.y + 87));
            addChild(m_scoreFonts[i]);
        }
        for (sCCBINode* effect : {&m_firstEffects[i], &m_secondEffects[i]}) {
            const char* file = effect == &m_firstEffects[i] ? "game_ccb/card_1st_eff.ccbi" : "game_ccb/card_2nd_eff.ccbi";
            effect->node = g_CCBIDataManager.loadbyCache(file, this, &effect->animationManager);
            if (effect->node) addChild(effect->node, 1);
            effect->SetVisible(false);
        }
    }
    m_paintEffect.node = g_CCBIDataManager.loadbyCache("game_ccb/card_paint_eff.ccbi", this, &m_paintEffect.animationManager);
    if (m_paintEffect.node) addChild(m_paintEffect.node, 1);
    m_paintEffect.SetVisible(false);
}

void CPGameLayer::onExit() {
    cTapBoardRound::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    for (int i = 0; i < kCells; ++i) {
        eng::safeRelease(m_firstEffects[i].animationManager);
        eng::safeRelease(m_secondEffects[i].animationManager);
    }
    eng::safeRelease(m_paintEffect.animationManager);
    eng::safeRelease(m_background.animationManager);
}

void CPGameLayer::loadBalanceTable() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    bool usable = row != nullptr;
    for (int i = 0; usable && i < 4; ++i) usable = row->fever_combo[i] > 0;
    if (!usable) {
        // A threshold of 0 would divide the gauge by zero; the whole row is then replaced.
        eng::log("CPGameLayer: no usable balance row %d; the default row is used", kGameType);
        std::copy(kDefaultMag, kDefaultMag + 4, m_feverMag);
        std::copy(kDefaultCombo, kDefaultCombo + 4, m_feverThresholds);
        m_scoreUnit = kDefaultUnit;
        m_hyperDuration = kDefaultHyperTime;
        return;
    }
    bool hasDuration = false;
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverThresholds[i] = row->fever_combo[i];
        if (row->fever_time[i] != 99 && row->fever_time[i] > 0) {
            m_hyperDuration = static_cast<float>(row->fever_time[i]);
            hasDuration = true;
        }
    }
    if (!hasDuration) m_hyperDuration = kDefaultHyperTime;
    m_scoreUnit = row->score_unit;
}

void CPGameLayer::ResetStage() {
    m_gameState = kCPReady;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::readyForGame), 0);
    m_score = 0;
    m_level = 0;
    restartStages();
    m_combo = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverThreshold = m_feverThresholds[0];
    m_hyperTimeLeft = 0;
    m_feverCount = 0;
    setFeverState(0);
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    for (CPQuizCard* card : m_cards) {
        if (!card) continue;
        if (card->IsShowCard()) card->HideQue();
        card->Reset();
    }
    if (g_GameUILayer) g_GameUILayer->resetStage();
    if (m_cat) m_cat->setVisible(false);
    unschedule(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::Update));
}

// What a round start and a bought continue both set back: the stage run, its flags and clocks.
void CPGameLayer::restartStages() {
    m_tapsInStage = 0;
    m_firstCard = kNoCard;
    m_graceClock = 0;
    m_matchedTotal = 0;
    m_stageCount = 0;
    m_specialStage = m_lastCountShown = m_bombRunning = m_hintShown = m_paintActive = false;
    m_background.SetAni("Default Timeline", false);
    m_idleClock = 0;
}

// --- round start ---

void CPGameLayer::onStartReady() {
    m_gameItemPending = g_Account.getItemEffect(kGameItemEffect);
    m_startBonus = g_Account.getStartZunk();
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 100;
    m_shields = g_Account.getShieldCount();
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&CPGameLayer::ready));
        return;
    }
    ready();
}

void CPGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(kCPReady);
}

void CPGameLayer::setGameState(int state) {
    m_gameState = state;
    eng::Director* director = eng::Director::getInstance();
    switch (state) {
    case kCPReady:
        playSound(kSndReady, 1);
        setTouchEnabled(false);
        director->setMultiTouch(false);
        runCue(m_readySprite, kCPGo);
        break;
    case kCPGo:
        playSound(kSndGo, 1);
        runCue(m_goSprite, kCPStart);
        break;
    case kCPStart:
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        setGameState(kCPPlaying);
        schedule(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::Update));
        m_phase = 0;
        MakeQuestionNote(0);
        PlayBGM();
        setTouchEnabled(false);
        setTouchEnabled(true);
        director->setMultiTouch(true);
        break;
    case kCPGameOver:
        unscheduleAllSelectors();
        if (m_cat) m_cat->setVisible(false);
        if (!m_gameOverSent && g_GameUILayer) {
            m_gameOverSent = true;
            g_GameUILayer->gameOver(kGameType, m_score);
        }
        break;
    default:
        break;
    }
}

void CPGameLayer::setGameStateReady(float) { setGameState(kCPReady); }

// --- touches ---

bool CPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) {
        for (CPQuizCard* card : m_cards)
            if (card && card->IsShowCard() && !card->IsClicked()) card->SetAni(CPQuizCard::kBackIdle);
        return false;
    }
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { ready(); })) return true;
    CheckTouch(touch->getLocation());
    return true;
}

void CPGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return;
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    CheckTouch(touch->getLocation());
}

void CPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) { ccTouchMoved(touch, event); }

bool CPGameLayer::CheckTouch(const eng::Point& point) {
    if (m_phase == 0) {
        HideCard(0);
        m_phase = 1;
    }
    if (m_hintShown) {
        HideCard(0);
        m_hintShown = false;
        m_idleClock = 0;
    }
    if (m_tapsInStage == m_cardsToMatch || m_missPending || m_phase == 2 || m_gameState != kCPPlaying) return false;
    if (m_tapsInStage % 2 == 0) m_firstCard = kNoCard;
    m_idleClock = 0;
    m_graceClock = 0;
    m_hintShown = false;

    int hit = -1;
    for (int i = 0; i < kCells && hit < 0; ++i)
        if (m_cards[i] && !m_cards[i]->IsClicked() && m_cards[i]->IsTouchIn(point, m_specialStage)) hit = i;
    if (hit < 0 || hit >= static_cast<int>(m_cells.size())) return true;

    const int value = m_cells[hit];
    if (value >= 1 && (m_firstCard == kNoCard || m_cells[m_firstCard] == value)) {
        addCombo(m_cards[hit], value);
        if (m_firstCard == kNoCard) m_firstCard = hit;
    } else {
        m_missPending = true;
        m_cards[hit]->Failed(value != 0 ? CPQuizCard::kMissWrong : CPQuizCard::kMissEmpty);
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::resetCombo), 0.2f);
    }
    return true;
}

// --- stages ---

void CPGameLayer::MakeQuestionNote(float) {
    eng::Random::seedFromClock();
    EffectClear();

    const CPQue* que = nullptr;
    const bool wantSpecial = m_matchedTotal > 39 || m_gameItemPending > 0;
    if (wantSpecial && m_queMaker.hasSpecials()) {
        m_specialStage = true;
        m_matchedTotal = 0;
        que = m_queMaker.Get(m_level, 3, m_gameItemPending > 0 ? 2 : 0);
        m_gameItemPending = 0;
    } else {
        m_specialStage = false;
        m_level = m_level > 19 ? 6 : m_level + 1;
        ++m_stageCount;
        que = m_queMaker.Get(m_level, 0, 0);
    }
    m_cells.assign(kCells, 0);
    int kinds = 0;
    if (que) {
        // The reader only keeps 16-cell patterns.
        std::copy(que->cells.begin(), que->cells.end(), m_cells.begin());
        kinds = que->kinds;
    }
    m_cardsToMatch = 0;

    if (!m_specialStage) {
        if (m_stageCount > 4 && m_stageCount % 5 == 0) chooseItemPair((m_level / 5) % 2 == 1 ? kBombValue : kPaintValue);
        randomShuffle(m_cells.data(), kCells);
    }
    choosePictures(kinds);

    for (int i = 0; i < kCells; ++i) {
        const int v = m_cells[i];
        if (v == 0 || !m_cards[i]) continue;
        m_cards[i]->ShowQue(v > 5 ? v : m_pictures[v - 1], false);
        ++m_cardsToMatch;
    }
    m_hintClock = 0;
    m_phase = 0;
    m_idleClock = 0;
    m_hintShown = false;
    m_missPending = false;
}

void CPGameLayer::chooseItemPair(int item) {
    int a = -1;
    for (int i = 0; i < kCells && a < 0; ++i)
        if (m_cells[i] > 0 && !m_cards[i]->IsClicked()) a = i;
    if (a < 0) return;
    int b = -1;
    for (int i = a + 1; i < kCells; ++i)
        if (m_cells[i] == m_cells[a] && !m_cards[i]->IsClicked()) b = i;
    if (b < 0) return;   // a lone card cannot become a pair
    m_cells[a] = m_cells[b] = item;
}

void CPGameLayer::choosePictures(int kinds) {
    int count = 6;
    switch (kinds) {
    case 2: {
        const bool first = eng::Random::rand() % 2 == 0;
        m_pictures[0] = first ? 0 : 1;
        m_pictures[1] = first ? 2 : 3;
        count = 2;
        break;
    }
    case 3:
        m_pictures[0] = 0;
        m_pictures[1] = eng::Random::rand() % 2 == 0 ? 2 : 3;
        m_pictures[2] = 1;
        count = 3;
        break;
    case 4:
        m_pictures[0] = 1;
        m_pictures[1] = 0;
        m_pictures[2] = 2;
        m_pictures[3] = 3;
        count = 4;
        break;
    default:
        for (int i = 0; i < 6; ++i) m_pictures[i] = i;
        break;
    }
    randomShuffle(m_pictures, count);
}

void CPGameLayer::Update(float dt) {
    if (m_phase == 0) {
        m_hintClock += dt;
        if (m_hintClock >= kLookTime) {
            m_phase = 1;
            HideCard(0);
        }
    } else if (!IsTimeOver() && !m_paintActive) {
        if (m_idleClock >= kHintIdle) {
            if (m_cells.empty()) return;
            HintCardOpen();
            m_hintShown = true;
            m_idleClock = 0;
        } else if (m_hintShown) {
            m_hintClock += dt;
            if (m_hintClock >= kHintShown) {
                HideCard(0);
                m_hintShown = false;
            }
        } else {
            m_idleClock += dt;
        }
    }
    updateTime(dt);
}

void CPGameLayer::HintCardOpen() {
    for (int i = 0; i < kCells && i < static_cast<int>(m_cells.size()); ++i)
        if (m_cards[i] && !m_cards[i]->IsClicked() && m_cells[i] > 0) m_cards[i]->ShowQue(m_cells[i], true);
    m_hintClock = 0;
    m_hintShown = true;
}

void CPGameLayer::HideCard(int mode) {
    for (CPQuizCard* card : m_cards) {
        if (!card) continue;
        if (mode == 0) {
            if (card->IsShowCard() && !card->IsClicked()) card->HideQue();
        } else if (mode == 1) {
            if (card->IsClicked()) {
                card->Reset();
                card->HideQue();
            }
        } else if (card->IsShowCard()) {
            card->HideQue();
        }
    }
    if (mode == 1) {
        m_hintClock = 0;
        m_phase = 2;
    }
    m_idleClock = 0;
    m_hintShown = false;
}

// --- taps and scoring ---

void CPGameLayer::addCombo(CPQuizCard* card, int value) {
    // A right card is a tap that reached the board, the first of a pair too.
    cRoundWatch::hit();
    ++m_tapsInStage;
    ++m_combo;
    ++m_feverCount;
    if (!m_bombRunning) {
        static const int kFeverSounds[4] = {0, kSndFever, kSndFever2, kSndFever3};
        playSound(m_feverLevel == 0 ? kSndPang01 + m_combo % 8 : kFeverSounds[m_feverLevel & 3], 1);
    }
    if (m_tapsInStage == m_cardsToMatch)
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::Stage_Clear), m_bombRunning ? 0.4f : 0.1f);

    const int cell = card->GetIndex();
    if (m_tapsInStage % 2 == 1) {
        card->Success(value, m_bombRunning);
        m_firstEffects[cell].SetVisible(true);
        if (m_firstEffects[cell].node) m_firstEffects[cell].node->setPosition(card->getPosition());
        m_firstEffects[cell].SetAni("Default Timeline", false);
        return;
    }
    m_secondEffects[cell].SetVisible(true);
    if (m_secondEffects[cell].node) m_secondEffects[cell].node->setPosition(card->getPosition());
    m_secondEffects[cell].SetAni("Default Timeline", false);
    if (!m_bombRunning && m_firstCard != kNoCard) {
        CPQuizCard* first = m_cards[m_firstCard];
        addScore(first);
        first->Success(value, true);
        const int item = m_cells[m_firstCard];
        if (item > 5 && m_tapsInStage != m_cardsToMatch) {
            if (item == kPaintValue) {
                playSound(kSndPaint, 1);
                if (m_paintEffect.node) m_paintEffect.node->setPosition(eng::Point(230, 400));
                m_paintEffect.SetVisible(true);
                m_paintEffect.SetAni("Default Timeline", false);
                scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::PaintItemEffect), 0.2f);
            } else {
                playSound(kSndBomb, 1);
                BoombItemEffect(0);
            }
        }
    }
    addScore(card);
    card->Success(value, true);
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 456));
    updateFeverGage();
}

void CPGameLayer::addScore(CPQuizCard* card) {
    const int multiplier = m_feverMag[m_feverLevel & 3];
    m_scoreStep = std::min(kMaxStep, m_scoreStep + m_scoreUnit);
    int points = m_scoreStep;
    if (m_startBonus > 0) {
        // The start bonus lifts this one card; the step the next cards grow from stays as it was.
        points += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 100), true);
            g_GameUILayer->showZunkBonus(eng::Point(240, 370), true);
        }
    }
    if (cScoreFont* font = m_scoreFonts[card->GetIndex()])
        font->Show(points, multiplier, false, cMainmenuLayer::getGameType(), false);
    m_score += static_cast<unsigned>(points) * static_cast<unsigned>(std::max(multiplier, 0));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void CPGameLayer::Stage_Clear(float) {
    if (IsTimeOver()) {
        GameOver();
        return;
    }
    if (!m_specialStage) m_matchedTotal += m_tapsInStage;
    m_tapsInStage = 0;
    m_firstCard = kNoCard;
    m_paintActive = false;
    m_phase = 2;
    if (m_feverCount < m_feverThreshold) {
        playSound(kSndLevelUp, 1);
    } else {
        m_feverCount = 0;
        setNextFever();
    }
    for (int i = 0; i < kCells; ++i) {
        if (!m_cards[i]) continue;
        m_cards[i]->Reset();
        if (i < static_cast<int>(m_cells.size()) && m_cells[i] > 0) m_cards[i]->HideQue();
        m_firstEffects[i].SetVisible(false);
    }
    m_cells.clear();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::MakeQuestionNote), 0.6f);
}

void CPGameLayer::turnBackAndReset() {
    for (CPQuizCard* card : m_cards) {
        if (!card) continue;
        if (card->IsClicked() || card->IsShowCard()) card->HideQue();
        card->Reset();
    }
}

void CPGameLayer::resetCombo(float) {
    if (IsTimeOver()) {
        GameOver();
        return;
    }
    EffectClear();
    if (m_cat) m_cat->setVisible(false);
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(eng::Point(winSize().width / 2, winSize().height / 2));
        for (CPQuizCard* card : m_cards)
            if (card && card->IsClicked() && !card->IsSuccessed()) card->HideQue();
        m_missPending = false;
        return;
    }
    turnBackAndReset();
    m_matchedTotal = 0;
    m_firstCard = kNoCard;
    m_stageCount = 0;
    m_combo = 0;
    m_level = 0;
    m_tapsInStage = 0;
    m_scoreStep = 0;
    m_feverCount = 0;
    m_feverLevel = 0;
    m_hyperTimeLeft = 0;
    m_feverThreshold = m_feverThresholds[0];
    m_gaugeFull = false;
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->setComboBreak();
    HideCard(1);
    playSound(kSndMiss, 1);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::MakeQuestionNote), 1.2f);
}

// --- items ---

void CPGameLayer::PaintItemEffect(float) {
    const int picture = eng::Random::rand() % 6;
    for (int i = 0; i < kCells && i < static_cast<int>(m_cells.size()); ++i) {
        if (m_cells[i] < 1 || m_cells[i] > 5 || !m_cards[i]) continue;
        m_cells[i] = 1;
        m_cards[i]->CardTypeReSetting(picture);
        if (!m_cards[i]->IsClicked()) m_cards[i]->ShowQue(1, true);
    }
    m_paintActive = true;
}

void CPGameLayer::BoombItemEffect(float) {
    for (int i = 0; i < kCells && i < static_cast<int>(m_cells.size()); ++i) {
        if (!m_cards[i] || m_cards[i]->IsClicked() || m_cells[i] < 1 || m_cells[i] > 5) continue;
        m_bombRunning = true;
        addCombo(m_cards[i], m_cells[i]);
        m_cards[i]->BombEffAct();
    }
    m_bombRunning = false;
}

void CPGameLayer::EffectClear() {
    for (int i = 0; i < kCells; ++i) {
        m_firstEffects[i].SetVisible(false);
        m_secondEffects[i].SetVisible(false);
    }
    m_paintEffect.SetVisible(false);
    if (m_cat) m_cat->setVisible(false);
}

// --- fever ---

void CPGameLayer::setFeverState(int level) {
    cTapBoardRound::setFeverState(level);
    if (level == 3) m_hyperTimeLeft = m_hyperDuration;
}

void CPGameLayer::setNextFever() {
    if (m_feverLevel >= 3) return;
    setFeverState(m_feverLevel + 1);
    if (m_cat) {
        m_cat->setVisible(true);
        m_cat->SetAni(CPUserCatSet::kGood);
    }
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::setUserAniHide), 0.5f);
}

void CPGameLayer::updateFeverGage() { showFeverGauge(); }

void CPGameLayer::setUserAniHide(float) {
    if (m_cat) m_cat->setVisible(false);
}

// --- clock ---

void CPGameLayer::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    if (m_hyperTimeLeft > 0) {
        m_hyperTimeLeft -= dt;
        if (m_hyperTimeLeft <= 0) {
            setFeverState(0);
            m_hyperTimeLeft = 0;
        }
    }
}

void CPGameLayer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    if (m_lastCountShown) return;
    m_lastCountShown = true;
    m_background.SetAni("Default Timeline_end", false);
}

void CPGameLayer::onTimeUp(float dt) {
    if (m_gameState == kCPGameOver) return;
    if (m_graceClock < kGraceTime) {
        m_graceClock += dt;
        return;
    }
    GameOver();
}

void CPGameLayer::GameOver() {
    if (m_gameState == kCPGameOver) return;
    HideCard(3);
    setGameState(kCPGameOver);
    setTouchEnabled(false);
}

void CPGameLayer::onGameExtended() {
    m_gameOverSent = false;
    m_gameState = kCPReady;
    setGameStateReady(0);
    restartStages();
    m_level = 13;
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    m_combo = 0;
    m_startBonus = 0;
    m_feverLevel = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverMode(2, false);
        g_GameUILayer->setFeverPercent(100, 2);
    }
    turnBackAndReset();
    if (g_GameUILayer) g_GameUILayer->resetStage();
    if (m_cat) m_cat->setVisible(false);
    unschedule(static_cast<eng::SEL_SCHEDULE>(&CPGameLayer::Update));
}

// --- sound ---

void CPGameLayer::CreateSounds() {
    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(kSounds, kSoundCount);
}

void CPGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void CPGameLayer::playSound(int index, int flag) {
    EnsureSounds();
    cSound::playEffect(index, false, flag);
}
