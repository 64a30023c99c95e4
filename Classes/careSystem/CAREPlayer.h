#pragma once
// The cat of the care scene: the current character's care scene file with its idle, act, touch,
// sleep and combo animations, the dirt look at a low clean gauge, the heart and clean effects
// and a size that grows with the food gauge. The play layer decides what it plays and is told
// when a combo celebration ends and when a big animation hides or shows the pet.
#include "Classes/careSystem/cCareData.h"
#include "Classes/careSystem/sCAREDATA.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <map>
#include <string>

namespace eng {
class Sprite;
}
class CARELayer;

class CAREPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static CAREPlayer* create();
    ~CAREPlayer() override;
    bool init() override { return true; }
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setCareLayer(CARELayer* layer) { m_careLayer = layer; }
    void setData(const sCAREDATA& data);
    void setAnimation(int kind);
    void setAnimation(const sANIMATION& animation);
    void setAnimation(const char* name);
    void loopEnd();
    void setComboAnimation(int comboIndex, int rewardKind);
    bool isComboActShow() const { return m_comboShowing; }
    void changeCharacter(int characterCode);

    int getSize() const { return m_sizeLevel; }
    int getLoveLevel() const { return m_loveLevel; }
    bool isDirty() const { return m_dirty; }
    bool getSleep() const { return m_sleep; }
    void setSleep(bool sleep) { m_sleep = sleep; }
    const sANIMATION& getCurrentAnimation() const { return m_current; }
    eng::Node* getCatNode() const { return m_cat.node; }
    const sCCBINode& getHeart() const { return m_heart; }
    const sCCBINode& getClean() const { return m_cleanEffect; }

    static bool isBigAction(const std::string& name);
    static float scaleOf(int sizeLevel);
    // "pc_001_face.png" -> "pc_001_dirt_face.png".
    static std::string getDirtySpriteName(const std::string& name);
    void setDirtyChangeSprite();
    void updateDirtyChangeSprite();
    const std::map<std::string, eng::Sprite*>& getDirtSprites() const { return m_dirtSprites; }
    const char* getClassName() const override { return "CAREPlayer"; }

private:
    CAREPlayer() = default;
    void loopAnimation(float);
    void idleAnimation(float);
    void loadCat(int code);
    void loadCombo(int code);
    void dropNode(sCCBINode& node);
    void insertDirtyChangeSprite(eng::Node* node);

    CARELayer* m_careLayer = nullptr;
    sCCBINode m_cat;
    sCCBINode m_combo;
    sCCBINode m_cleanEffect;
    sCCBINode m_heart;
    int m_sizeLevel = 0;
    int m_loveLevel = 0;
    int m_comboIndex = 0;
    bool m_dirty = false;
    bool m_sleep = false;
    bool m_petHidden = false;
    bool m_comboShowing = false;
    sANIMATION m_current;
    std::map<std::string, eng::Sprite*> m_dirtSprites;   // not owned: descendants of the cat node
};
