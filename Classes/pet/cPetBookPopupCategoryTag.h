#pragma once
// A group heading of the pet book ("lb_ccb/pet_bookcell.ccbi"): the grade's stars on the grade
// page, the effect category's name on the effect page.
#include "engine/node/Layer.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cPetBookPopupCategoryTag : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_bookcell.ccbi";
    static constexpr int kTagStar = 1001, kTagText = 1002;

    static cPetBookPopupCategoryTag* create();
    bool init() override;
    void setCategory(int page, int key);
    eng::Sprite* getStar() const { return mStar; }
    eng::LabelTTF* getText() const { return mText; }
    const char* getClassName() const override { return "cPetBookPopupCategoryTag"; }

private:
    eng::Sprite* mStar = nullptr;   // in the tree
    eng::LabelTTF* mText = nullptr;  // in the tree
};
