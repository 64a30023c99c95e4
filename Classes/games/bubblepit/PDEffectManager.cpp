/*
 * Borrows effects and score pop-ups from the pool, shows them as children and returns them when
 * they finish. Each active object is both a child and an entry in one of two lists, and the list
 * decides whether it may still be handed back. The pool is fetched on entering the scene, or by
 * the first add() or addScore() that finds none; without a pool or a free object the request is
 * dropped.
 */
#include "Classes/games/bubblepit/PDEffectManager.h"

#include "Classes/games/bubblepit/PDEffect.h"
#include "Classes/games/bubblepit/PDGameMain.h"
#include "Classes/games/bubblepit/PDPool.h"
#include "Classes/games/bubblepit/PDScore.h"

#include <algorithm>

PDEffectManager* PDEffectManager::create() {
    auto* layer = new PDEffectManager();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void PDEffectManager::onEnter() {
    eng::Layer::onEnter();
    m_pool = g_pdGameMain ? g_pdGameMain->getPool() : nullptr;
}

void PDEffectManager::onExit() {
    eng::Layer::onExit();
    releaseAll();
}

void PDEffectManager::releaseAll() {
    std::vector<PDEffect*> effects;
    // The list is emptied before the loop, so a remove() that arrives while an effect is leaving
    // finds no entry: the loop stays valid and nothing reaches the pool twice.
    effects.swap(m_effectList);
    for (PDEffect* effect : effects) {
        effect->removeFromParentAndCleanup(true);
        if (m_pool) m_pool->pushEffect(effect);
    }
    std::vector<PDScore*> scores;
    scores.swap(m_scoreList);
    for (PDScore* score : scores) {
        score->removeFromParentAndCleanup(true);
        if (m_pool) m_pool->pushScore(score);
    }
}

void PDEffectManager::add(int type, const eng::Point& point, const char* animation) {
    if (!m_pool) m_pool = g_pdGameMain ? g_pdGameMain->getPool() : nullptr;
    if (!m_pool) return;
    PDEffect* effect = m_pool->popEffect(type);
    if (!effect) return;
    addChild(effect);
    m_effectList.push_back(effect);
    // Started after addChild(), because entering the stage is what makes the effect its timeline's
    // delegate.
    effect->reset(point, animation);
}

void PDEffectManager::remove(PDEffect* effect) {
    auto it = std::find(m_effectList.begin(), m_effectList.end(), effect);
    // An effect that is no longer listed has already been handed back, so a repeated end of
    // animation does nothing.
    if (it == m_effectList.end()) return;
    m_effectList.erase(it);
    effect->removeFromParentAndCleanup(true);
    if (m_pool) m_pool->pushEffect(effect);
}

void PDEffectManager::addScore(int points, int mag, bool isBonus, float delay, int bonus, const eng::Point& point) {
    if (!m_pool) m_pool = g_pdGameMain ? g_pdGameMain->getPool() : nullptr;
    if (!m_pool) return;
    PDScore* score = m_pool->popScore();
    if (!score) return;
    addChild(score);
    score->ShowScore(points, mag, isBonus, delay, bonus);
    score->setPosition(point);
    m_scoreList.push_back(score);
}

void PDEffectManager::removeScore(PDScore* score) {
    auto it = std::find(m_scoreList.begin(), m_scoreList.end(), score);
    if (it == m_scoreList.end()) return;
    m_scoreList.erase(it);
    // Detached first, so the pool gets a pop-up without a parent, ready for the next addChild().
    score->removeFromParentAndCleanup(true);
    if (m_pool) m_pool->pushScore(score);
}
