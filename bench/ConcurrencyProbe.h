#pragma once
// Several processes saving deliveries into one file at once (ConcurrencyProbe.cpp).

#include <QString>
#include <benchmark/benchmark.h>

namespace bench {

// One run of the probe: how many processes save, how often and for how long.
struct ProbeRun {
    int processes = 8;
    int paceMilliseconds = 0; // one save per this many ms and process, at a random moment within it; 0 full speed
    int seconds = 20; // no save starts later than this after the common start
};

// The worker's side, run when the benchmark executable is started with VANTREL_PROBE_WORKER set.
int runProbeWorker();
// Starts the workers on a copy of `sourceFile` and reports what they left.
void concurrentSaves(benchmark::State& state, const QString& sourceFile, const ProbeRun& run);

} // namespace bench
