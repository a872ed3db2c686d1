#pragma once
// The main of a benchmark program whose classes are registered before its first World, as in the game: the caller
// registers them, this freezes the registry and runs the benchmarks named on the command line.
#include <benchmark/benchmark.h>

#include "platform/core/registry.h"

namespace mg::bench {

inline int runWithRegistryFrozen(int argc, char** argv) {
    Registry::global().freeze();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace mg::bench
