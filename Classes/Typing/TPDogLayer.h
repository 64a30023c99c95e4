#pragma once
// The dog of the typing game ("game_ccb/typing_dog.ccbi"): the current word on its blackboard
// in five character cells 56 points apart, centred on the board; it reacts to the taps and
// gates them between words: after a finished word it stops asking at once, plays "success"
// 0.1 s later and shows the next word and asks again 0.2 s after the finish; after a miss it
// keeps asking, plays "miss" 0.1 s later and shows the next word 0.2 s after the tap.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

class TPCharacterLayer;

class TPDogLayer : public eng::Layer,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kCells = 5;
    static constexpr float kCellSpacing = 56;
    static constexpr float kStepDelay = 0.1f;

    // Builds the dog from its scene file with the owner; null when the file is missing.
    static TPDogLayer* load(eng::Ref* owner);
    static TPDogLayer* create();
    ~TPDogLayer() override;
    void onEnter() override;
    void onExit() override;

    void setWord(const std::string& word);
    // 0 "Default Timeline", 1 a finished word, 2 "touched", 3 a wrong character.
    void setAnimation(int n);
    void setSuccessAni(float dt);
    void setMissAni(float dt);
    void updateWord(float dt);
    void setCharAnimation(int index, const char* name);
    void reset(int count);
    bool isQuestion() const { return m_asking; }
    void setAnimationMgr(eng::CCBAnimationManager* manager);

    int getCellsMade() const { return m_cellsMade; }
    TPCharacterLayer* getCell(int i) const { return i >= 0 && i < kCells ? m_cells[i] : nullptr; }
    const std::vector<std::string>& getCharacters() const { return m_characters; }

    void completedAnimationSequenceNamed(const char*) override {}
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "TPDogLayer"; }

private:
    void run(const char* name);
    // Builds the next cell; false once all are built.
    bool makeCell();
    void ensureCells();

    eng::Node* mBlackBoardNode = nullptr;              // retained
    eng::CCBAnimationManager* m_manager = nullptr;     // retained
    bool m_asking = true;
    TPCharacterLayer* m_cells[kCells] = {};                    // retained
    eng::CCBAnimationManager* m_cellManagers[kCells] = {};     // retained
    std::vector<std::string> m_characters;
    int m_cellsMade = 0;
};

class TPDogLayerBuilderLoader : public eng::CustomLayerLoader<TPDogLayer> {
public:
    static TPDogLayerBuilderLoader* loader();
};
