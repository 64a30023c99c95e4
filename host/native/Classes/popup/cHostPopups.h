#pragma once
// The popups that no screen of the game opens (the friend gift list, the item package shop,
// the cash invitations), registered as host actions by their class names so a scripted session
// can open them over the current main layer ({"open": "cGiftTableLayer"}, host/README.md).
void registerHostPopups();
