#include "host/native/engine/label/VisibleTexts.h"

#include "engine/label/LabelProtocol.h"
#include "host/native/engine/node/ShownNodes.h"

namespace eng {

std::vector<std::pair<std::string, std::string>> visibleTexts(const Node* root) {
    std::vector<std::pair<std::string, std::string>> out;
    forEachShownNode(root, [&out](const Node* node, const std::vector<const Node*>& chain) {
        if (const auto* label = dynamic_cast<const LabelProtocol*>(node))
            if (!label->getString().empty()) out.emplace_back(shownNodePath(chain), label->getString());
    });
    return out;
}

std::string visibleTextLines(const Node* root) {
    std::string lines;
    for (const auto& [path, text] : visibleTexts(root)) {
        lines += path;
        lines += '\t';
        for (char c : text) {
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
