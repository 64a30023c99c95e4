// The heading game's stage, its reset, the frame step and the scoring rows (see HDGameLayer.h).
#include "Classes/games/heading/HDGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDPlayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// The array's length comes from kSoundCount, so the constant and the list must change together: a
// missing name would leave a null entry at the end.
const char* const kSounds[HDGameLayer::kSoundCount] = {
    "E_READY",      "E_GO",          "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",         "E_FLYDISC",     "E_HEADING_10",
    "E_BALLOON_POP_02", "E_BIRDATT 01", "E_HEADING_07", "E_GOLD_05", "E_FRIEND_02_03", "E_Hint"};

const eng::Size kBallSize(76, 76);
const eng::Size kPlayerSize(68, 76);
// A parking place outside the screen. The bonus score and the dust are built visible and stay out
// of sight only by standing here.
const eng::Point kOffStage(-100, -100);

// The constructor hands this result to the base class before the layer's own members exist, so it
// may use constants only.
sPatternRules hdRules() {
    sPatternRules r;
    r.gameType = HDGameLayer::kGameType;
    r.signZ = 7;
    r.effects = kSounds;
    r.effectCount = HDGameLayer::kSoundCount;
    r.bgm = "BGM_Heading";
    r.gameItem = HDGameLayer::kGameItem;
    r.firstHitUsesStart = true;
    r.startBonusStep = sPatternRules::kBonusPlusStart;
    r.comboPoint = eng::Point(409, 250);
    r.comboSound = sPatternRules::kComboSoundNone;
    r.bonusValues = 1;
    return r;
}

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

HDGameLayer::HDGameLayer() : cPatternGameLayer(hdRules()) {}

// The six managers are released by hand, while their nodes are children and go with the layer. The
// balls release their own managers.
HDGameLayer::~HDGameLayer() {
    cSound::unloadEffect();
    for (sCCBINode* n : {&m_bgNode, &m_dogNode, &m_catNode, &m_dustNode, &m_bonusNode, &m_bonusScoreNode})
        eng::safeRelease(n->animationManager);
}

void HDGameLayer::placeSigns() {
    for (eng::Sprite* sign : {m_readySprite, m_goSprite}) {
        sign->setAnchorPoint(eng::Point(0.5f, 0.5f));
        sign->setScale(1);
    }
}

// A null timeline loads the node without starting a sequence. When the file cannot be loaded
// node.node stays null, so callers test it before placing the effect.
void HDGameLayer::loadEffect(sCCBINode& node, const char* file, int z, const char* timeline) {
    node.node = g_CCBIDataManager.loadbyCache(file, this, &node.animationManager);
    if (!node.node) return;
    node.node->setAnchorPoint(eng::Point(0, 0));
    node.node->setScale(1);
    addChild(node.node, z);
    if (timeline) node.SetAni(timeline, false);
}

// SetCCBI must come before SetAni, because the sequence plays on the manager it loads. The width
// of 76 set here gives the ball a radius of 38 in IsColCircleToCircle. The layer owns the ball as
// a child; the returned pointer is only borrowed and may be null.
HDBall* HDGameLayer::makeBall(const char* file, int z, int type, int ani) {
    HDBall* b = HDBall::create();
    if (!b) return nullptr;
    b->SetCCBI(file);
    b->SetBallType(type);
    b->SetAni(ani);
    b->setContentSize(kBallSize);
    b->setScale(1);
    addChild(b, z);
    return b;
}

// Runs once, since a second call would add every child again. Objects are made first and
// ResetStage comes last, because it places and hides what was built here.
void HDGameLayer::buildStage() {
    if (m_built) return;
    m_built = true;
    const eng::Size w = win();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/heading.plist");

    loadEffect(m_bgNode, "game_ccb/heading_bg.ccbi", 0, nullptr);
    loadEffect(m_dogNode, "game_ccb/heading_dog.ccbi", 0, "idle");
    loadEffect(m_catNode, "game_ccb/heading_cat.ccbi", 0, "idle");
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());

    m_player = HDPlayer::create();
    if (m_player) {
        m_player->setPosition(eng::Point(w.width / 2, kPlayerY));
        m_player->setScale(1);
        m_player->setVisible(true);
        m_player->SetAni(HDPlayer::kIdle);
        m_player->setContentSize(kPlayerSize);
        addChild(m_player, 2);
    }

    m_ball = makeBall("game_ccb/heading_ball.ccbi", 5, HDBall::kMain, 0);
    if (m_ball) {
        m_ball->setVisible(true);
        m_ball->SetIsLive(true);
    }
    for (int i = 0; i < kBonusBalls; ++i) {
        HDBall* b = makeBall("game_ccb/heading_bonus_ball.ccbi", 4, HDBall::kBonus, 1);
        m_bonusBalls[i] = b;
        if (!b) continue;
        b->setVisible(false);
        b->SetIsLive(false);
        // Two rows of three at x 100, 250 and 400. Ball 4, for example, has i % 3 = 1 and stands
        // at x 250 in the lower row, 450 below the top.
        const float x = 100.0f + 150.0f * static_cast<float>(i % 3);
        b->setPosition(eng::Point(x, i < 3 ? w.height - 300 : w.height - 450));
    }
    m_missBall = makeBall("game_ccb/heading_bird.ccbi", 5, HDBall::kMiss, 11);
    if (m_missBall) {
        m_missBall->setPosition(eng::Point(w.width / 2, 700));
        m_missBall->setVisible(false);
        m_missBall->SetIsLive(false);
    }

    m_scoreFont = cScoreFont::create();
    if (m_scoreFont) {
        m_scoreFont->setVisible(false);
        addChild(m_scoreFont, 3);
    }
    loadEffect(m_bonusScoreNode, "game_ccb/heading_bonus_score.ccbi", 3, "Default Timeline");
    if (m_bonusScoreNode.node) {
        m_bonusScoreNode.node->setPosition(kOffStage);
        m_bonusScoreNode.node->setVisible(true);
        // The cast gives null both when no child has the tag and when that child is not a bitmap
        // label, so the label must be tested before use.
        m_bonusScoreLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusScoreNode.node->getChildByTagByChildren(1000));
    }
    loadEffect(m_bonusNode, "game_ccb/heading_bonus.ccbi", 6, "Default Timeline");
    if (m_bonusNode.node) {
        m_bonusNode.node->setPosition(kOffStage);
        m_bonusNode.node->setVisible(false);
    }
    loadEffect(m_dustNode, "game_ccb/heading_dust.ccbi", 1, "Default Timeline");
    if (m_dustNode.node) {
        m_dustNode.node->setPosition(kOffStage);
        m_dustNode.node->setVisible(true);
    }

    // The load must come before GetPattern and GetMaxCnt, which read what it brought in.
    m_patternMaker.JsonLoad();
    m_curPattern = m_patternMaker.GetPattern(GetFeverState());
    for (int i = 0; i < m_patternMaker.GetMaxCnt(); ++i) {
        HDBall* b = makeBall("game_ccb/heading_ball.ccbi", 5, 0, 2);
        // A ball that could not be made is left out, so the list can be shorter than the count but
        // holds no null. ResetStage relies on that and uses the entries untested.
        if (!b) continue;
        b->setVisible(false);
        b->SetIsLive(false);
        b->SetIsFall(false);
        m_specialBalls.push_back(b);
    }

    LoadBallanceTable();
    m_bonusScore = getBonusValue(0);
    ResetStage();
}

// Clears the live and fall flags along with the picture, so a hidden ball does not stay in play.
// Entries can be null when makeBall failed.
void HDGameLayer::hideBonusBalls() {
    for (HDBall* b : m_bonusBalls) {
        if (!b) continue;
        b->setVisible(false);
        b->SetIsLive(false);
        b->SetIsFall(false);
    }
}

// Returns every object and flag to the start of a round without loading anything, so it serves
// both the first build and a replay.
void HDGameLayer::ResetStage() {
    const eng::Size w = win();
    eng::Random::seedFromClock();
    m_isExtendBonus = false;
    m_headingCount = 0;
    m_firstHit = true;
    m_isTouch = false;
    m_isBallFall = true;
    m_isFeverBonus = false;
    m_missBallSide = 0;
    m_isSpecialNext = m_isCurveWait = m_isCurveMode = false;
    m_curveTime = 0;
    m_curveIndex = 0;
    m_ballSpeed = eng::Point(0, 0);
    m_isItemBonus = false;
    m_bonusNode.SetVisible(false);
    hideBonusBalls();

    m_isBallReady = false;
    m_feverFull = false;
    m_feverTime = 0;
    m_feverDrainTime = 0;
    m_feverTimeOver = false;
    m_isMissBall = false;
    m_isBonusMode = false;
    m_fallSpeed = 0;

    if (m_ball) {
        // Points right and down, into the stage from the start position left of the screen. Its
        // length is close to 1: 0.25 + 0.7225 = 0.9725, whose root is about 0.99.
        m_ball->SetWay(eng::Point(0.5f, -0.85f));
        m_ball->ResetRot();
    }
    m_isSpecialWait = m_isSpecialMode = false;
    const std::vector<float> up = m_patternMaker.GetUpPower();
    // Exactly four entries are filled: a list of two leaves the last two at 0, and entries beyond
    // the fourth are ignored.
    for (size_t i = 0; i < 4; ++i) m_upPower[i] = i < up.size() ? up[i] : 0;

    if (m_ball) {
        m_ball->SetAni(0);
        m_ball->setPosition(eng::Point(-50, 300));
    }
    if (m_player) m_player->setPositionX(w.width / 2 - 1);
    if (m_missBall) {
        m_missBall->setPosition(eng::Point(w.width / 2, 700));
        m_missBall->setVisible(false);
        m_missBall->SetIsLive(false);
    }
    for (HDBall* b : m_specialBalls) {
        // Stopped first, or an action left from a wave that was cut short would go on moving the
        // hidden ball.
        b->stopAllActions();
        b->SetIsLive(false);
        b->setVisible(false);
        b->SetIsFall(true);
    }

    m_gameState = HD_GAME_STATE_READY;
    resetScoring();
    setFeverState(0);
    m_curPattern = m_patternMaker.GetPattern(0);
    scheduleReadyForGame();
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);

    m_bgNode.SetAni("bg", false);
    m_catNode.SetAni("idle", false);
    m_dogNode.SetAni("idle", false);
    for (sCCBINode* n : {&m_bgNode, &m_catNode, &m_dogNode}) n->SetVisible(true);
    if (m_catNode.node) m_catNode.node->setPosition(eng::Point(w.width / 2 - 50, w.height / 2 - 100));
    if (m_dogNode.node) m_dogNode.node->setPosition(eng::Point(w.width / 2 - 100, w.height / 2 - 50));

    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_GameUILayer) g_GameUILayer->resetStage();
    // Comes last so that the frame step is off when the reset ends; the ball and the clock wait
    // until it is scheduled again.
    unscheduleUpdateTimer();
}

// --- the frame step ---

void HDGameLayer::UpdateTimer(float dt) {
    // One kind of play runs per frame, and a special wave goes before a curve wave. During either,
    // the main ball and the bird are not updated, but the bonus balls, the fever and the clock
    // below still are.
    if (m_isSpecialMode) {
        UpdateSpecialMode();
    } else if (m_isCurveMode) {
        UpdateSpecialCurveMode(dt);
    } else {
        if (m_isBallReady) {
            UpdateBall();
        } else if (m_ball && m_player && m_player->IsColCircleToCircle(m_ball->getPosition(), kBallHalf)) {
            // Until this contact the ball is still being thrown in. Its actions must stop here, or
            // they would pull against UpdateBall, which moves it from the next frame on. The
            // contact itself already counts as a heading.
            m_isBallReady = true;
            m_ball->stopAllActions();
            Heading();
        }
        // The bird pauses while a special wave is due next.
        if (!m_isSpecialNext) UpdateMissBall();
    }
    // A miss once the time is out ends the round here.
    if (m_gameState == HD_GAME_STATE_OVER) return;
    UpdateBonusBall();
    FeverTimeUpdate(dt);
    updateTime(dt);
}

void HDGameLayer::GameOver() {
    // A wave always runs to its end: the clock asks again every frame once the time is out.
    if (inWave()) return;
    cPatternGameLayer::GameOver();
}

// --- the clock hooks ---

void HDGameLayer::onShowTimePopup() {
    // Clears the play in progress so that the round can go on from a plain throw-in. The heading
    // count is left alone here and zeroed by extendBefore.
    if (m_ball) m_ball->setPosition(eng::Point(0, 0));
    m_bonusNode.SetVisible(false);
    m_isFeverBonus = m_isBallReady = m_isCurveWait = m_isCurveMode = false;
    m_curveTime = 0;
    m_isSpecialNext = false;
    // A reset and a combo break set this to true; after the popup the next hit is not treated as a
    // first one.
    m_firstHit = false;
    m_isMissBall = false;
    m_fallSpeed = 0;
    if (m_ball) {
        m_ball->SetWay(eng::Point(0.5f, -0.85f));
        m_ball->ResetRot();
    }
    hideBonusBalls();
    m_isBonusMode = false;
}

void HDGameLayer::extendBefore() {
    // ResetStage clears this flag, so an extension does not carry over into the next round.
    m_isExtendBonus = true;
    m_headingCount = 0;
}

// --- scoring rows ---

void HDGameLayer::showPoints(const sPatternHit&, int points, int mult) {
    if (!m_scoreFont) return;
    m_scoreFont->setVisible(true);
    // A fixed place: the hit passed in is ignored, so the points show here whichever ball earned
    // them.
    m_scoreFont->setPosition(eng::Point(240, 600));
    showPointsOn(m_scoreFont, points, mult);
}

// Clearing m_isBallReady sends UpdateTimer back to waiting for the ball to meet the player. Unlike
// a combo break, this leaves the first-hit flag, the heading count and the curve state as they
// are.
void HDGameLayer::throwInAgain() {
    m_isBallReady = false;
    MakeBall();
    m_fallSpeed = 0;
    if (m_ball) {
        m_ball->SetWay(eng::Point(0.5f, -0.85f));
        m_ball->ResetRot();
    }
}

// Ends the curve and fever bonus states and throws in a new ball, with the next hit counted as a
// first one again. The bonus balls and the two animals follow in onComboBreakLast.
void HDGameLayer::onComboBreakFirst() {
    m_bonusNode.SetVisible(false);
    if (m_player) m_player->SetAni(HDPlayer::kMiss);
    m_isFeverBonus = m_isBallReady = m_isCurveWait = m_isCurveMode = false;
    m_curveTime = 0;
    m_headingCount = 0;
    MakeBall();
    m_firstHit = true;
    m_isMissBall = false;
    m_fallSpeed = 0;
    if (m_ball) {
        m_ball->SetWay(eng::Point(0.5f, -0.85f));
        m_ball->ResetRot();
    }
}

// Hides the bonus balls as hideBonusBalls does, except that their fall flags keep their values.
void HDGameLayer::onComboBreakLast() {
    for (HDBall* b : m_bonusBalls) {
        if (!b) continue;
        b->setVisible(false);
        b->SetIsLive(false);
    }
    m_isBonusMode = false;
    m_catNode.SetAni("miss", false);
    m_dogNode.SetAni("miss", false);
}

void HDGameLayer::onFeverStateBefore(int level) {
    if (level < 0 || level > 3) return;
    m_bgNode.SetAni(level == 0 ? "bg" : "bg_fever", false);
    // With a combo of 0 the player is left alone, so the miss pose set by onComboBreakFirst is not
    // replaced by the idle one.
    if (level == 0 && m_combo != 0 && m_player) m_player->SetAni(HDPlayer::kIdle);
}

void HDGameLayer::onFeverStateAfter(int level) {
    // Level 0 leaves the cat and the dog in their current sequence, so a "miss" just started by a
    // combo break can play on. Levels from 1 up also set m_isFeverBonus, which a combo break, the
    // time popup and a reset clear.
    if (level < 1) return;
    m_catNode.SetAni("fever", false);
    m_dogNode.SetAni("fever", false);
    m_isFeverBonus = true;
}
