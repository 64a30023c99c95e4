#pragma once
// OK and Cancel with two to four separate text labels (a title line and detail lines, or a
// coloured line), always from "result_ccb/": okcancel2, okcancel3 or okcancel4.ccbi by the
// number of labels. The layouts declare the root class "cPopupOkCancel"; the object made for it
// is this class. Buttons, sounds and the order of close and callback are the OK/Cancel box's.
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/base/Geometry.h"

class cPopupOkCancel2 : public cPopupOkCancel {
public:
    static cPopupOkCancel2* create();
    // okcancel2.ccbi: text1 and text2, labels three and four emptied.
    static cPopupOkCancel2* show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                 eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector, const std::string& text1,
                                 const std::string& text2);
    // okcancel2.ccbi without a Cancel pair; the second label gets the colour.
    static cPopupOkCancel2* show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                 const std::string& text1, const std::string& text2, const eng::Color3B& colour);
    // okcancel3.ccbi without a Cancel pair; label four emptied.
    static cPopupOkCancel2* show(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                 const std::string& text1, const std::string& text2, const std::string& text3);
    // okcancel3.ccbi with a Cancel pair; label four emptied.
    static cPopupOkCancel2* show_cancel(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                        eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                        const std::string& text1, const std::string& text2, const std::string& text3);
    // okcancel4.ccbi with a Cancel pair.
    static cPopupOkCancel2* show_cancel(eng::Node* parent, eng::Ref* okTarget, eng::SEL_CallFunc okSelector,
                                        eng::Ref* cancelTarget, eng::SEL_CallFunc cancelSelector,
                                        const std::string& text1, const std::string& text2, const std::string& text3,
                                        const std::string& text4);

    cPopupOkCancel2();
    ~cPopupOkCancel2() override;

    // Sets each label the layout binds and skips the others.
    void setText(const std::string& text1, const std::string& text2, const std::string& text3,
                 const std::string& text4);
    void setText2Color(const eng::Color3B& colour);
    // The label n (1 to 4), or nullptr when the layout lacks it.
    eng::LabelTTF* getLabel(int n) const;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cPopupOkCancel2"; }

private:
    static cPopupOkCancel2* open(eng::Node* parent, const char* file, const sPopupCallback& ok,
                                 const sPopupCallback& cancel, const std::string& text1, const std::string& text2,
                                 const std::string& text3, const std::string& text4);

    eng::LabelTTF* mText2 = nullptr;   // retained; each may be absent
    eng::LabelTTF* mText3 = nullptr;
    eng::LabelTTF* mText4 = nullptr;
};

class cPopupOkCancel2Loader : public eng::CustomLayerLoader<cPopupOkCancel2> {
public:
    static cPopupOkCancel2Loader* loader();
};
