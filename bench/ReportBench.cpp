// A 1,000-page list from 43,000 rows: laying it out into the page model, and writing that
// model to PDF. Goals: page model under 1 s, PDF under 5 s. The PDF runs beside its twin: the
// same page model painted by a bare QPdfWriter/QPainter loop.
// And the paper a layout that names none lies on: the default printer asked through Qt, and a
// layout built with that question beside one built on a paper answered at once.

#include "RawTwin.h"
#include "masters/PartyRosterList.h"
#include "platform/db/Db.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/reportui/PrintServices.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace platform::report;

namespace {

constexpr int rowCount = 43'000;

TwipsRect at(int left, int top, int width, int height)
{
    return { Twips(left), Twips(top), Twips(width), Twips(height) };
}

// 43 details of 325 twips fill the 13,998 twips under the heading of an A4 page.
class rptBenchList : public Report {
public:
    explicit rptBenchList(platform::Db& db)
        : m_db(db)
    {
        const TextStyle kai { QStringLiteral("標楷體"), 20, false, Align::Centre };
        const TextStyle ming { QStringLiteral("新細明體"), 11, false, Align::Left };
        pageHeader().height = Twips(1440);
        pageHeader().addLabel(
            QStringLiteral("lbl標題"), QStringLiteral("燙金工作室 客戶名冊資料表"), at(0, 0, 11440, 540), kai);
        pageHeader().addField(QStringLiteral("fld頁次"), {}, at(9600, 720, 800, 300), ming).summary
            = Summary::PageNumber;
        pageHeader().addLine(QStringLiteral("Line1"), { Twips(0), Twips(1200) }, { Twips(11440), Twips(1200) });
        detail().height = Twips(325);
        detail().addField(QStringLiteral("fld代號"), QStringLiteral("代號"), at(0, 0, 1080, 300), ming);
        detail().addField(QStringLiteral("fld名稱"), QStringLiteral("名稱"), at(1080, 0, 3600, 300), ming);
        detail().addField(QStringLiteral("fld電話"), QStringLiteral("電話"), at(4680, 0, 1530, 300), ming);
        detail().addField(QStringLiteral("fld日期"), QStringLiteral("日期"), at(6210, 0, 1200, 300), ming,
            QStringLiteral("###/##/##"));
        detail().addField(QStringLiteral("fld金額"), QStringLiteral("金額"), at(7410, 0, 1500, 300),
            { QStringLiteral("新細明體"), 11, false, Align::Right }, QStringLiteral("#,##0"));
        detail().addLine(QStringLiteral("Line2"), { Twips(0), Twips(315) }, { Twips(11440), Twips(315) });
    }
    void ActiveReport_Initialize() override { setDataSource(m_db, QStringLiteral("select * from 名冊 order by 代號")); }
    void ActiveReport_ReportStart() override
    {
        pageSettings.setMargins(Twips(400), Twips(400), Twips(400), Twips(1000));
    }

private:
    platform::Db& m_db;
};

struct BenchData {
    QTemporaryDir dir;
    std::unique_ptr<platform::Db> db;
    BenchData()
    {
        db = std::make_unique<platform::Db>(dir.filePath(QStringLiteral("bench.db")));
        db->exec(QStringLiteral(
            "CREATE TEMP TABLE 名冊 (代號 TEXT PRIMARY KEY, 名稱 TEXT, 電話 TEXT, 日期 TEXT, 金額 TEXT)"));
        platform::Transaction t(*db);
        for (int i = 0; i < rowCount; ++i)
            db->prepared(QStringLiteral("INSERT INTO 名冊 VALUES (?, ?, ?, ?, ?)"),
                { QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                    QStringLiteral("燙金客戶第%1號有限公司").arg(i),
                    QStringLiteral("02-2345-%1").arg(i % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("1000413"),
                    QString::number(i * 37) });
        t.commit();
    }
};

BenchData& data()
{
    static BenchData d;
    return d;
}

void BM_PageModel(benchmark::State& state)
{
    size_t pages = 0;
    for (auto _ : state) {
        rptBenchList report(*data().db);
        const PageModel model = report.run();
        pages = model.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PageModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least a PDF of the model takes: one writer, one painter, each text in its face.
void barePdf(const PageModel& model, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const Page& first = model.pages.front();
    writer.setPageSize(QPageSize(QSizeF(first.width.value() / 20.0, first.height.value() / 20.0), QPageSize::Point,
        QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    std::map<std::tuple<QString, double, bool>, QFont> fonts;
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::SquareCap);
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const Page& page = model.pages[i];
        for (const PageLine& l : page.lines) {
            pen.setWidth(l.width.value());
            painter.setPen(pen);
            painter.drawLine(l.from.x.value(), l.from.y.value(), l.to.x.value(), l.to.y.value());
        }
        for (const PageBox& b : page.boxes) {
            pen.setWidth(b.lineWidth.value());
            painter.setPen(pen);
            painter.drawRect(b.rect.left.value(), b.rect.top.value(), b.rect.width.value(), b.rect.height.value());
        }
        painter.setPen(Qt::black);
        for (const PageText& t : page.texts) {
            const auto key = std::make_tuple(t.style.face, t.style.points, t.style.bold);
            auto font = fonts.find(key);
            if (font == fonts.end())
                font = fonts.emplace(key, pageFont(t.style)).first;
            painter.setFont(font->second);
            const int h = t.style.align == Align::Centre ? Qt::AlignHCenter
                : t.style.align == Align::Right          ? Qt::AlignRight
                                                         : Qt::AlignLeft;
            painter.drawText(
                QRect(t.rect.left.value(), t.rect.top.value(), t.rect.width.value(), t.rect.height.value()),
                h | Qt::AlignTop | Qt::TextWordWrap, t.text);
        }
    }
}

void BM_Pdf(benchmark::State& state)
{
    rptBenchList report(*data().db);
    const PageModel model = report.run();
    const QString path = data().dir.filePath(QStringLiteral("bench.pdf"));
    const QString barePath = data().dir.filePath(QStringLiteral("bare.pdf"));
    bench::runWithTwinUnchecked(
        state, benchmark::kMillisecond,
        [&] {
            if (!writePdf(model, path, QStringLiteral("名冊")))
                state.SkipWithError("PDF not written");
        },
        [&] { barePdf(model, barePath); });
    state.counters["pages"] = double(model.pages.size());
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

// The question a layout's page settings put to Qt when they are made (at most once in two
// seconds): the default printer and its paper. Without a printer (or a print server running)
// Qt answers that there is none.
void BM_DefaultPrinterPaper(benchmark::State& state)
{
    for (auto _ : state) {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        benchmark::DoNotOptimize(printer.isNull() ? QPageSize() : printer.defaultPageSize());
    }
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    state.SetLabel(printer.isNull() ? "no default printer" : printer.printerName().toStdString());
}
BENCHMARK(BM_DefaultPrinterPaper)->Unit(benchmark::kMicrosecond);

// A paper answered at once: the twin of a layout's construction, as it was before the printer
// was asked.
struct PaperAtOnce : DefaultPaperService {
    std::optional<QPageSize> defaultPaper() override { return std::nullopt; }
};

// A roster list (its page settings, and the sheet its widths are taken from) built as its print
// routine builds it; the twin builds it on a paper answered at once.
void BM_LayoutConstruction(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::Db db(dir.filePath(QStringLiteral("construction.db")));
    PaperAtOnce atOnce;
    const auto build = [&db] {
        masters::rpt客戶名冊資料表_簡表 layout(db, QStringLiteral("100/04/13"));
        benchmark::DoNotOptimize(layout.pageSettings.paperCode);
    };
    bench::runWithTwinUnchecked(state, benchmark::kMicrosecond, build, [&] {
        DefaultPaperService* asked = setDefaultPaperService(&atOnce);
        build();
        setDefaultPaperService(asked);
    });
}
BENCHMARK(BM_LayoutConstruction)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
