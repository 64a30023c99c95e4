// The ball and the dogs named for a scripted thrower, only when the host asks (eng::HostAim):
// the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/dodgeball/FGBallNodeLayer.h"
#include "Classes/games/dodgeball/FGDogObjectLayer.h"
#include "Classes/games/dodgeball/FGGameLayer.h"
#include "Classes/games/dodgeball/FGUILayer.h"

#include "host/native/engine/platform/HostAim.h"

void FGUILayer::aimForHost() {
    if (!m_ball || !m_gameLayer || m_gameOver) return;
    const char* name = !m_thrown && m_gameLayer->getIsTouchState() ? "fg_ball_ready" : "fg_ball";
    if (m_ball->getName() != name) m_ball->setName(name);
}

void FGDogObjectLayer::aimForHost() {
    const char* name = m_kind == kBaby ? "fg_babydog" : m_down ? "fg_dog_down" : m_walking ? "fg_dog_walk" : "fg_dog_stand";
    if (getName() != name) setName(name);
}

void registerDodgeballHostAim() {
    eng::HostAim::add("FGScene", [](eng::Node* scene) {
        FGUILayer* controller = eng::findFirst<FGUILayer>(scene);
        if (!controller) return false;
        controller->aimForHost();
        eng::aimEvery<FGDogObjectLayer>(scene);
        return true;
    });
}
