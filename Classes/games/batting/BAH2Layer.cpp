/*
 * Runs the batting round: builds the stage once, walks through the ready, go, start and play
 * states, throws pitches on a timer and tests the balls against the batter's zone while a swing is
 * open. Control goes from onEnter through ResetStage and the cue callbacks to Update, which START
 * schedules. A touch just opens a window of frames; the judging is done in Update. Balls and
 * batter reach the layer through g_BAH2Layer, and a thrown ball is both a child of the layer and
 * an entry in m_balls, which have to be dropped together.
 */
#include "games/batting/BAH2Layer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "games/batting/BAH2Ball.h"
#include "games/batting/BAH2Cat.h"
#include "games/batting/BAH2Police.h"
#include "games/batting/BAH2UILayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/MotionStreak.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>

// --- sections: tables, construction, stage, states, frame, throws, touches (score: BAH2LayerScore.cpp) ---

BAH2Layer* g_BAH2Layer = nullptr;

// These starting values are overwritten: loadScript sets the batter's position and the ranges at
// each reset, and the create position follows the first point of the latest pitch. A new value has
// to be put there as well.
float BAH2_CAT_POS_X = 240, BAH2_CAT_POS_Y = 130;
float BAH2_CAT_HIT_HALF = 70;
float BAH2_HOMERUN_RANGE = 10;
float BAH2_HIT_RANGE = 57;
float BAH2_BALL_CREATE_POS_X = 73.5f, BAH2_BALL_CREATE_POS_Y = 456;

float BAH2Layer::ballInterval[4] = {0.15f, 0.15f, 0.15f, 0.15f};

namespace {
// Indexes into kSounds: kEffReady = 11 is "E_READY" and kEffGo = 12 is "E_GO". Moving an entry of
// the table means changing the number here.
enum eEffect {
    kEffThrow = 0,
    kEffSwing = 1,
    kEffReady = 11,
    kEffGo = 12,
};

constexpr int kEffectCount = 14;
const char* const kSounds[kEffectCount] = {"E_BASEBALL", "E_SWING",   "E_FOUL",       "E_MISS",          "E_HIT",
                                           "E_HOMERUN",  "E_F_HIT",   "E_F_HOMERUN",  "E_GAMEOVER",      "good",
                                           "V_BEST_RECORD_03", "E_READY", "E_GO",     "V_BONUS"};
const char* const kMusic = "BGM_HP2";
constexpr float kScaleRingStart = 1.2f;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Gives an empty sprite when the frame is missing, so the target and its ring can be used without
// null tests.
eng::Sprite* frameSprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (s) return s;
    eng::log("BAH2Layer: no sprite frame %s", frame);
    return eng::Sprite::create();
}

} // namespace

// --- construction ---

BAH2Layer* BAH2Layer::create() {
    auto* layer = new BAH2Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BAH2Layer::~BAH2Layer() {
    // Cleared only while it still points here, so the end of an old layer does not wipe out the
    // pointer of a newer one.
    if (g_BAH2Layer == this) g_BAH2Layer = nullptr;
    releaseManagers();
    cSound::unloadEffect();
}

cGameUILayer* BAH2Layer::hud() { return g_GameUILayer; }

void BAH2Layer::releaseManagers() {
    m_bg.ReleaseManager();
    m_feverEffect.ReleaseManager();
    m_foulEffect.ReleaseManager();
    m_baseHitEffect.ReleaseManager();
    m_homerunEffect.ReleaseManager();
}

// --- the stage ---

void BAH2Layer::onEnter() {
    cRoundLayer::onEnter();
    // Entering the stage again neither builds a second set of nodes nor resets the round.
    if (m_built) return;
    m_built = true;
    buildStage();
    ResetStage();
}

void BAH2Layer::onExit() {
    cRoundLayer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    releaseManagers();
    removeAllBalls();
}

void BAH2Layer::CreateSounds() {
    cSound::preloadBackgroundMusic(kMusic);
    cSound::preloadEffect(kSounds, kEffectCount);
}

void BAH2Layer::playSound(int index) {
    EnsureSounds();
    cSound::playEffect(index);
}

void BAH2Layer::playMusic() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void BAH2Layer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

eng::Node* BAH2Layer::loadNode(const char* file, sCCBINode& out, int z) {
    out.node = g_CCBIDataManager.loadbyCache(file, this, &out.animationManager);
    if (!out.node) {
        // A missing file leaves its piece out; every use of the node checks it.
        eng::log("BAH2Layer: %s cannot be read; left out", file);
        return nullptr;
    }
    addChild(out.node, z);
    return out.node;
}

void BAH2Layer::buildStage() {
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) m_balance = *row;
    else eng::log("BAH2Layer: no balance row for game type %d; hits score 0", kGameType);
    // Has to come before BAH2Cat::create below: the batter is dressed while being made and asks
    // this pointer for the gold pet, which the next line fills in.
    g_BAH2Layer = this;
    m_goldPet = g_Account.getItemEffect(kGoldPetEffect);
    m_noteMaker.load();

    cSound::setVolume(0.5f, 1.0f);
    scheduleSoundsLater();
    setTouchEnabled(true);

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    m_goSprite = cRoundCue::make(this, "go.png");
    reorderChild(m_goSprite, 2);
    m_readySprite = cRoundCue::make(this, "ready.png");
    reorderChild(m_readySprite, 2);

    // The sheets go into the cache ahead of the batter, the target and the ring, which look their
    // frames up by name.
    frames->addSpriteFramesWithFile("game_tps/hit.plist");
    loadNode("game_ccb/hitzunk2_bg.ccbi", m_bg, 0);
    if (eng::Node* n = loadNode("game_ccb/hitzunk_fever_eff.ccbi", m_feverEffect, 0)) n->setVisible(false);

    m_cat = BAH2Cat::create();
    if (m_cat) addChild(m_cat);

    m_target = frameSprite("target2.png");
    addChild(m_target);
    m_targetScale = frameSprite("target2_scale.png");
    // Adds the ring's colours to what lies beneath, so its black parts do not show.
    m_targetScale->setBlendFunc(eng::kBlendOne, eng::kBlendOne);
    addChild(m_targetScale);

    // The reference writes each pitcher into its slot. One that cannot be made leaves null there,
    // which loadScript and AddNote test for.
    for (BAH2Police*& p : m_pitchers) {
        p = BAH2Police::create();
        if (!p) continue;
        addChild(p, 4);
        p->setScale(0.8f);
    }
    for (sCCBINode* e : {&m_foulEffect, &m_baseHitEffect, &m_homerunEffect}) {
        const char* file = e == &m_foulEffect       ? "game_ccb/hit_eff_foul.ccbi"
                           : e == &m_baseHitEffect ? "game_ccb/hit_eff_basehit.ccbi"
                                                   : "game_ccb/hit_eff_homerun.ccbi";
        if (eng::Node* n = loadNode(file, *e, 0)) n->setVisible(false);
    }
    BAH2_BALL_CREATE_POS_X = 73.5f;
    BAH2_BALL_CREATE_POS_Y = 456;
}

void BAH2Layer::loadScript() {
    const eng::Size w = winSize();
    BAH2_HOMERUN_RANGE = 10;
    BAH2_HIT_RANGE = 57;
    BAH2_CAT_HIT_HALF = 70;
    std::fill(std::begin(ballInterval), std::end(ballInterval), 0.15f);
    BAH2_CAT_POS_X = w.width / 2;
    BAH2_CAT_POS_Y = 130;
    if (m_cat) {
        m_cat->setPosition(eng::Point(BAH2_CAT_POS_X - 77, 90));
        // In a window 480 wide the zone runs from (170, 60) to (310, 200), a square with sides of
        // 140. Its middle is the target ring and not the batter's node, which stands 77 to the
        // left.
        m_cat->setBoundingBoxRect(eng::Rect(BAH2_CAT_POS_X - BAH2_CAT_HIT_HALF, BAH2_CAT_POS_Y - BAH2_CAT_HIT_HALF,
                                            2 * BAH2_CAT_HIT_HALF, 2 * BAH2_CAT_HIT_HALF));
    }
    const float frameH = BAH2Police::getRect().height;
    // With a window 800 high and a frame height of 100, the centre pitcher stands at 800 - 50 - 70
    // = 680 and the two at the sides at 630.
    const eng::Point places[3] = {eng::Point(w.width / 2, w.height - frameH / 2 - 70),
                                  eng::Point(w.width / 2 - 158, w.height - frameH / 2 - 120),
                                  eng::Point(w.width / 2 + 158, w.height - frameH / 2 - 120)};
    for (int i = 0; i < 3; ++i)
        if (m_pitchers[i]) m_pitchers[i]->setPosition(places[i]);
    const eng::Point ring(BAH2_CAT_POS_X, BAH2_CAT_POS_Y);
    m_target->setPosition(ring);
    m_targetScale->setPosition(ring);
    m_targetScale->setScale(kScaleRingStart);
}

void BAH2Layer::removeAllBalls() {
    // Detaches the balls without removeBall, which would erase from the list while it is being
    // walked.
    for (BAH2Ball* b : m_balls) b->removeFromParentAndCleanup(true);
    m_balls.clear();
}

void BAH2Layer::ResetStage() {
    loadScript();
    removeAllBalls();
    m_homerunStreak = 0;
    m_ballSerial = 0;
    m_score = 0;
    m_noteTimer = 0;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_swingFrames = 0;
    m_feverGauge = 0;
    setFeverState(0, true);
    // Has to follow loadScript, which puts the range back to 10 and would undo the wider one.
    if (m_goldPet > 0) BAH2_HOMERUN_RANGE = 22;
    // Update stays off until START schedules it again, so no pitch is thrown during the ready and
    // go cues.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::Update));
    if (hud()) hud()->resetStage();
    // Leaves the start to the scheduler, so the round begins after this call has returned and not
    // inside onEnter.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::readyforgameOnce), 0);
}

void BAH2Layer::readyforgameOnce(float dt) { readyforgame(dt); }

// --- the round's start and its states ---

void BAH2Layer::onStartReady() {
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_combo = 0;
    m_startBonus = g_Account.getStartZunk();
    // A value of 1 gives no bonus and 3 gives 200; the test keeps 0 from turning into -100.
    if (m_startBonus > 0) m_startBonus = (m_startBonus - 1) * 100;
    m_shieldCount = g_Account.getShieldCount();
    // When the tutorial is shown, ready is left to its close callback and the round waits;
    // otherwise the cues start at once.
    if (hud() && hud()->showTutorial(true, true)) hud()->setTuClose(this, static_cast<eng::SEL_CallFunc>(&BAH2Layer::ready));
    else ready();
}

void BAH2Layer::ready() {
    if (hud()) hud()->gameStart();
    setGameState(BAH2_STATE_READY);
}

// Replays the cues without the HUD's gameStart, for an extension of a round that has already
// begun.
void BAH2Layer::ready(float) { setGameState(BAH2_STATE_READY); }

void BAH2Layer::onCueDone(eng::Node*, void* data) {
    // The next state travels through the cue's data pointer as an integer: the ready cue carries
    // GO and the go cue carries START.
    setGameState(static_cast<eBAH2GameState>(reinterpret_cast<intptr_t>(data)));
}

void BAH2Layer::setGameState(eBAH2GameState state) {
    m_gameState = state;
    const auto done = static_cast<eng::SEL_CallFuncND>(&BAH2Layer::onCueDone);
    switch (state) {
    case BAH2_STATE_READY:
        playSound(kEffReady);
        if (m_cat) m_cat->SetAni(BAH2Cat::kReady);
        cRoundCue::run(m_readySprite, this, done, reinterpret_cast<void*>(static_cast<intptr_t>(BAH2_STATE_GO)));
        break;
    case BAH2_STATE_GO:
        playSound(kEffGo);
        cRoundCue::run(m_goSprite, this, done, reinterpret_cast<void*>(static_cast<intptr_t>(BAH2_STATE_START)));
        // Touches are taken from the go cue on. At the start of a round a swing made this early
        // keeps its frames until START schedules Update, which counts them down.
        registerWithTouchDispatcher();
        break;
    case BAH2_STATE_START:
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        // The nested call leaves m_gameState at PLAY; the rest of this case then starts the frame
        // updates and the music.
        setGameState(BAH2_STATE_PLAY);
        schedule(static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::Update));
        playMusic();
        break;
    case BAH2_STATE_PLAY:
        break;
    case BAH2_STATE_OVER:
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        // Takes Update off the scheduler with everything else, so a finished round throws and
        // judges nothing more.
        unscheduleAllSelectors();
        if (hud()) hud()->gameOver(kGameType, m_score);
        break;
    }
}

void BAH2Layer::GameOver() { setGameState(BAH2_STATE_OVER); }

void BAH2Layer::onTimeUp(float) {
    // The balls still in the air are played out first.
    if (m_balls.empty()) GameOver();
}

void BAH2Layer::onGameExtended() {
    setFeverState(3, false);
    ready(0);
}

// --- the frame ---

void BAH2Layer::Update(float dt) {
    if (m_gameState == BAH2_STATE_OVER) return;
    m_noteTimer += dt;
    if (m_noteTimer >= m_noteInterval) {
        // Subtracts the old interval before AddNote sets a new one, and keeps the overshoot: a
        // timer of 2.03 with an interval of 2 goes on from 0.03.
        m_noteTimer -= m_noteInterval;
        AddNote();
    }
    // Judging never removes a ball, so the list stands still while it is walked.
    for (size_t i = 0; i < m_balls.size(); ++i) {
        BAH2Ball* ball = m_balls[i];
        ball->Update(dt);
        // Balls are appended as they are thrown, so entry 0 is the oldest. It alone moves the
        // streak and the ring.
        if (i == 0) {
            if (ball->IsHit() && m_streak) {
                m_streak->setPosition(convertToNodeSpace(ball->getParent()->convertToWorldSpace(ball->getPosition())));
            } else {
                const float ringY = m_target->getPosition().y;
                const float c = ball->getPosition().y - ringY;
                const float d = BAH2_BALL_CREATE_POS_Y - ringY;
                // Shrinks the ring as the ball comes down to it. With the ring at y = 130 and a
                // start at 456, d is 326: a ball at 456 gives 1.2, one halfway at 293 gives 0.7,
                // and one at the ring gives 0.2, which is also the floor. The test of d avoids a
                // division by zero.
                const float scale = (c >= 0 && d != 0) ? std::max(kScaleRingStart - (d - c) / d, 0.2f) : 0.2f;
                m_targetScale->setScale(scale);
            }
            // Counts the miss without waiting for the flight to end. A ball still waiting to fly
            // stands at y = 0, so the limit of -1 leaves it alone.
            if (!ball->IsSkip() && ball->getPosition().y <= -1) ball->onSkip();
        }
        // onMoveUp sets the skip flag too, so a ball already struck is not judged again in the
        // swing's remaining frames.
        if (m_swingFrames > 0 && !ball->IsSkip() && m_cat && m_cat->IsIn(ball->boundingBox())) judge(ball);
    }
    // Lowered after the walk, so the current frame is still tested: a window of 3 gives three
    // judged frames.
    if (m_swingFrames > 0) --m_swingFrames;
    if (m_gameState != BAH2_STATE_OVER) updateTime(dt);
}

// --- throws ---

void BAH2Layer::AddNote() {
    // With no throws after time has run out, the balls in the air dwindle and onTimeUp can find
    // the list empty.
    if (getGameTime() <= 0) return;
    const sBAH2NOTE* note = m_noteMaker.Get(m_feverLevel);
    if (!note) {
        // A level without pitches throws nothing; the maker is asked again a second later.
        eng::log("BAH2Layer: no pitch for fever level %d; no throw", m_feverLevel);
        m_noteInterval = std::max(m_noteInterval, 1.0f);
        return;
    }
    createBall(*note);
    // Update scales the ring by this height, so it is taken from the pitch just thrown. front()
    // needs at least one point in the pitch.
    BAH2_BALL_CREATE_POS_X = note->points.front().x;
    BAH2_BALL_CREATE_POS_Y = note->points.front().y;
    // Pitchers are 0 to 2; a larger number is the right one, a negative one the centre.
    const int pitcher = std::max(0, std::min(note->pitcher, 2));
    if (m_pitchers[pitcher]) m_pitchers[pitcher]->Throw();
    // Covers the ball's wait and its flight before the gap is added: a wait of 0.15 and a flight
    // of 1.2 give 1.35 seconds plus kThrowGap.
    m_noteInterval = getBallInteval() + note->time + kThrowGap;
    m_targetScale->setScale(kScaleRingStart);
}

BAH2Ball* BAH2Layer::createBall(const sBAH2NOTE& note) {
    // The layer keeps one streak at a time, so the previous ball's is taken off before the new one
    // is made.
    if (m_streak) m_streak->removeFromParentAndCleanup(true);
    m_streak = eng::MotionStreak::create(0.2f, 1, 88, eng::Color3B(255, 255, 255), "BeatandHit/ef_triangle.png");
    if (m_streak) {
        m_streak->setFastMode(true);
        m_streak->setBlendFunc(eng::kBlendOne, eng::kBlendOneMinusSrcAlpha);
        addChild(m_streak);
    }
    BAH2Ball* ball = BAH2Ball::create();
    // Raised before use, so the first ball after a reset gets id 1; with id 0 BAH2Ball::onRemove
    // would return without removing it.
    ++m_ballSerial;
    ball->setId(m_ballSerial);
    addChild(ball, 1);
    m_balls.push_back(ball);
    playSound(kEffThrow);
    ball->onThrow(&note);
    return ball;
}

void BAH2Layer::removeBall(BAH2Ball* ball) {
    auto it = std::find(m_balls.begin(), m_balls.end(), ball);
    // A ball that is not in the list has been taken off already, so a repeated call does nothing.
    if (it == m_balls.end()) return;
    m_balls.erase(it);
    ball->removeFromParentAndCleanup(true);
}

// --- touches ---

bool BAH2Layer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* ui = hud();
    // A touch taken by the tutorial is claimed here and starts no swing.
    if (ui && ui->tutorialTakesTouch(this, [this] { ready(); })) return true;
    // A touch during an open swing is claimed but does not prolong the window or play the sound
    // again.
    if (m_swingFrames < 1) {
        if (g_BAH2UILayer) g_BAH2UILayer->touchBegan();
        playSound(kEffSwing);
        if (m_cat) m_cat->onTouch(touch->getLocation());
        m_swingFrames = kSwingFrames;
    }
    return true;
}

void BAH2Layer::ccTouchEnded(eng::Touch*, eng::Event*) {
    // Also comes for a touch that opened no swing and sent no touchBegan, so the HUD has to bear
    // an unpaired call.
    if (g_BAH2UILayer) g_BAH2UILayer->touchEnd();
}
