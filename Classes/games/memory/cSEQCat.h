#pragma once
// The player's cat beside the memory board ("pc_ccb/pc_%03d.ccbi" of the current character),
// reacting to the show steps, the hits and the misses.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class cSEQCat : public eng::Layer {
public:
    enum eAni { kDefault = 0, kGood = 1, kLeft = 2, kRight = 3, kFail = 4 };

    static cSEQCat* create();
    ~cSEQCat() override;
    bool init() override;
    void onExit() override;
    void SetAni(int number);
    eng::Node* GetNode() const { return m_ccb.node; }
    const char* getClassName() const override { return "cSEQCat"; }

private:
    sCCBINode m_ccb;   // a child
};
