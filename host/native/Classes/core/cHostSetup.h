#pragma once
// Everything the host build adds to the running library, set up once, before the app's first
// entry point: the host log's hooks on the engine and the game (scenes, requests, sounds,
// touches, the launch, a new GL context, the popups shown, the profile picture downloads, the
// rounds' tally), the scripted players' aims, the host's popups and the aim cover. The host
// build's load hook calls it; so do tests that run the library in a VM of their own. Main
// thread only; a second call does nothing.
void setUpHost();
