// Time of one full model calculation (every text, the moment chart and the speed polar).
#include "aero/ModelCalculation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

volmaro::CalcInputs ExampleGlider()
{
    volmaro::CalcInputs in;
    in.glider = {"Exemple", "2500", "Profil", "50", "45", "6", "70", "1200"};
    in.profile = {"Profil", "-2.5", "-0.06", "1.3"};
    in.czText = "0.55";
    in.cdgText = "35";
    in.chordMinText = "150";
    in.cdgTrackPosition = 35;
    return in;
}

void BM_CalculateModel(benchmark::State& state)
{
    const volmaro::CalcInputs in = ExampleGlider();
    for (auto _ : state) {
        volmaro::ModelResult result = volmaro::CalculateModel(in);
        benchmark::DoNotOptimize(result);
        if (!result.Complete()) state.SkipWithError("calculation failed");
    }
}
BENCHMARK(BM_CalculateModel);

// The speed polar alone: the formulas of its 13 steps and its memo line.
void BM_ComputeSpeedPolar(benchmark::State& state)
{
    const volmaro::CalcInputs in = ExampleGlider();
    volmaro::SpeedPolar polar;
    std::vector<std::string> memo;
    for (auto _ : state) {
        memo.clear();
        volmaro::ComputeSpeedPolar(in.glider, in.profile, in.cdgTrackPosition, polar, memo);
        benchmark::DoNotOptimize(polar);
    }
}
BENCHMARK(BM_ComputeSpeedPolar);

}  // namespace
