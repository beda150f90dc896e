// The Cz max sweeps with XFoil itself: one sweep per section and Reynolds number, and a series
// of three Reynolds numbers against one. Needs XFoil and an X display (run under xvfb-run);
// each benchmark says so and stops when they are missing. Times are wall times of whole
// sweeps, XFoil's processes included (UseRealTime).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "airfoil/Airfoil.h"
#include "airfoil/XFoilRunner.h"

using namespace volmaro::airfoil;

namespace {

const char* const kSections[] = {"e387.dat", "dae11.dat", "lnv109a.dat"};
const double kReynolds[] = {100000, 300000, 1000000};

bool Ready(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!XFoilAvailable() || display == nullptr || display[0] == '\0') {
        state.SkipWithError("XFoil ou l'affichage X manque : lancer sous xvfb-run avec le paquet xfoil");
        return false;
    }
    return true;
}

Section Load(int index)
{
    return ReadAirfoilFile(std::string(VOLMARO_SOURCE_DIR) + "/tests/data/airfoils/" + kSections[index]);
}

XFoilRequest RequestFor(const Section& section)
{
    XFoilRequest request;
    request.firstAlpha = FirstSweepAngle(InviscidZeroLift(section).alpha0);
    return request;
}

// One section at one Reynolds number: range(0) the section, range(1) the Reynolds number's index.
void BM_Sweep(benchmark::State& state)
{
    if (!Ready(state)) return;
    const Section section = Load(static_cast<int>(state.range(0)));
    XFoilRequest request = RequestFor(section);
    request.reynolds = kReynolds[state.range(1)];
    for (auto _ : state) {
        try {
            const XFoilResult r = XFoilMaxLift(section, request);
            state.counters["CzMax"] = r.found ? r.clMax : 0;
            state.counters["converged"] = r.points;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetLabel(std::string(kSections[state.range(0)]) + " Re " + ReynoldsText(request.reynolds));
}
BENCHMARK(BM_Sweep)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The three Reynolds numbers of E387 together (as many XFoil processes at a time as cores),
// against the longest of the three alone: range(0) 1 for one, 3 for the series.
void BM_Series(benchmark::State& state)
{
    if (!Ready(state)) return;
    const Section section = Load(0);
    const std::vector<double> all(std::begin(kReynolds), std::end(kReynolds));
    const std::vector<double> reynolds = state.range(0) == 1 ? std::vector<double>{all.front()} : all;
    for (auto _ : state) benchmark::DoNotOptimize(XFoilMaxLifts(section, RequestFor(section), reynolds));
}
BENCHMARK(BM_Series)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
