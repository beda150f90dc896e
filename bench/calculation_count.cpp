// Runs the model calculation of the worked example a given number of times (1000 unless
// told), for instruction counts that do not depend on the machine's load:
//
//     valgrind --tool=callgrind --toggle-collect='volmaro::CalculateModel*' build/bench/calculation_count 1000
//
// The count of instructions collected, divided by the number of runs, is the cost of one
// calculation (texts, moment chart and speed polar included).
#include "aero/ModelCalculation.h"
#include "tests/WorkedExample.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const volmaro::CalcInputs in = WorkedExample();
    std::size_t complete = 0;
    std::size_t textBytes = 0;
    for (long i = 0; i < runs; ++i) {
        const volmaro::ModelResult result = volmaro::CalculateModel(in);
        complete += result.Complete() ? 1 : 0;
        for (const std::string& line : result.memo) textBytes += line.size();
    }
    std::printf("%zu of %ld calculations complete, %zu bytes of memo\n", complete, runs, textBytes);
    return complete == static_cast<std::size_t>(runs) ? 0 : 1;
}
