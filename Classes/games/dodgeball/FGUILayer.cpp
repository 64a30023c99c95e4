#include "Classes/games/dodgeball/FGUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/dodgeball/FGBallNodeLayer.h"
#include "Classes/games/dodgeball/FGDogObjectLayer.h"
#include "Classes/games/dodgeball/FGGameLayer.h"
#include "Classes/games/dodgeball/FGGuide.h"
#include "Classes/games/dodgeball/FGSupportObjectLayer.h"

#include "engine/actions/ActionSpline.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
const char* const kSounds[FGUILayer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "DODGEBALL_02", "E_GUNSHOT_02_03", "E_GOOD_05",
    "DODGEBALL_SHOT_01", "DODGEBALL_FSHOT_01", "Pang-fever", "Pang-fever_02", "Pang-fever_03", "V_BONUS",
    "E_BLOCK_CHANGE_02"};
constexpr int kGameType = 38;
constexpr float kCatY = 600;
constexpr float kPassTime = 0.3f;
constexpr float kHitDelay = 0.3f;
constexpr float kCooldown = 0.3f;
constexpr float kNextTurnDelay = 0.7f;
// A segment of no length of time would make a forever-repeated walk loop without end in one frame.
constexpr float kShortestSegment = 0.05f;

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
eng::Point aimOrigin() { return eng::Point(win().width / 2, 70); }
float distance(const eng::Point& a, const eng::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
float frameWidth(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    return s ? s->getContentSize().width : 0;
}
eng::FiniteTimeAction* segment(const eng::Point& from, const eng::Point& to, float duration) {
    const float d = std::max(duration, kShortestSegment);
    return eng::Spawn::createWithTwoActions(eng::MoveBy::create(d, eng::Point(to.x - from.x, to.y - from.y)),
                                            eng::ScaleTo::create(d, FGUILayer::scaleSet(to.y)));
}
void restart(sCCBINode& n, const char* timeline) {
    if (!n.node) return;
    n.node->setVisible(false);
    n.node->setVisible(true);
    n.SetAni(timeline, false);
}
} // namespace

const eng::Point FGUILayer::kReadyPoint(240, 120);

float FGUILayer::scaleSet(float y) {
    if (y - 150 < 150) return 1;
    return 1 - (y - 150) / 150 * 0.05f;
}

float FGUILayer::getCatXPosition(int i) {
    switch (i) {
    case 0: return 80;
    case 1: return 240;
    case 2: return 400;
    default: return 0;
    }
}

FGUILayer::FGUILayer() = default;

FGUILayer::~FGUILayer() {
    if (g_GameUILayer && g_GameUILayer == m_hud) g_GameUILayer = nullptr;
    for (FGDogObjectLayer* d : m_dogs) d->release();
    m_dogs.clear();
    for (sCCBINode* n : {&m_bg, &m_playerCat, &m_fireEffect, &m_nextEffect}) n->Unload();
    for (sCCBINode& n : m_hitEffects) n.Unload();
}

// --- building the field ---

bool FGUILayer::init() {
    if (!eng::Layer::init()) return false;
    if (m_built) return true;
    m_built = true;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("game_tps/pigu.plist");
    cache->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    createGameControll();
    m_hud = loadRoundHud(this, "FGUILayer");
    if (m_hud) reorderChild(m_hud, 3);
    m_goSign = cRoundCue::make(this, "go.png");
    m_readySign = cRoundCue::make(this, "ready.png");
    for (eng::Sprite* s : {m_goSign, m_readySign})
        if (s) reorderChild(s, 3);
    m_ballWidth = frameWidth("ball.png");
    m_dogRadius = 0.9f * frameWidth("dog01.png");
    m_bigDogRadius = 0.9f * frameWidth("dog02.png");
    m_gameState = kFGReady;
    return true;
}

void FGUILayer::createGameControll() {
    m_supportFrozen = m_walksRight = true;
    m_thrown = m_flightOver = m_caught = m_supportAiming = m_supportHitDelay = m_gameOver = m_fireShown = false;
    m_aimLeft = m_firstFlight = m_fireBall = m_missed = m_countPlayed = false;
    m_hitEffectIndex = m_throwNumber = 0;
    m_ballSpeed = kBallSpeed;
    clearDogList();

    if (m_bg.Load("game_ccb/pigu_bg.ccbi", this, this)) m_bg.SetAni("bg01", false);

    char file[48];
    std::snprintf(file, sizeof file, "pc_ccb/pc_pigu_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    if (m_playerCat.Load(file, this, this)) {
        reorderChild(m_playerCat.node, 3);
        m_playerCat.SetAni("idle", false);
        m_playerCat.node->setPosition(eng::Point(240, 50));
        m_playerCat.node->setAnchorPoint(eng::Point(0, 0));
    } else {
        eng::log("[W] FGUILayer - %s cannot be read; the cat throws unseen", file);
    }

    m_ball = FGBallNodeLayer::create();
    if (m_ball) {
        m_ball->createBall();
        m_ball->setPosition(kReadyPoint);
        addChild(m_ball, 2);
    }
    const eng::Size w = win();
    if (m_nextEffect.Load("game_ccb/pigu_eff_next.ccbi", this, this)) {
        reorderChild(m_nextEffect.node, 3);
        m_nextEffect.node->setPosition(eng::Point(w.width / 2, w.height / 2));
        m_nextEffect.node->setVisible(false);
    }
    if (m_fireEffect.Load("game_ccb/pigu_eff_fire.ccbi", this, this)) m_fireEffect.node->setVisible(false);
    setCatPosition(0, eng::Point(getCatXPosition(1), kCatY), true);
    setCatAni(0, 0);
    for (sCCBINode& e : m_hitEffects)
        if (e.Load("game_ccb/pigu_eff_hit01.ccbi", this, this)) e.node->setVisible(false);
    m_guide = FGGuide::create();
    if (m_guide) {
        addChild(m_guide, 0);
        m_guide->setVisible(false);
        m_guide->setStart(aimOrigin());
    }
}

void FGUILayer::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/pigu.plist");
    // The sounds wait for the entry: the scene is built frames before it, under the main menu,
    // whose music plays on at its own volume until then.
    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(kSounds, kSoundCount);
    cSound::setVolume(0.4f, 1.0f);
}

void FGUILayer::onExit() { eng::Layer::onExit(); }

// The field is taken down at clean-up: the scene may leave the stage and come back on the way in.
void FGUILayer::cleanup() {
    unscheduleAllSelectors();
    clearDogList();
    cSound::unloadEffect();
    for (sCCBINode& e : m_hitEffects) e.Unload();
    for (sCCBINode* n : {&m_fireEffect, &m_bg, &m_playerCat, &m_nextEffect}) n->Unload();
    if (m_cat) m_cat->removeFromParentAndCleanup(true);
    if (m_ball) m_ball->removeFromParentAndCleanup(true);
    m_cat = nullptr;
    m_ball = nullptr;
    eng::Layer::cleanup();
}

void FGUILayer::playSound(int index, int n) {
    if (index < 0 || index >= kSoundCount) return;
    cSound::playEffect(index, false, n);
}

void FGUILayer::playSoundCount() {
    if (m_countPlayed) return;
    m_countPlayed = true;
    cSound::stopBackgroundMusic();
    playSound(kSndLastCount, 2);
}

void FGUILayer::PlayBGM() { cSound::playBackgroundMusic(true); }

// --- round states and fever ---

void FGUILayer::setGameStateBySender(eng::Node*, void* state) {
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void FGUILayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case kFGReady:
        playSound(kSndReady, 1);
        cRoundCue::run(m_readySign, this, static_cast<eng::SEL_CallFuncND>(&FGUILayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kFGGo)));
        break;
    case kFGGo:
        playSound(kSndGo, 1);
        cRoundCue::run(m_goSign, this, static_cast<eng::SEL_CallFuncND>(&FGUILayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kFGStart)));
        break;
    case kFGStart:
        if (m_readySign) m_readySign->setVisible(false);
        if (m_goSign) m_goSign->setVisible(false);
        m_gameState = kFGPlay;
        if (m_gameLayer) m_gameLayer->startGame();
        m_supportFrozen = false;
        setCatAni(0, 2);
        PlayBGM();
        break;
    case kFGOver:
        m_playerCat.SetAni("idle", false);
        cSound::stopBackgroundMusic();
        break;
    default: break;
    }
}

void FGUILayer::resetStageInit() {
    m_thrown = m_flightOver = m_caught = m_supportAiming = m_supportHitDelay = m_countPlayed = m_fireBall = false;
    m_hitEffectIndex = m_throwNumber = 0;
    m_ballSpeed = kBallSpeed;
    if (m_ball) {
        m_ball->setVisible(true);
        m_ball->setAni(0);
    }
    m_bg.SetAni("bg01", false);
    m_playerCat.SetAni("idle", false);
    reLoadToBall();
}

void FGUILayer::setFeverState(int level) {
    cGameUILayer* hud = g_GameUILayer;
    const eng::Size w = win();
    const eng::Point text(w.width / 2, w.height / 3 + 100);
    switch (level) {
    case 0:
        m_fever = 0;
        if (m_gameLayer) m_gameLayer->setFeverMaxCombo(0);
        if (hud) {
            hud->setFeverMode(3, true);
            hud->setFeverZero();
        }
        break;
    case 1:
        if (m_gameLayer) m_gameLayer->setFeverMaxCombo(1);
        m_fever = 1;
        if (m_gameLayer) m_gameLayer->setFeverTimer(1);
        if (hud) {
            hud->setFeverMode(0, true);
            hud->setFeverModeText(0, text);
        }
        break;
    case 2:
        g_Setting.setHideTutorialWhenNextPlay(kGameType);
        if (m_gameLayer) m_gameLayer->setFeverMaxCombo(2);
        m_fever = 2;
        if (m_gameLayer) m_gameLayer->setFeverTimer(2);
        if (hud) {
            hud->setFeverMode(1, true);
            hud->setFeverModeText(1, text);
        }
        break;
    case 3:
        m_fever = 3;
        if (m_gameLayer) m_gameLayer->setFeverTimer(3);
        if (hud) {
            hud->setFeverMode(2, true);
            hud->setFeverModeText(2, text);
            hud->setFeverPercent(100, 2);
        }
        break;
    default: break;
    }
}

void FGUILayer::setIsFireBall(bool flag) {
    m_fireBall = flag;
    if (flag) {
        m_playerCat.SetAni("fever", false);
        m_bg.SetAni("fever", false);
        if (m_ball) m_ball->setAni(1);
    } else {
        m_playerCat.SetAni("idle", false);
        m_bg.SetAni("bg01", false);
        if (m_ball) m_ball->setAni(0);
    }
}

// --- dogs ---

void FGUILayer::turnCreate(const FGPatternLoadLayer::turn_info& pattern) {
    clearDogList();
    const float D = pattern.speed;
    for (size_t i = 0; i < pattern.obj.size(); ++i) {
        const FGPatternLoadLayer::dog_moving path = m_gameLayer ? m_gameLayer->getDogMoving(pattern.obj[i]) : FGPatternLoadLayer::dog_moving();
        const int kind = i < pattern.type.size() ? pattern.type[i] : 0;
        const eng::Point S = path.strPos;
        const std::vector<eng::Point>& P = path.movPos;
        const size_t n = P.size();
        // A path without move points stands, as one whose only point is its start.
        const bool walking = !(n == 0 || (n == 1 && isSamePos(P[0], S)));
        FGDogObjectLayer* dog = FGDogObjectLayer::create();
        if (!dog) continue;
        dog->createNodes(kind, walking);
        dog->setPosition(S);
        dog->setScale(scaleSet(S.y));
        dog->retain();
        std::vector<eng::FiniteTimeAction*> segs;
        if (n > 0) segs.push_back(segment(S, P[0], D));
        for (size_t j = 0; j < 4 && j < n; ++j) {
            if (j == n - 1) {
                if (isSamePos(P[j], S)) break;
                segs.push_back(segment(P[j], S, D));
            } else {
                if (isSamePos(P[j + 1], P[j])) break;
                segs.push_back(segment(P[j], P[j + 1], D));
            }
        }
        m_dogs.push_back(dog);
        addChild(dog, 1);
        if (segs.size() >= 2) dog->runAction(eng::RepeatForever::create(eng::Sequence::create(segs)));
    }
}

void FGUILayer::missCreate(const FGPatternLoadLayer::miss_moving& path) {
    FGDogObjectLayer* dog = FGDogObjectLayer::create();
    if (!dog) return;
    const eng::Point S = path.strPos;
    const std::vector<eng::Point>& P = path.movPos;
    const size_t n = P.size();
    dog->createNodes(FGDogObjectLayer::kBaby, false);
    dog->setPosition(S);
    dog->setScale(scaleSet(S.y));
    dog->retain();
    addChild(dog, 1);
    m_dogs.push_back(dog);
    if (n == 0 || isSamePos(P[0], S)) return;
    auto duration = [&](size_t j) { return j < path.speed.size() ? path.speed[j] : 0.0f; };
    std::vector<eng::FiniteTimeAction*> segs;
    segs.push_back(segment(S, P[0], duration(0)));
    for (size_t j = 1; j <= 4 && j + 1 < n; ++j) segs.push_back(segment(P[j], P[j + 1], duration(j)));
    dog->runAction(eng::RepeatForever::create(eng::Sequence::create(segs)));
}

void FGUILayer::removeDogNode(FGDogObjectLayer* dog) {
    if (!dog) return;
    auto it = std::find(m_dogs.begin(), m_dogs.end(), dog);
    if (it == m_dogs.end()) return;
    m_dogs.erase(it);
    dog->removeFromParentAndCleanup(true);
    dog->release();
}

void FGUILayer::clearDogList() {
    while (!m_dogs.empty()) removeDogNode(m_dogs.back());
    m_removals.clear();
    m_removedCount = 0;
}

void FGUILayer::removeIndexCheck(int index) {
    const size_t used = std::min(m_removals.size(), static_cast<size_t>(std::max(0, m_removedCount)));
    for (size_t i = 0; i < used; ++i)
        if (m_removals[i].index == index) return;
    sRemove r;
    r.index = index;
    r.active = true;
    r.visible = true;
    r.delay = 0.3f;
    m_removals.resize(used);
    m_removals.push_back(r);
}

void FGUILayer::removeVisibleCheck(float dt) {
    const size_t used = std::min(m_removals.size(), static_cast<size_t>(std::max(0, m_removedCount)));
    for (size_t i = 0; i < used; ++i) {
        sRemove& r = m_removals[i];
        const float d = r.delay;
        if (r.active && d >= 0) r.delay -= dt;
        if (r.active && r.visible && d <= 0) {
            r.visible = false;
            if (r.index >= 0 && static_cast<size_t>(r.index) < m_dogs.size()) m_dogs[static_cast<size_t>(r.index)]->setVisible(false);
        }
    }
}

// --- aim and throw ---

void FGUILayer::setGuideLine(const eng::Point& point) {
    const eng::Point origin = aimOrigin();
    if (!FGGuide::isEnable(origin, point)) return;
    m_lastAim = point;
    eng::Point end = point;
    for (FGDogObjectLayer* dog : m_dogs) {
        if (dog->getIsReverseFlag()) continue;
        const eng::Point d = dog->getPosition();
        if (d.x - 70 <= point.x && point.x <= d.x + 70 && point.y >= d.y - 30) {
            end = eng::Point(point.x, d.y - 30);
            break;
        }
    }
    m_aimLeft = point.x < origin.x;
    eng::log("p1.x : %f, p2.x : %f", origin.x, point.x);
    if (m_guide) m_guide->setPointList({origin, end});
}

void FGUILayer::setGuideLineVisible(bool flag) {
    if (m_guide) m_guide->setVisible(flag);
}

void FGUILayer::moveToBall() {
    // Before the first accepted aim of the round the guide points nowhere: nothing is thrown.
    if (!m_guide || m_guide->getPointList().size() < 2) return;
    m_direction = m_guide->getDirection();
    m_thrown = true;
    m_missed = false;
    m_firstFlight = true;
    m_playerCat.SetAni(m_fireBall ? "fever throw" : "throw", false);
    playSound(m_fireBall ? kSndFireShot : kSndShot, 1);
}

// --- the frame ---

bool FGUILayer::isShootReady() const {
    if (!m_ball) return false;
    const eng::Point b = m_ball->getPosition();
    return m_times.shootCooldown <= 0 && !(m_gameLayer && m_gameLayer->getIsTouchState()) && b.x == kReadyPoint.x &&
           b.y == kReadyPoint.y;
}

void FGUILayer::placeBall(const eng::Point& p) {
    if (m_ball) m_ball->setPosition(p);
}

void FGUILayer::updateUISchedule(float dt) {
    if (!m_ball || !m_gameLayer) return;
    const eng::Point B = m_ball->getPosition();
    if (!m_supportFrozen) moveCat(dt);
    if (m_gameOver) {
        m_gameLayer->setScheduleEnd();
        m_ball->setAni(2);
        m_caught = false;
        return;
    }
    if (!m_thrown) {
        if (isShootReady()) {
            ballReadySet();
            eng::log("Re Ball OK");
            m_ballSpeed = kBallSpeed;
        }
    } else if (!m_flightOver) {
        m_flightOver = isTopBall(dt, B);
    }
    if (m_thrown && m_flightOver) {
        if (!m_caught) {
            rePassBallSet();
            if (!m_missed && !m_fireBall && m_throwHits == 0) {
                if (m_gameLayer->resetCombo()) {
                    eng::log("miss 2");
                    m_missed = true;
                    m_times.shootCooldown = 0;
                    placeBall(eng::Point(0, 0));
                }
                return;
            }
        } else if (m_missed || m_gameLayer->makeTurnCheck()) {
            if (!m_supportAiming) {
                m_times.passDelay = kPassTime;
                m_ball->stopAllActions();
                m_ball->runAction(eng::MoveTo::create(kPassTime, kReadyPoint));
                m_supportAiming = true;
            } else if (m_times.passDelay > 0) {
                m_times.passDelay -= dt;
                if (m_times.passDelay <= -1) m_supportAiming = false;
            } else if (distance(B, kReadyPoint) < 1.5f * m_ballWidth) {
                m_ball->stopAllActions();
                placeBall(kReadyPoint);
                eng::log("pass OK");
                m_caught = m_flightOver = m_thrown = false;
                catRePassSet();
            }
        } else if (!m_supportAiming) {
            // The pass is aimed from the cat's hands, where the catch put the ball in this very
            // frame: from the frame's start point the pass flies past its dog and never lands.
            jumpingCatNearSet(m_ball->getPosition());
            // No dog left to pass to: the ball goes home.
            if (m_targetDog == kNoTarget) rePassBallSet();
        } else if (!m_supportHitDelay) {
            const eng::Size w = win();
            if (B.y < -m_ballWidth || B.y > w.height + m_ballWidth || B.x < -m_ballWidth || B.x > w.width + m_ballWidth) {
                // A pass that has left the field (its dog walked off the line) would hold the
                // ball for the rest of the round: it goes home instead.
                eng::log("[W] FGUILayer - the pass left the field; the ball goes home");
                rePassBallSet();
            } else if (isNearMoveBall(dt, B)) {
                eng::log("cat NearDog Hit");
                ++m_throwHits;
                FGDogObjectLayer* dog = m_dogs[static_cast<size_t>(m_targetDog)];
                hitDog(m_targetDog, B.x <= dog->getPositionX(), m_throwNumber);
                const bool down = dog->setIsReverseFlag(true);
                if (down) {
                    removeIndexCheck(m_targetDog);
                    ++m_removedCount;
                }
                m_gameLayer->addCombo(dog, down, m_throwNumber, false);
                m_ball->setAni(2);
                if (m_gameLayer->makeTurnCheck()) {
                    rePassBallSet();
                } else {
                    m_times.hitDelay = kHitDelay;
                    m_supportHitDelay = true;
                }
            }
        } else {
            m_times.hitDelay -= dt;
            if (m_times.hitDelay <= 0) {
                m_supportHitDelay = false;
                rePassBallSet();
            }
        }
    }
    removeVisibleCheck(dt);
    if (m_times.shootCooldown >= 0) m_times.shootCooldown -= dt;
}

bool FGUILayer::isTopBall(float dt, const eng::Point& B) {
    const float step = std::min(m_ballSpeed * dt, m_ballWidth * scaleSet(B.y));
    const eng::Point N(B.x + m_direction.x * step, B.y + m_direction.y * step);
    placeBall(N);
    m_ball->setScale(scaleSet(N.y));
    if (m_fireBall && m_fireEffect.node) {
        if (!m_fireShown) {
            m_fireShown = true;
            restart(m_fireEffect, "shoot");
        }
        setFireBallEffect(N, B);
        m_fireEffect.node->setPosition(eng::Point(N.x, N.y + 40));
    }
    const eng::Size w = win();
    if (N.y >= w.height || N.x >= w.width + m_ballWidth || N.x <= -m_ballWidth) {
        eng::log("top OK");
        return true;
    }
    for (size_t i = 0; i < m_dogs.size(); ++i) {
        FGDogObjectLayer* dog = m_dogs[i];
        if (!isHitDogCheck(static_cast<int>(i), B, dog->getPosition())) continue;
        const bool side = N.x <= dog->getPositionX();
        hitDog(static_cast<int>(i), side, m_throwNumber);
        const bool down = dog->setIsReverseFlag(true);
        if (down) {
            removeIndexCheck(static_cast<int>(i));
            ++m_removedCount;
        }
        if (!m_fireBall) {
            if (!m_firstFlight || (m_aimLeft != side)) {
                if (m_direction.x >= 0.7f && m_direction.x <= 0.9f) m_ballSpeed += 300;
                m_direction.x = -(m_direction.x * 1.5f);
            }
            if (m_direction.x <= 0.1f) m_direction.x = -0.5f;
            m_firstFlight = false;
        }
        if (dog->getTypeNum() == FGDogObjectLayer::kBaby) {
            if (m_gameLayer->resetCombo()) {
                eng::log("miss !!");
                m_missed = true;
                dog->setDogAnimation(side, m_throwNumber, false);
            }
        } else {
            ++m_throwHits;
            m_gameLayer->addCombo(dog, down || m_fireBall, m_throwNumber, m_fireBall);
        }
        break;
    }
    return catJumping(B);
}

bool FGUILayer::isHitDogCheck(int index, const eng::Point& ball, const eng::Point& dogPoint) const {
    if (m_missed || index < 0 || static_cast<size_t>(index) >= m_dogs.size()) return false;
    const FGDogObjectLayer* dog = m_dogs[static_cast<size_t>(index)];
    if (dog->getIsReverseFlag()) return false;
    if (!dog->isFirstHit(m_throwNumber) && !m_caught) return false;
    float radius = m_fireBall ? m_dogRadius * 1.8f : m_dogRadius * scaleSet(dogPoint.y);
    if (dog->getTypeNum() == FGDogObjectLayer::kBig) radius = m_bigDogRadius;
    return distance(ball, dogPoint) < radius;
}

bool FGUILayer::isNearMoveBall(float dt, const eng::Point& B) {
    const float step = std::min(kPassSpeed * dt, m_ballWidth * scaleSet(B.y));
    const eng::Point N(B.x + m_direction.x * step, B.y + m_direction.y * step);
    placeBall(N);
    m_ball->setScale(scaleSet(N.y));
    const bool hit = isHitDogCheck(m_targetDog, N, m_supportTarget);
    if (hit) eng::log("hit OK");
    return hit;
}

void FGUILayer::hitDog(int index, bool side, int throwNumber) {
    if (index < 0 || static_cast<size_t>(index) >= m_dogs.size()) return;
    FGDogObjectLayer* dog = m_dogs[static_cast<size_t>(index)];
    sCCBINode& effect = m_hitEffects[m_hitEffectIndex];
    if (effect.node) effect.node->setPosition(dog->getPosition());
    restart(effect, "hit");
    dog->stopAllActions();
    dog->setDogAnimation(side, throwNumber, m_fireBall);
    m_hitEffectIndex = (m_hitEffectIndex + 1) % kHitEffects;
}

bool FGUILayer::catJumping(const eng::Point& B) {
    if (m_fireBall || m_missed || B.y < 500 || !m_cat) return false;
    const eng::Point c = m_cat->getPosition();
    if (!(distance(B, c) < m_dogRadius * scaleSet(c.y))) return false;
    m_cat->setCatAni(1);
    placeBall(eng::Point(c.x, c.y + 50));
    m_caught = true;
    m_supportFrozen = true;
    playSound(kSndCatch, 1);
    return true;
}

void FGUILayer::jumpingCatNearSet(const eng::Point& B) {
    m_targetDog = kNoTarget;
    float best = 0;
    for (size_t i = 0; i < m_dogs.size(); ++i) {
        FGDogObjectLayer* dog = m_dogs[i];
        // A dog already down cannot be hit: a pass to it would never end.
        if (dog->getTypeNum() == FGDogObjectLayer::kBaby || dog->getIsReverseFlag()) continue;
        bool pending = false;
        for (int r = 0; r < m_removedCount && static_cast<size_t>(r) < m_removals.size(); ++r)
            if (m_removals[static_cast<size_t>(r)].index == static_cast<int>(i)) pending = true;
        if (pending) continue;
        const float d = distance(B, dog->getPosition());
        if (m_targetDog == kNoTarget || d < best) {
            m_targetDog = static_cast<int>(i);
            best = d;
        }
    }
    if (m_targetDog == kNoTarget) return;
    const eng::Point target = m_dogs[static_cast<size_t>(m_targetDog)]->getPosition();
    if (m_guide) {
        m_guide->setPointList({B, target});
        m_direction = m_guide->getDirection();
    }
    m_supportTarget = target;
    m_supportAiming = true;
}

void FGUILayer::setFireBallEffect(const eng::Point& n, const eng::Point& b) {
    if (!m_fireEffect.node) return;
    const float dx = n.x - b.x, dy = n.y - b.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A step of no length has no direction: the flame keeps the one it had.
    if (IsZero(len)) return;
    float angle = std::acos(std::clamp(dy / len, -1.0f, 1.0f)) * 57.29578f;
    if (m_lastAim.x <= 272) angle = -angle;
    m_fireEffect.node->setRotation(angle);
}

void FGUILayer::ballReadySet() {
    ++m_throwNumber;
    m_throwHits = 0;
    if (!m_fireBall) {
        m_playerCat.SetAni("idle", false);
        if (m_ball) m_ball->setAni(0);
        if (m_fireEffect.node) {
            m_fireEffect.node->setVisible(false);
            m_fireEffect.node->setRotation(0);
        }
    } else {
        if (m_ball) m_ball->setAni(1);
        m_fireShown = false;
        if (m_fireEffect.node && m_ball) m_fireEffect.node->setPosition(m_ball->getPosition());
    }
    if (m_gameLayer && !m_gameLayer->makeTurnCheck()) m_gameLayer->setIsTouchState(true);
    m_caught = m_supportAiming = false;
}

void FGUILayer::reLoadToBall() {
    if (!m_ball) return;
    m_ball->stopAllActions();
    m_ball->setVisible(false);
    m_ball->setAni(0);
    m_ball->setPosition(eng::Point(0, 0));
    m_ball->setVisible(true);
    m_ball->setScale(1);
    if (auto* path = eng::CardinalSplineStepBy::create(kPassTime, {eng::Point(-100, 0), eng::Point(100, 150), kReadyPoint}, 0))
        m_ball->runAction(path);
}

void FGUILayer::rePassBallSet() {
    reLoadToBall();
    // The cat caught the ball and stood still; it walks on now the ball goes home.
    if (m_supportFrozen && m_gameState == kFGPlay) setCatAni(0, 2);
    m_flightOver = m_supportFrozen = m_thrown = false;
    m_times.shootCooldown = kCooldown;
    clearTurnChecker();
}

void FGUILayer::catRePassSet() {
    if (m_supportFrozen && m_gameState == kFGPlay) setCatAni(0, 2);
    m_supportFrozen = false;
    clearTurnChecker();
}

void FGUILayer::clearTurnChecker() {
    if (m_missed || !m_gameLayer || !m_gameLayer->makeTurnCheck()) return;
    eng::log("Turn Clear");
    restart(m_nextEffect, "default");
    playSound(kSndTurnClear, 1);
    scheduleOnce(schedule_selector(FGUILayer::nextTurn), kNextTurnDelay);
}

void FGUILayer::nextTurn(float) {
    if (m_nextEffect.node) m_nextEffect.node->setVisible(false);
    if (m_gameLayer && !m_gameOver) m_gameLayer->makeTurn(0);
}

// --- support cat ---

void FGUILayer::setCatPosition(int, const eng::Point& point, bool create) {
    if (create && !m_cat) {
        m_cat = FGSupportObjectLayer::create();
        if (m_cat) {
            m_cat->createCat();
            addChild(m_cat, 0);
        }
    }
    if (!m_cat) return;
    m_cat->setPosition(point);
    m_cat->setScale(scaleSet(point.y));
}

void FGUILayer::setCatAni(int, int i) {
    if (m_cat) m_cat->setCatAni(i);
}

void FGUILayer::moveCat(float) {
    if (!m_cat) return;
    float x = m_cat->getPositionX();
    if (m_walksRight) {
        if (x >= 400) m_walksRight = false;
        x += 1.3f;
    } else {
        if (x <= 80) m_walksRight = true;
        x -= 1.3f;
    }
    m_cat->setPosition(eng::Point(x, m_cat->getPositionY()));
}
