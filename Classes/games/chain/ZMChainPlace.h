#pragma once
// The rule both path-chain shooters follow when a new bubble replaces one in the chain (paint,
// conversions): the new bubble takes over the old one's place. The two games' bubble classes
// differ but have the same links and stores, so the rule is written once for both.

// Gives `fresh` the prev, next, bind prev and bind next links of `old`, its screen position, its
// distance along the path and its velocity and distance stores. The neighbours still point to
// `old`; each game re-points them by its own rule.
template <class Bubble>
void takeOverChainPlace(const Bubble* old, Bubble* fresh) {
    fresh->setPrev(old->getPrev());
    fresh->setNext(old->getNext());
    fresh->setBindPrev(old->getBindPrev());
    fresh->setBindNext(old->getBindNext());
    fresh->setPosition(old->getPosition());
    fresh->setDistance(old->getDistance());
    fresh->setVelocityStore(old->getVelocityStore());
    fresh->setDistanceStore(old->getDistanceStore());
}
