/*
 * Extends the two-button box to as many as four labels, the first of them bound by the base class.
 * Each show and show_cancel overload picks a layout and hands it to open(), which loads the box,
 * sets callbacks and texts, and attaches it. Buttons, timelines and closing are the base's work,
 * so its order holds here too: the box closes, then the chosen callback runs.
 */
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/label/LabelTTF.h"

#include <cstring>

namespace {
// Names this file in the assert box when mText2, mText3 or mText4 is not a label; a wrong mText
// names the base's file.
const char* const kSource = "Classes/popup/cPopupOkCancel2";
}

cPopupOkCancel2* cPopupOkCancel2::create() {
    cPopupOkCancel2* p = new cPopupOkCancel2();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// load registers this loader under "cPopupOkCancel", so a layout that declares that root class
// gives a cPopupOkCancel2.
cPopupOkCancel2Loader* cPopupOkCancel2Loader::loader() {
    auto* l = new cPopupOkCancel2Loader();
    l->autorelease();
    return l;
}

cPopupOkCancel2::cPopupOkCancel2() = default;

// Releases just the labels bound here; the base destructor sees to mText and the manager.
cPopupOkCancel2::~cPopupOkCancel2() {
    eng::safeRelease(mText2);
    eng::safeRelease(mText3);
    eng::safeRelease(mText4);
}

cPopupOkCancel2* cPopupOkCancel2::open(eng::Node* parent, const char* file, const sPopupCallback& ok,
                                       const sPopupCallback& cancel, const std::string& text1,
                                       const std::string& text2, const std::string& text3, const std::string& text4) {
    if (!parent) return nullptr;
    // file becomes a std::string here, so it must not be null.
    cPopupOkCancel2* box = load<cPopupOkCancel2, cPopupOkCancel2Loader>(parent, file);
    if (!box) return nullptr;
    box->setCallbacks(ok, cancel);
    box->setText(text1, text2, text3, text4);
    // Attached last, so onEnter and the touch capture meet a box that is complete.
    parent->addChild(box, 0);
    return box;
}

cPopupOkCancel2* cPopupOkCancel2::show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                       const std::string& text1, const std::string& text2) {
    return open(parent, "result_ccb/okcancel2.ccbi", sPopupCallback(okTarget, okSelector),
                sPopupCallback(cancelTarget, cancelSelector), text1, text2, "", "");
}

cPopupOkCancel2* cPopupOkCancel2::show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       const std::string& text1, const std::string& text2,
                                       const eng::Color3B& colour) {
    // With the unset pair, Cancel closes the box and does nothing more, since call() skips it.
    cPopupOkCancel2* box = open(parent, "result_ccb/okcancel2.ccbi", sPopupCallback(okTarget, okSelector),
                                sPopupCallback(), text1, text2, "", "");
    if (box) box->setText2Color(colour);
    return box;
}

cPopupOkCancel2* cPopupOkCancel2::show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                       const std::string& text1, const std::string& text2,
                                       const std::string& text3) {
    // Same layout as the three-text show_cancel, but here Cancel has no callback.
    return open(parent, "result_ccb/okcancel3.ccbi", sPopupCallback(okTarget, okSelector), sPopupCallback(), text1,
                text2, text3, "");
}

cPopupOkCancel2* cPopupOkCancel2::show_cancel(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                              eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                              const std::string& text1, const std::string& text2,
                                              const std::string& text3) {
    return open(parent, "result_ccb/okcancel3.ccbi", sPopupCallback(okTarget, okSelector),
                sPopupCallback(cancelTarget, cancelSelector), text1, text2, text3, "");
}

cPopupOkCancel2* cPopupOkCancel2::show_cancel(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                              eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                              const std::string& text1, const std::string& text2,
                                              const std::string& text3, const std::string& text4) {
    return open(parent, "result_ccb/okcancel4.ccbi", sPopupCallback(okTarget, okSelector),
                sPopupCallback(cancelTarget, cancelSelector), text1, text2, text3, text4);
}

// A text whose label the layout lacks is skipped, so the layout that open() is given has to fit
// the number of texts.
void cPopupOkCancel2::setText(const std::string& text1, const std::string& text2, const std::string& text3,
                              const std::string& text4) {
    cPopupOkCancel::setText(text1);
    if (mText2) mText2->setString(text2);
    if (mText3) mText3->setString(text3);
    if (mText4) mText4->setString(text4);
}

void cPopupOkCancel2::setText2Color(const eng::Color3B& colour) {
    if (mText2) mText2->setColor(colour);
}

// n counts from 1 like the texts: 1 is the base's label, 4 is mText4, and 0 or 5 gives null, as
// does a label the layout lacks. The pointer is borrowed; the box keeps the reference.
eng::LabelTTF* cPopupOkCancel2::getLabel(int n) const {
    switch (n) {
    case 1: return mText;
    case 2: return mText2;
    case 3: return mText3;
    case 4: return mText4;
    default: return nullptr;
    }
}

bool cPopupOkCancel2::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                eng::Node* pNode) {
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText2") == 0)
        return cPopupLayer::bindMember(mText2, pNode, kSource, __FUNCTION__, __LINE__);
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText3") == 0)
        return cPopupLayer::bindMember(mText3, pNode, kSource, __FUNCTION__, __LINE__);
    if (pTarget == this && std::strcmp(pMemberVariableName, "mText4") == 0)
        return cPopupLayer::bindMember(mText4, pNode, kSource, __FUNCTION__, __LINE__);
    // Names are compared whole, so "mText" matches none of the three above and is bound by the
    // base; returning false here would leave the first label unbound.
    return cPopupOkCancel::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}
