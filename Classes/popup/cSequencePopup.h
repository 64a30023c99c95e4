#pragma once
// The frame of the small mission popups that live by their layout's timelines: built from a
// scene file with a loader library of their own, they keep the file's animation manager, leave
// through a named exit timeline and close when it ends. The close either switches touch
// dispatch off until the popup is gone (its exit step switches it on again) or leaves the
// dispatcher alone; a layout without that timeline closes the popup at once, so a broken file
// never leaves a popup that cannot be closed.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

#include <initializer_list>
#include <string>

class cSequencePopup : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    ~cSequencePopup() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    bool isClosing() const { return m_closing; }

    // A popup shown again after it closed can close again.
    void onEnter() override;
    void onExit() override;
    // The end of the exit timeline closes the popup; other timelines end in onSequenceEnd.
    void completedAnimationSequenceNamed(const char* name) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }

protected:
    // The touch policy of the close: whether it switches dispatch off (and the exit step on).
    enum class eTouch { kSwitched, kUntouched };
    explicit cSequencePopup(const char* exitSequence = "exit", eTouch touch = eTouch::kSwitched)
        : m_exitSequence(exitSequence), m_touch(touch) {}

    // T::create() made and initialised, autoreleased; nullptr when init fails.
    template <class T>
    static T* make() {
        T* p = new T();
        if (p->init()) {
            p->autorelease();
            return p;
        }
        delete p;
        return nullptr;
    }
    // Reads the layout with the owner, the loader registered under loaderName; the popup keeps
    // the file's animation manager and is its delegate. nullptr (logged) when the file does not
    // give a T.
    template <class T>
    static T* build(const char* layout, eng::Ref* owner, const char* loaderName, eng::NodeLoader* loader) {
        eng::CCBAnimationManager* manager = nullptr;
        T* popup = dynamic_cast<T*>(readLayout(layout, owner, loaderName, loader, &manager));
        if (!popup) {
            eng::log("[W] %s - %s does not give the popup", loaderName, layout);
            return nullptr;
        }
        popup->setAnimationManager(manager);
        return popup;
    }
    // The "Assert error" box naming source when one of the members was not bound.
    static void requireMembers(std::initializer_list<const eng::Node*> members, const char* source, int line);

    // Runs the exit timeline once (see the file comment for the touch policy).
    void leave();
    // A timeline other than the exit one has ended.
    virtual void onSequenceEnd(const std::string& /*name*/) {}
    // Shows character layout "pc_ccb/pc_%03d.ccbi" of the number in holder at the point and
    // scale, running the timeline; the character of an earlier call goes first, so an entry
    // step that runs again still shows one. nullptr (logged) without holder or file.
    eng::Node* showCharacter(int number, eng::Node* holder, const eng::Point& at, float scale, const char* timeline);
    eng::Node* getShownCharacter() const { return m_character; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    const char* m_exitSequence;
    eTouch m_touch;
    bool m_closing = false;
    eng::Node* m_character = nullptr;   // retained
};
