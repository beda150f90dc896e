// Time of one full model calculation (every text, the moment chart and the speed polar).
#include "aero/ModelCalculation.h"
#include "tests/WorkedExample.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_CalculateModel(benchmark::State& state)
{
    const volmaro::CalcInputs in = WorkedExample();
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
    const volmaro::CalcInputs in = WorkedExample();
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
