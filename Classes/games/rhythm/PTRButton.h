#pragma once
// One answer button of the rhythm stage (0 the pink left one, 1 the blue right one): its off
// sprite dims to opacity 96 while the dog has the stage, its on sprite lights while pressed.
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class PTRButton : public eng::Layer {
public:
    static constexpr int kDisabledOpacity = 96;
    static PTRButton* create();
    bool CreateButton(int x, int y, int kind);
    int getKind() const { return m_kind; }
    void onPressed();
    void onReleased();
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    const char* getClassName() const override { return "PTRButton"; }

private:
    eng::Sprite* m_offSprite = nullptr;   // child
    eng::Sprite* m_onSprite = nullptr;    // child
    int m_kind = 0;
};
