#pragma once
// The match-3 board's reusable nodes: a scene-file effect played by timeline name (once, or
// after a delay), the score pop-up of a clear, and the player character cheering in the last
// bonus. All are made once per round and reused in rings.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class cScoreFont;

class cM3Effect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cM3Effect* create();
    ~cM3Effect() override;
    bool init() override { return eng::Layer::init(); }
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cM3Effect"; }

    void Initccb(const char* file);
    // The scene file an effect made empty loads later: it takes its place among its siblings at
    // once, and Load (or its first SetAni or showing) builds the file.
    void SetFile(const char* file) { mFile = file; }
    // Builds the file given to SetFile unless it is built: true when it built it now.
    bool Load();
    void SetAni(const char* name, float delay, bool hideAtEnd);
    void SetVisible(bool show);
    const sCCBINode& getNode() const { return mNode; }

private:
    void SetAnibyDelay(float dt);
    sCCBINode mNode;
    const char* mFile = nullptr;   // a file still to load (static storage)
    std::string mPendingName;
    bool mHideAtEnd = true;
};

class cM3EffectScore : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static cM3EffectScore* create();
    bool init() override { return eng::Layer::init(); }
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cM3EffectScore"; }

    void Initccb(const char* ignored);
    void ShowScoreEffect(int points, int multiplier, bool bonusFlag, float delay, int bonus);
    cScoreFont* getScoreLabel() const { return mScoreLabel; }
    cScoreFont* getBonusLabel() const { return mBonusLabel; }
    int getPoints() const { return mPoints; }
    int getBonus() const { return mBonus; }
    bool getBonusFlag() const { return mBonusFlag; }

private:
    void SetAnibyDelay(float dt);
    void hideLabels();
    cScoreFont* mScoreLabel = nullptr;   // children
    cScoreFont* mBonusLabel = nullptr;
    int mPoints = 0;
    int mMultiplier = 1;
    bool mBonusFlag = false;
    int mBonus = 0;
};

class cM3Player : public eng::Layer {
public:
    static cM3Player* create();
    ~cM3Player() override;
    bool init() override;
    void onExit() override;
    const char* getClassName() const override { return "cM3Player"; }
    // 0 "rhythm_default", 1 "rhythm_good"; other codes are ignored.
    void SetAni(int code);

private:
    sCCBINode mNode;
};
