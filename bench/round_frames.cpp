// Cost of each round's first frames, entered from the lobby as a player enters it after login
// (the game grid and the item screen opened, the start's loading picture, the round's scene made
// by the main menu's game switch, the game's first play: its how-to pages open): the frame the
// round's scene takes over in and each of the eight frames after it, alone. In the JVM runs these
// are a round's busiest frames but its result frame (each round's `<Game>ResultFrame`): the
// round's building, the main menu's panels let go one a frame, the HUD's hidden parts and the
// pools filled behind the how-to pages and the ready screen, the sounds looked up.
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

const int kFramesAfterEntry = 8;

// Every type with a round: 7 has none.
void everyRoundFrame(benchmark::internal::Benchmark* b) {
    for (int type = 1; type <= 40; ++type)
        if (type != 7)
            for (int k = 0; k <= kFramesAfterEntry; ++k) b->Args({type, k});
}

} // namespace

static void BM_RoundFrame(benchmark::State& state) {
    benchsupport::timeRoundFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RoundFrame)
    ->ArgNames({"type", "frame"})
    ->Apply(everyRoundFrame)
    ->Iterations(12)
    ->Unit(benchmark::kMicrosecond);
