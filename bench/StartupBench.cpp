// Start-up until the login window is shown, and opening a database that is already up to date.

#include "core/frm主畫面.h"
#include "core/frm登入畫面.h"
#include "core/frm開始畫面.h"
#include "core/mod顏色.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

void BM_OpenUpToDateDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vantrel.db");
    platform::registerAllSchemas();
    {
        platform::Db db(path);
        platform::SchemaRegistry::instance().apply(db);
    }
    for (auto _ : state) {
        platform::Db db(path);
        platform::SchemaRegistry::instance().apply(db);
        benchmark::DoNotOptimize(db.handle());
    }
}
BENCHMARK(BM_OpenUpToDateDatabase)->Unit(benchmark::kMillisecond);

// What Main does before the login waits for the user: colours, splash, database, the hidden
// main screen and the login window painted.
void BM_StartupUntilLoginShown(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vantrel.db");
    platform::useDatabaseFile(path); // the file exists from an earlier start
    platform::closeDatabase();
    for (auto _ : state) {
        mod顏色::SetGridColours();
        auto splash = std::make_unique<frm開始畫面>();
        splash->show();
        QApplication::processEvents();
        platform::registerAllWindows();
        platform::useDatabaseFile(path);
        auto mainScreen = std::make_unique<frm主畫面>();
        auto login = std::make_unique<frm登入畫面>();
        login->show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(login.get()));
        state.PauseTiming();
        login.reset();
        mainScreen.reset();
        splash.reset();
        platform::closeDatabase();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupUntilLoginShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
