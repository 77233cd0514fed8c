// Benchmarks run inside one QApplication on the offscreen platform, like the tests.

#include "ConcurrencyProbe.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The concurrent-save probe starts this executable again as its workers.
    if (qEnvironmentVariableIsSet("VANTREL_PROBE_WORKER"))
        return bench::runProbeWorker();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The shared connection goes before the application takes Qt's SQL registry with it.
    platform::closeDatabase();
    benchmark::Shutdown();
    return 0;
}
