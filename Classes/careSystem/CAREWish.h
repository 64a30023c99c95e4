#pragma once
// The wish balloon above the cat, read from "care_ccb/care_balloon.ccbi": the picture of what the
// cat wants now (an act group's wish picture, or its own picture when love is full). The play
// layer decides what it shows and when; the state is the play layer's balloon state, which
// showing and hiding leave alone.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class CAREWish : public eng::Layer {
public:
    static constexpr const char* kLayout = "care_ccb/care_balloon.ccbi";
    static constexpr int kTagPicture = 1000;
    static constexpr int kWishLoveFull = 5;

    static CAREWish* create();
    ~CAREWish() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // 0 to 4 the act groups in table order, 5 love full.
    void setAppear(int wish);
    void setDisappear();
    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    // The frame name the balloon gives a wish ("" for none).
    static std::string wishFrameName(int wish);

    eng::Sprite* getPicture() const { return m_picture; }
    const char* getClassName() const override { return "CAREWish"; }

private:
    CAREWish() = default;
    int m_state = 0;
    eng::Sprite* m_picture = nullptr;   // owned by the balloon's tree
    sCCBINode m_balloon;
};
