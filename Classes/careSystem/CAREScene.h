#pragma once
// The cat care scene. For now it holds the care state it was opened with, marks the lobby's
// next entry as coming from care, and goes back to the lobby (panel mode 0) on the back key;
// the care play layer and its UI grow here.
#include "Classes/careSystem/sCAREDATA.h"

#include "engine/node/Layer.h"

class CAREScene : public eng::Scene {
public:
    // The scene built from a copy of the record; autoreleased.
    static CAREScene* create(const sCAREDATA& data);
    void onEnter() override;
    const sCAREDATA& getData() const { return m_data; }
    // Back to the lobby.
    void goLobby();
    const char* getClassName() const override { return "CAREScene"; }

private:
    CAREScene() = default;
    using eng::Scene::init;
    sCAREDATA m_data;
};
