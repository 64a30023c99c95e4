/*
 * Keeps one aim per scene class and runs it on a scene of that class, giving the last answer again
 * while an aim that follows the frame meets the same frame count and scene. Each entry holds the
 * aim, that remembered answer and the run counter together. The two tree walks at the end serve
 * the header's templates.
 */
#include "host/native/engine/platform/HostAim.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"

#include <map>

namespace eng {
namespace {
struct Entry {
    HostAim::Aim aim;
    HostAim::Follows follows = HostAim::Follows::Frame;
    long calls = 0;
    // The frame step after which it last ran (an aim that follows the frame), on what scene,
    // and what it answered.
    unsigned int frame = 0;
    // Only compared, never dereferenced, so it may outlast the scene it points to.
    const Node* scene = nullptr;
    bool ran = false, answer = false;
};

std::map<std::string, Entry>& aims() {
    static std::map<std::string, Entry> table;
    return table;
}
} // namespace

void HostAim::add(const std::string& sceneClass, Aim aim, Follows follows) {
    Entry& entry = aims()[sceneClass];
    entry.aim = std::move(aim);
    entry.follows = follows;
    // Without this a new aim, asked in the same frame, would give the replaced one's answer; the
    // call count carries on.
    entry.ran = false;
}

bool HostAim::run(Node* scene) {
    if (!scene) return false;
    auto it = aims().find(scene->getClassName());
    if (it == aims().end() || !it->second.aim) return false;
    Entry& entry = it->second;
    const unsigned int frame = Director::getInstance()->getTotalFrames();
    // Asks in frames 7, 7 and 8 on one scene run a Frame aim twice and a Touches aim three times.
    if (entry.follows == Follows::Frame && entry.ran && entry.frame == frame && entry.scene == scene)
        return entry.answer;
    ++entry.calls;
    entry.answer = entry.aim(scene);
    entry.ran = true;
    entry.frame = frame;
    entry.scene = scene;
    return entry.answer;
}

long HostAim::calls(const std::string& sceneClass) {
    auto it = aims().find(sceneClass);
    return it == aims().end() ? 0 : it->second.calls;
}

void HostAim::resetCalls() {
    for (auto& entry : aims()) {
        entry.second.calls = 0;
        entry.second.ran = false;
    }
}

void forEachNode(Node* root, const std::function<void(Node*)>& visit) {
    if (!root) return;
    visit(root);
    for (Node* child : root->getChildren()) forEachNode(child, visit);
}

Node* findFirstNode(Node* root, bool (*matches)(Node*)) {
    if (!root) return nullptr;
    if (matches(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findFirstNode(child, matches)) return found;
    return nullptr;
}

} // namespace eng
