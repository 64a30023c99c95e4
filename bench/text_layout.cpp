// Text layout of long texts from outside: wrapping one word of a megabyte (a nickname, a
// notice's text, a server's error message), a megabyte of short words and a megabyte of
// Japanese sentences (a break point at every character, closing punctuation kept with the one
// before it), at a label's width, and a label given such a text (which lays out only its capped
// part).
// BM_Wrap*/<bytes>: the cost grows with the text's length, not with its square.
#include "engine/label/LabelTTF.h"
#include "engine/label/TextMeasure.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string oneWord(size_t bytes) { return std::string(bytes, 'w'); }

// Kana and Han with an ideographic full stop and a closing bracket: three bytes a character.
std::string japanese(size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "\xe3\x80\x8c\xe3\x83\x8f\xe3\x83\xbc\xe3\x83\x88\xe3\x80\x8d\xe3\x82\x92\xe9\x80\x81\xe3\x81\xa3\xe3\x81\x9f\xe3\x80\x82";
    return s;
}

std::string shortWords(size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += "word ";
    s.resize(bytes);
    return s;
}

} // namespace

static void BM_WrapOneWord(benchmark::State& state) {
    const std::string text = oneWord(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::wrapText(text, 400, eng::TextAdvance::fixed(9)));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WrapOneWord)->RangeMultiplier(16)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond);

static void BM_WrapShortWords(benchmark::State& state) {
    const std::string text = shortWords(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::wrapText(text, 400, eng::TextAdvance::fixed(9)));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WrapShortWords)->RangeMultiplier(16)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond);

static void BM_WrapJapanese(benchmark::State& state) {
    const std::string text = japanese(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::wrapText(text, 400, eng::TextAdvance::systemFont(18)));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WrapJapanese)->RangeMultiplier(16)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond);

// A wrapping label given a megabyte nickname: what a frame that shows it pays.
static void BM_LabelSetMegabyteText(benchmark::State& state) {
    const std::string text = oneWord(1 << 20);
    eng::LabelTTF* label = eng::LabelTTF::create("", "Helvetica", 18, eng::Size(400, 0), eng::kTextAlignmentLeft);
    label->retain();
    for (auto _ : state) label->setString(text);
    label->release();
}
BENCHMARK(BM_LabelSetMegabyteText)->Unit(benchmark::kMillisecond);
