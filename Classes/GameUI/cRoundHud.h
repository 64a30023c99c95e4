#pragma once
// The one way a round's UI layer loads the shared HUD: from its scene file, or built bare when
// the file cannot be read (so the round still plays and ends through it). The HUD becomes
// g_GameUILayer and a child of the layer; the layer clears g_GameUILayer in its destructor
// while it still holds that HUD. Null only when not even a bare HUD can be made.
namespace eng {
class Node;
}
class cGameUILayer;

cGameUILayer* loadRoundHud(eng::Node* layer, const char* who);
