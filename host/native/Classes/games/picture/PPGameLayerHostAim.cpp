// The keys a scripted player answers by, named only when the host asks for them (eng::HostAim):
// the round never runs any of this. A player who watched the pictures run knows which keys
// showed one; the names say so.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/picture/PPKey.h"
#include "Classes/games/picture/PPKeyboard.h"
#include "Classes/games/picture/PPObject.h"

#include "engine/sprites/Sprite.h"
#include "host/native/engine/platform/HostAim.h"

void PPGameLayer::aimForHost() {
    for (PPObject* object : m_objects) object->setName("pp_running");
    if (!m_keyboard) return;
    for (int key = 0; key < kKeys; ++key) {
        PPKey* k = m_keyboard->getKey(key);
        if (!k || !k->getImage()) continue;
        const sPPKeyData& data = m_quiz.keys[key];
        const char* name = "pp_key";
        if (m_isQuizShown && !data.pressed) name = data.answer ? "pp_answer" : "pp_wrong";
        k->getImage()->setName(name);
    }
}

void registerPictureHostAim() {
    eng::HostAim::add("PPGameScene", [](eng::Node* scene) {
        PPGameLayer* round = eng::findFirst<PPGameLayer>(scene);
        if (!round) return false;
        round->aimForHost();
        return true;
    }, eng::HostAim::Follows::Touches);   // a pressed key is answered at once
}
