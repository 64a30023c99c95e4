// Cost of each round's first frames, entered from the lobby as a player enters it after login
// (the game grid and the item screen opened, the start's loading picture, the round's scene made
// by the main menu's game switch, the game's first play: its how-to pages open): the frame the
// round's scene takes over in and each of the eight frames after it, in counters "f0" to "f8".
// In the JVM runs these are a round's busiest frames but its result frame (each round's
// `<Game>ResultFrame`): the round's building, the main menu's panels let go one a frame, the
// HUD's hidden parts and the pools filled behind the how-to pages and the ready screen, the
// sounds looked up. Each game is timed once, its round the first in the process as in a JVM
// session: run one game a process (bench/README.md).
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

const int kFramesAfterEntry = 8;

// Every type with a round: 7 has none.
void everyRound(benchmark::internal::Benchmark* b) {
    for (int type = 1; type <= 40; ++type)
        if (type != 7) b->Arg(type);
}

} // namespace

static void BM_RoundFirstFrames(benchmark::State& state) {
    benchsupport::timeRoundFirstFrames(state, static_cast<int>(state.range(0)), kFramesAfterEntry);
}
BENCHMARK(BM_RoundFirstFrames)->ArgName("type")->Apply(everyRound)->Iterations(1)->Unit(benchmark::kMicrosecond);
