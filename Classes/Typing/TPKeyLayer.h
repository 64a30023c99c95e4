#pragma once
// One key of the typing keyboard ("game_ccb/typing_btn.ccbi", labels "m_Text" and
// "m_Text_shadow"): a state with its timeline (ready, hint, pressed, completed, done), the
// press effect, and the bonus mark of the key under the rainbow, whose tap takes the whole word.
#include "Classes/Keypad/KPKeyLayer.h"

class TPKeyLayer : public KPKeyLayer {
public:
    enum Status { kReady = 0, kHint = 1, kPressed = 2, kCompleted = 3, kDone = 4 };

    static TPKeyLayer* create();
    TPKeyLayer() : KPKeyLayer("m_Text", "m_Text_shadow") {}

    int getUtf16() const;
    void setStatus(int status);
    int getStatus() const { return m_status; }
    // 0 "Default_R", 1 "success_R", 2 "hint_R", 3 "touched".
    void setAnimation(int n);
    void setBonus(bool on) { m_bonus = on; }
    bool isBonus() const { return m_bonus; }
    const char* getClassName() const override { return "TPKeyLayer"; }

protected:
    void onClick() override;

private:
    int m_status = kReady;
    bool m_bonus = false;
};

class TPKeyLayerBuilderLoader : public eng::CustomLayerLoader<TPKeyLayer> {
public:
    static TPKeyLayerBuilderLoader* loader();
};
