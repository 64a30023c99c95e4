#pragma once
// The title scene, in the least form that the ways back to it need (a session that ended, a
// toast or box whose reply said 99): a fresh scene that, when it is entered, empties the
// scene-file cache and the engine's texture, sprite-frame and animation caches, so the title
// starts from what is on storage now. The title layer with its login grows on top of this.
#include "engine/node/Layer.h"

class cCiScene : public eng::Scene {
public:
    static cCiScene* create();
    void onEnter() override;
    const char* getClassName() const override { return "cCiScene"; }
};
