#pragma once
// The title scene: the first scene of the process and the one every restart of the session
// returns to. Entering it empties the scene-file cache and the engine's texture, sprite-frame
// and animation caches, so each visit to the title starts from nothing held over.
#include "engine/node/Layer.h"

class cCiScene : public eng::Scene {
public:
    // A new title scene holding a title layer; nullptr when it cannot be built.
    static cCiScene* create();

    bool init() override;
    void onEnter() override;

    const char* getClassName() const override { return "cCiScene"; }
};
