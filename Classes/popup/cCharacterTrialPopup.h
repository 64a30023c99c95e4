#pragma once
// What the two popups of the character trial share: the layout read under the class name its
// files declare ("cTimePurchaseLayer"), the character anchor "mCharacterNode", the labels found
// by tag (name 3001, texts 4001 and 4002, the costume mark 2001), the character's figure loaded
// into the anchor, the costume preview button and the close through "exit".
//
// The trial popup (cCharacterExperiencePopupLayer) and the buy popup
// (cCharacterExperienceBuyPopupLayer) add their own tags and buttons.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cCharacterTrialPopup : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayoutClass = "cTimePurchaseLayer";
    enum {
        kTagName = 3001,
        kTagText1 = 4001,
        kTagText2 = 4002,
        kTagCostumes = 2001,
    };

    ~cCharacterTrialPopup() override;

    // Sets the label with the tag among the popup's descendants (text or bitmap); a missing one
    // is skipped.
    void setTagText(int tag, const std::string& text) const;
    eng::Node* findTag(int tag) const;

    void onChangeHelp(eng::Ref* sender, unsigned int event);
    void runExit();

    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char* name) override;

protected:
    // Reads the file with the loader, keeps the animation manager; nullptr when not given.
    template <class T, class Loader>
    static T* build(const char* file, eng::Node* parent) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* popup = dynamic_cast<T*>(readLayout(file, parent, kLayoutClass, Loader::loader(), &manager));
        if (!popup) {
            logMissing(file);
            return nullptr;
        }
        keepAnimationManager(popup->m_animationManager, manager, popup);
        return popup;
    }
    static void logMissing(const char* file);
    // The source file named by the binding's assertion box.
    virtual const char* sourceFile() const = 0;
    // Fills the shared labels and loads the trial character's figure.
    void fillCharacter();
    void unloadCharacter();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* mCharacterNode = nullptr;                       // bound anchor, retained
    sCCBINode m_character;                                     // the loaded figure
    bool m_closing = false;
};
