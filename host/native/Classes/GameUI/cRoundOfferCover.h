#pragma once
// The game's test for the host's aim cover (eng::AimCover): whether an open offer to buy
// (cRoundOfferLayer) keeps touches from the node, the round under it; the offer's own buttons and
// what it opens stay in reach. A scripted player does not reach through an offer for the round,
// so a touch meant for the board never buys it.
namespace eng {
class Node;
}

bool roundUnderOffer(const eng::Node* node);
