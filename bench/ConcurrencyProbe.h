#pragma once
// Several processes saving deliveries into one file at once (ConcurrencyProbe.cpp).

#include <QString>
#include <benchmark/benchmark.h>

namespace bench {

// The worker's side, run when the benchmark executable is started with VANTREL_PROBE_WORKER set.
int runProbeWorker();
// Starts the workers on a copy of `sourceFile` and reports what they left.
void concurrentSaves(benchmark::State& state, const QString& sourceFile);

} // namespace bench
