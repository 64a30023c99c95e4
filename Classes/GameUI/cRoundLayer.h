#pragma once
// The engine layer a round's game layer stands on, for what every such layer did alike: the
// round's sounds are looked up after the entry instead of in it (each look-up walks the search
// paths, and the entry frame and the next, which opens the item offer, are a round's heaviest),
// and a round whose data cannot be read goes back to the lobby with the player told.
#include "engine/node/Layer.h"

class cRoundLayer : public eng::Layer {
public:
    static constexpr float kSoundsDelay = 2.0f / 60;   // past the item offer's frame
    static constexpr int kTextUnreadableData = 716;     // the refusal's box
    static constexpr int kRefusalZ = 10000;

    // The game's own volumes, music and effect table, preloaded.
    virtual void CreateSounds() = 0;
    // CreateSounds unless it ran: a sound asked for before the later look-up has its table.
    void EnsureSounds();
    bool AreSoundsMade() const { return m_soundsMade; }

protected:
    // EnsureSounds `delay` seconds from now, as one of the round HUD's later builders (a plain
    // one-shot without a HUD).
    void scheduleSoundsLater(float delay = kSoundsDelay);
    // The round cannot be built: `why` goes to the log, the standard box tells the player with
    // UI text 716 (the item screen's words for the same data), and its OK brings the lobby back
    // 0.1 s later with nothing spent in the round.
    void refuseRound(const char* why);


private:
    void CreateSoundsLater(float dt);
    void onRefusalOk();
    void goMainmenu(float dt);

    bool m_soundsMade = false;
};
