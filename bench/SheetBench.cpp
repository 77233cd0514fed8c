// A detail sheet of 1,000 lines loaded from a fetch and read back for saving, the way a
// document window does it (goal: under 50 ms together).

#include "core/modFml.h"
#include "platform/grids/SheetGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int lines = 1000;

modFml::Array fetchedLines()
{
    // Field-major, ten fields as the widest detail grids have.
    modFml::Array fields(10, std::vector<QVariant>(lines));
    for (int r = 0; r < lines; ++r) {
        fields[0][size_t(r)] = QStringLiteral("A%1").arg(r, 5, 10, QLatin1Char('0'));
        fields[1][size_t(r)] = QStringLiteral(" 燙金鋁箔 %1 ").arg(r);
        for (size_t f = 2; f < fields.size(); ++f)
            fields[f][size_t(r)] = double(r) * 1.5 + double(f);
    }
    return fields;
}

void loadAndReadBack(benchmark::State& state)
{
    platform::SheetGrid grid;
    grid.setHeadings(
        { "代號", "借方科目", "金額", "單號", "借方說明", "代號", "貸方科目", "金額", "單號", "貸方說明" });
    grid.resize(900, 600);
    grid.show();
    modFml::F1SetRowHeights(400, grid);
    const modFml::Array fetched = fetchedLines();
    modFml::Array saved;
    for (auto _ : state) {
        modFml::F1ClearSheet(grid);
        modFml::F1ArrayToSheet(grid, fetched);
        QCoreApplication::processEvents(); // the repaint the user would see
        modFml::F1SheetToArray(grid, saved);
        benchmark::DoNotOptimize(saved.data());
    }
    if (saved.size() != size_t(lines))
        state.SkipWithError("sheet did not read back every line");
}
BENCHMARK(loadAndReadBack)->Unit(benchmark::kMillisecond);

} // namespace
