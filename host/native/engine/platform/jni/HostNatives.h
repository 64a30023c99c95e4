#pragma once
// The host build's own native methods (com.quill.host.HostNatives): what the headless host and
// its scripts need beyond the app's entry points (tap a node by name path, find nodes, the
// network's model, the random seam's seed and the device clock, the scene dump, the looks at
// what is shown, the host's actions, aims and test scenes). The phone's library has none of
// them.
#include <string>
#include <vector>

namespace eng {

class Node;

// The node at a name path from the running scene, or nullptr. Segments are separated by "/";
// each is a child name, else the first descendant of that name; "#N" matches by tag.
Node* findNodeByPath(const std::string& path);

// The nodes of the running scene whose class (by "class"), name (by "name") or sprite frame
// (by "frame") is key, depth first, or the one node at a name path (by "path"),
// as a JSON list of {"x","y" (the centre of what the node draws, in frame pixels, origin
// top-left), "boxX","boxY" (its content box's centre), "live" (running and visible with all its
// ancestors), "drawn", "inFrame", "covered" (a modal layer of the game keeps touches from it: AimCover),
// "class", "name", "tag"}; "[]" for anything else.
std::string nodeTargets(const std::string& by, const std::string& key);

struct HostNative {
    const char* name;
    const char* signature;
};
// The native methods of com.quill.host.HostNatives the host build implements.
const std::vector<HostNative>& hostNatives();

} // namespace eng
