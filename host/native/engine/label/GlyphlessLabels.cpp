#include "host/native/engine/label/GlyphlessLabels.h"

#include "engine/label/LabelBMFont.h"
#include "host/native/engine/node/ShownNodes.h"

namespace eng {

bool lacksAGlyph(const Node* node) {
    const auto* label = dynamic_cast<const LabelBMFont*>(node);
    return label && label->lacksAGlyph();
}

std::vector<std::string> glyphlessLabels(const Node* root) {
    // Asked after every sixth frame and almost always empty: a path is made only for a node found.
    std::vector<std::string> out;
    forEachShownNode(root, [&out](const Node* node, const std::vector<const Node*>& chain) {
        if (lacksAGlyph(node)) out.push_back(shownNodePath(chain));
    });
    return out;
}

} // namespace eng
