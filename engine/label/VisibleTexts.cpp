/*
 * Walks a node tree depth first and pairs the text of each label on show with its slash-joined
 * path from the root; a parent comes before its children. The pairs can also be flattened into one
 * string, a line per text.
 */
#include "engine/label/VisibleTexts.h"

#include "engine/label/LabelProtocol.h"
#include "engine/node/Node.h"

namespace eng {

namespace {

std::string pathOf(const std::vector<const Node*>& chain) {
    std::string path;
    for (const Node* n : chain) {
        if (!path.empty()) path += '/';
        // Unnamed siblings of the same class yield the same path, so a path need not be unique.
        path += n->getName().empty() ? std::string(n->getClassName()) : n->getName();
    }
    return path;
}

void collect(const Node* node, std::vector<const Node*>& chain, std::vector<std::pair<std::string, std::string>>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    chain.push_back(node);
    // Zero opacity drops only this node's own text; its children are still visited, unlike under a
    // hidden node.
    if (node->getDisplayedOpacity() > 0) {
        if (const auto* label = dynamic_cast<const LabelProtocol*>(node)) {
            if (!label->getString().empty()) out.emplace_back(pathOf(chain), label->getString());
        }
    }
    for (const Node* child : node->getChildren()) collect(child, chain, out);
    chain.pop_back();
}

} // namespace

std::vector<std::pair<std::string, std::string>> visibleTexts(const Node* root) {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<const Node*> chain;
    if (root) collect(root, chain, out);
    return out;
}

std::string visibleTextLines(const Node* root) {
    std::string lines;
    for (const auto& [path, text] : visibleTexts(root)) {
        lines += path;
        lines += '\t';
        for (char c : text) {
            // Doubling the backslash keeps a real newline distinct from a backslash followed by n.
            if (c == '\\') lines += "\\\\";
            else if (c == '\n') lines += "\\n";
            else if (c == '\t') lines += "\\t";
            else lines += c;
        }
        lines += '\n';
    }
    return lines;
}

} // namespace eng
