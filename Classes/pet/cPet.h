#pragma once
// The animated pet every screen shows. All pets share a few scene files whose body is four part
// sprites (tags 1000 head, 1001 left hand, 1002 right hand, 1003 body); a pet differs by the file
// the catalogue picks for its index and by the part images swapped in from its sprite sheet.
// Timelines: 0 "idle_A", 1 "appear", 2 "disappear", 3 "idle_B"; any chaining (idle loops) is in
// the scene files.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class cPet : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTagHead = 1000;
    static constexpr int kTagLeftHand = 1001;
    static constexpr int kTagRightHand = 1002;
    static constexpr int kTagBody = 1003;

    // A new, autoreleased, empty pet node.
    static cPet* create();
    // create() and loadccbi(): the usual way to make a pet. Autoreleased.
    static cPet* load(int petIndex, bool playIdle);

    ~cPet() override;

    // (Re)loads the pet's scene file and part images; with playIdle "idle_A" starts. A file that
    // cannot be read leaves the pet empty.
    void loadccbi(int petIndex, bool playIdle);
    // Swaps the part images of the loaded scene for the pet's; a missing sheet, part or frame
    // leaves that part as the scene file draws it.
    void changeParts(int petIndex);
    // Plays animation 0 to 3; other numbers do nothing.
    void setAni(int number);

    eng::Node* getRoot() const { return m_ccbi.node; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_ccbi.animationManager; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPet"; }

private:
    cPet() = default;
    sCCBINode m_ccbi;   // the manager is retained while held
};
