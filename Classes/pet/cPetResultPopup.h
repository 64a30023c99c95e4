#pragma once
// The common part of the two popups that announce what just happened to an owned pet (the draw
// result cPetGochaResultLayer and the level-up result cPetLevelUpLayer): one owned pet by
// serial, its picture, name, level and grade pictures, an opening sequence "Default Timeline"
// and a closing sequence "exit" run by "onOk", whose end closes the popup. Both take the
// platform observer interface but never attach to g_Kakao, so no platform result reaches them.
#include "Classes/core/cKakao.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
} // namespace eng

class cPetResultPopup : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate,
                        public cKakaoObserver {
public:
    ~cPetResultPopup() override;

    void setPerserial(uint32_t serial) { mSerial = serial; }
    uint32_t getSerial() const { return mSerial; }
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void onOk(eng::Ref* sender, unsigned int event);

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::LabelTTF* getNameLabel() const { return mName; }
    eng::LabelBMFont* getLevelLabel() const { return mLevel; }
    eng::Node* getPetNode() const { return mPetNode; }

protected:
    // Reads the layout with T's loader under className and owner as the file's owner, keeps its
    // animation manager and sets the serial; nullptr (logged) when the layout does not give a T.
    template <class T, class Loader>
    static T* build(const char* layout, const char* className, eng::Ref* owner, uint32_t serial) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* popup = dynamic_cast<T*>(readLayout(layout, owner, className, Loader::loader(), &manager));
        if (!popup) {
            logMissing(layout);
            return nullptr;
        }
        popup->setAnimationManager(manager);
        popup->setPerserial(serial);
        return popup;
    }
    static void logMissing(const char* layout);
    // Runs the named sequence, or (a layout without it) reports it finished at once.
    void runOrFinish(const char* name);
    // Runs "exit" once; its end closes the popup.
    void closeWithExit();
    virtual void onOpened() {}   // "Default Timeline" has ended
    virtual void onClosed() {}   // after close(), the popup still alive
    // The members only one of the two popups binds; true when the name was handled.
    virtual bool assignOwnMember(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) = 0;

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    uint32_t mSerial = 0;
    eng::Sprite* mPetGrade = nullptr;
    eng::Sprite* mPetGradeBg = nullptr;
    eng::LabelBMFont* mLevel = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::LabelTTF* mName = nullptr;

private:
    bool mExiting = false;   // "exit" has been started
    bool mClosing = false;
};
