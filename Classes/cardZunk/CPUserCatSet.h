#pragma once
// The player's character beside the card board: it cheers when a fever level is reached.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class CPUserCatSet : public eng::Layer {
public:
    enum { kDefault = 0, kGood, kLeft, kRight, kFail };

    static CPUserCatSet* create();
    bool init() override;
    void onExit() override;
    void SetAni(int n);
    const sCCBINode& getCharacter() const { return m_character; }
    const char* getClassName() const override { return "CPUserCatSet"; }

protected:
    ~CPUserCatSet() override { eng::safeRelease(m_character.animationManager); }

private:
    sCCBINode m_character;   // node: a child; manager: retained
};
