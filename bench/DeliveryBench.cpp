// Delivery entry over 200,000 orders of 2,000 customers and 500,000 delivery lines: saving a
// 10-line note (its orders recomputed from all their lines) and the open-order picker's list
// for one customer, read into the result grid. Both run beside their raw twins (RawTwin.h).
// Apart from them, on a small database of its own: one delivery note printed to a PDF file.

#include "ConcurrencyProbe.h"
#include "RawTwin.h"
#include "core/公司基本資料.h"
#include "lookups/PickerSpec.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/grids/ResultGrid.h"
#include "platform/reportui/PrintServices.h"
#include "sales/DeliveryNotePrint.h"
#include "sales/DeliveryPickers.h"
#include "sales/DeliveryStore.h"
#include "sales/訂單資料.h"
#include "sales/送貨資料.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Pads to five digits, so customer 7 becomes "C00007"; orderNumber pads to eight, so order 150000
// becomes "O00150000".
QString customerCode(int c) { return QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')); }
QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }

// Builds the bench database once in its own temporary directory: 2,000 customers, 200,000 orders
// and 100,000 notes, all written in one transaction that commits only at the end.
struct Deliveries {
    QTemporaryDir dir;
    // Members initialize in declaration order, so the directory exists before the file path is
    // taken from it.
    QString path = dir.filePath("Vantrel.db");
    Deliveries()
    {
        // Points the process's database at the new file before anything is written, so every
        // insert below lands in it.
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        platform::Transaction tx(db);
        for (int c = 0; c < 2000; ++c)
            db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱) VALUES (?, ?)"),
                  { customerCode(c), QStringLiteral("客戶%1").arg(c) })
                .finish();
        // One row is reused for every order: currency columns start at 0, all others at "x", and
        // only the key, customer, quantities and flag are overwritten per order.
        const auto& t = sales::orderTable();
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Currency ? QVariant(0) : QVariant(QStringLiteral("x")));
        // Every order of a customer: 100 each, the newest 30 still open.
        for (int i = 0; i < 200000; ++i) {
            v[t.indexOf(QStringLiteral("訂單單號"))] = orderNumber(i);
            // Order i belongs to customer i % 2000, so customer 0 owns orders 0, 2000, 4000 and so
            // on up to 198000.
            v[t.indexOf(QStringLiteral("客戶代號"))] = customerCode(i % 2000);
            v[t.indexOf(QStringLiteral("數量"))] = QStringLiteral("1000");
            v[t.indexOf(QStringLiteral("已出數量"))] = QStringLiteral("500");
            // Orders 140000 to 199999 are the 60,000 open ones; order 150000, for example, is open
            // and belongs to customer 0.
            v[t.indexOf(QStringLiteral("送清"))] = i >= 140000 ? QStringLiteral("N") : QStringLiteral("Y");
            db.prepared(t.insertSql(), v).finish();
        }
        // 100,000 notes of 5 lines each, two or three lines per order.
        const QString line = sales::deliveryLineTable().insertSql();
        const QString header = sales::deliveryTable().insertSql();
        for (int d = 0; d < 100000; ++d) {
            const QString number = QStringLiteral("D%1").arg(d, 8, 10, QLatin1Char('0'));
            // Each note's customer is d % 2000; its five lines name orders d*5 to d*5+4 modulo
            // 200,000, carry the sequence 1 to 5 as the eleventh value and the note number last.
            db.prepared(header,
                  { number, QStringLiteral("1000101"), customerCode(d % 2000), QString(), QString(), QString(),
                      QString(), QString(), QString(), QString() })
                .finish();
            for (int k = 0; k < 5; ++k)
                db.prepared(line,
                      { orderNumber((d * 5 + k) % 200000), QStringLiteral("紙盒"), QString(), QString(),
                          QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("1"),
                          QString(), QStringLiteral("N"), k + 1, number })
                    .finish();
        }
        tx.commit();
    }
};

// The static builds the big database on the first call only; later calls switch back to its file
// when another benchmark, such as the PDF one, has pointed the process elsewhere.
platform::Db& deliveryDatabase()
{
    static Deliveries deliveries;
    if (platform::database().path() != deliveries.path)
        platform::useDatabaseFile(deliveries.path);
    return platform::database();
}

std::string utf8(const QString& text) { return text.toStdString(); }

// plainNumber(val(text)) for the plain numbers of the bench's lines.
std::string plainNumber(double value)
{
    char text[64];
    // "%.15G" keeps fifteen significant digits and drops trailing zeros, so 1000.0 becomes "1000"
    // and 2.50 becomes "2.5".
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

// DeliveryStore::update straight on SQLite: the same statements in the same order.
struct RawDeliverySave {
    // Every statement text comes from the same table definitions the store uses, so both sides
    // write the same columns.
    bench::RawStatements sql { deliveryDatabase().handle() };
    const std::string update = utf8(sales::deliveryTable().updateSql({ QStringLiteral("送貨單號") }));
    const std::string insertLine = utf8(sales::deliveryLineTable().insertSql());
    // Position of the customer within the header values, used to find the key for the customer
    // check.
    const size_t customerColumn = size_t(sales::deliveryTable().indexOf(QStringLiteral("客戶代號")));

    void save(const std::string& stored, const std::vector<std::string>& header,
        const std::vector<std::array<std::string, 10>>& lines)
    {
        // BEGIN IMMEDIATE takes SQLite's write lock before the first read, so the checks and the
        // writes that follow see the same data.
        sql("BEGIN IMMEDIATE").run();
        try {
            // The parents must still be there: the customer, then each order a line names once.
            const auto requireRow = [this](const char* statement, std::string_view key) {
                // The statement is reset after its single step so the next call can rebind it; a
                // miss throws, and the catch below rolls the whole save back.
                bench::RawStatement& exists = sql(statement).bind(1, key);
                const bool found = exists.step();
                exists.reset();
                if (!found)
                    throw std::runtime_error("parent gone");
            };
            requireRow("SELECT 1 FROM 客戶資料 WHERE 客戶代號 = ? LIMIT 1", bench::trimmed(header[customerColumn]));
            std::set<std::string> checked;
            for (const auto& line : lines) {
                const std::string order(bench::trimmed(line[0]));
                // Orders are checked once each, compared upper-cased, and a line with an empty
                // order number is not checked at all.
                if (!order.empty() && checked.insert(QString::fromStdString(order).toUpper().toStdString()).second)
                    requireRow("SELECT 1 FROM 訂單資料 WHERE 訂單單號 = ? LIMIT 1", order);
            }
            // The orders the stored note named are collected before its lines are deleted, so an
            // order dropped from the note still gets its shipped quantity recomputed.
            std::vector<std::string> orders;
            bench::RawStatement& distinct
                = sql("SELECT DISTINCT 訂單單號 FROM 送貨明細 WHERE 送貨單號 = ?").bind(1, stored);
            while (distinct.step())
                orders.emplace_back(bench::trimmed(distinct.text(0)));
            distinct.reset();
            // The note's lines are always rewritten in full: the old ones deleted here, the new
            // list inserted below.
            sql("DELETE FROM 送貨明細 WHERE 送貨單號 = ?").bind(1, stored).run();
            bench::RawStatement& head = sql(update);
            // Header values take parameters 1 to n and the stored number n+1 for the WHERE; with
            // ten header values the key is parameter 11.
            for (size_t i = 0; i < header.size(); ++i)
                head.bind(int(i + 1), header[i]);
            head.bind(int(header.size() + 1), stored).run();
            // No changed row means no note with the stored number, which aborts the save.
            if (sqlite3_changes(deliveryDatabase().handle()) == 0)
                throw std::runtime_error("delivery gone");
            for (size_t i = 0; i < lines.size(); ++i) {
                bench::RawStatement& line = sql(insertLine);
                for (size_t c = 0; c < 10; ++c) {
                    // The fifth to eighth columns go through strtod and plainNumber, so " 1000 "
                    // is stored as "1000" and "100.50" as "100.5"; the other columns are trimmed
                    // text.
                    if (c >= 4 && c <= 7)
                        line.bind(int(c + 1), plainNumber(std::strtod(lines[i][c].c_str(), nullptr)));
                    else
                        line.bind(int(c + 1), bench::trimmed(lines[i][c]));
                }
                // Lines are numbered from 1 in list order and carry header[0], the note's number
                // as now saved, rather than the stored one.
                line.bind(11, int(i + 1)).bind(12, header[0]).run();
            }
            // The new lines' orders follow the old ones, so both sets are recomputed.
            for (const auto& line : lines)
                orders.push_back(line[0]);
            std::set<std::string> done;
            for (const std::string& number : orders) {
                std::string upper = number;
                std::transform(
                    upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
                // The upper-cased ASCII copy makes the skip case-insensitive, so each order is
                // summed and updated once.
                if (number.empty() || !done.insert(upper).second)
                    continue;
                // The sum covers every line of the order across all notes, not only this one; an
                // aggregate without GROUP BY always yields one row, so the step's result is not
                // checked.
                bench::RawStatement& sum = sql("SELECT sum(val(數量)), max(trim(ifnull(送清, ''))) "
                                               "FROM 送貨明細 WHERE 訂單單號 = ?")
                                               .bind(1, number);
                sum.step();
                // Rounds to two decimals: a sum of 2500.004 gives 250000.4, rounded to 250000, so
                // 2500.
                const double shipped = std::round(sum.number(0) * 100) / 100;
                // The maximum of the trimmed flags decides, so an order whose lines carry "N" and
                // "Y" is marked closed.
                const std::string closed = sum.text(1) == "Y" ? "Y" : "N";
                sum.reset();
                sql("UPDATE 訂單資料 SET 已出數量 = ?, 送清 = ? WHERE 訂單單號 = ?")
                    .bind(1, plainNumber(shipped))
                    .bind(2, closed)
                    .bind(3, number)
                    .run();
            }
        } catch (...) {
            // Any failure, a parent check included, undoes every statement since BEGIN and is
            // rethrown to the caller.
            sql("ROLLBACK").run();
            throw;
        }
        sql("COMMIT").run();
    }
};

// What a save leaves: the note's lines and the named orders' shipped quantity and flag.
std::string savedState(const std::vector<sales::DeliveryLine>& lines)
{
    // Reads what the last save left: each stored line adds "order quantity sequence;", then each
    // order of the given list adds "shipped flag;", in list order.
    bench::RawStatements sql { deliveryDatabase().handle() };
    std::string state;
    bench::RawStatement& stored
        = sql("SELECT 訂單單號, 數量, 序 FROM 送貨明細 WHERE 送貨單號 = 'BENCH0001' ORDER BY 序");
    while (stored.step())
        state += std::string(stored.text(0)) + ' ' + std::string(stored.text(1)) + ' ' + std::string(stored.text(2))
            + ';';
    stored.reset();
    for (const auto& line : lines) {
        bench::RawStatement& order
            = sql("SELECT 已出數量, 送清 FROM 訂單資料 WHERE 訂單單號 = ?").bind(1, line[0].toStdString());
        // An order no longer on file adds nothing to the state.
        if (order.step())
            state += std::string(order.text(0)) + ' ' + std::string(order.text(1)) + ';';
        order.reset();
    }
    return state;
}

void BM_DeliverySaveTenLines(benchmark::State& state)
{
    sales::DeliveryStore store(deliveryDatabase());
    std::vector<sales::DeliveryLine> lines;
    // Orders 150000, 152000 up to 168000 are all 0 modulo 2000 and all in the open range, so every
    // save touches open orders of customer 0.
    for (int k = 0; k < 10; ++k)
        lines.push_back(
            { orderNumber(150000 + k * 2000), QStringLiteral("紙盒"), QString(), QString(), QStringLiteral("1000"),
                QStringLiteral("500"), QStringLiteral("100"), QStringLiteral("1"), QString(), QStringLiteral("N") });
    const QVariantList header = { QStringLiteral("BENCH0001"), QStringLiteral("1000413"), customerCode(0), QString(),
        QString(), QString(), QString(), QString(), QString(), QString() };
    // The raw side's values are converted to std::string up front, so no conversion is timed.
    std::vector<std::string> rawHeader;
    for (const QVariant& v : header)
        rawHeader.push_back(v.toString().toStdString());
    std::vector<std::array<std::string, 10>> rawLines;
    for (const auto& line : lines) {
        std::array<std::string, 10> raw;
        for (size_t c = 0; c < 10; ++c)
            raw[c] = line[c].toStdString();
        rawLines.push_back(raw);
    }
    RawDeliverySave raw;
    // The note is added and then updated once, so the compared state is what an update leaves; the
    // raw save repeats the same update and must leave exactly the same text.
    store.add(header, lines);
    store.update(QStringLiteral("BENCH0001"), header, lines);
    const std::string saved = savedState(lines);
    raw.save("BENCH0001", rawHeader, rawLines);
    // If the two sides leave different states the benchmark is skipped; otherwise runWithTwin
    // times both closures on the same connection.
    if (savedState(lines) != saved)
        state.SkipWithError("the twin stores something else");
    else
        bench::runWithTwin(
            state, benchmark::kMillisecond, deliveryDatabase().handle(),
            [&] { store.update(QStringLiteral("BENCH0001"), header, lines); },
            [&] { raw.save("BENCH0001", rawHeader, rawLines); });
    // Removes the bench note once timing is done.
    store.remove(QStringLiteral("BENCH0001"));
}
BENCHMARK(BM_DeliverySaveTenLines)->Unit(benchmark::kMillisecond)->UseManualTime();

// The picker's list straight on SQLite: every row's twelve columns read out.
struct RawPickList {
    // Text columns and other columns are kept in separate vectors, each in column order.
    struct Row {
        std::vector<std::string> texts;
        std::vector<double> numbers;
    };
    bench::RawStatements sql { deliveryDatabase().handle() };
    std::string text;
    std::vector<std::string> searchParams; // the bound values before the customer

    RawPickList()
    {
        // The picker reads this global customer when its query is built, so it is set before
        // listQuery; every parameter but the last is kept, and list binds the customer last, so
        // with three parameters two are kept and the customer takes parameter 3.
        sales::DeliveryPickerCustomer = customerCode(0);
        const lookups::PickQuery q = lookups::listQuery(sales::openOrderPicker(), QString());
        text = q.sql.toStdString();
        for (int i = 0; i + 1 < q.params.size(); ++i)
            searchParams.push_back(q.params[i].toString().toStdString());
    }

    std::vector<Row> list(const std::string& customer)
    {
        bench::RawStatement& q = sql(text);
        for (size_t i = 0; i < searchParams.size(); ++i)
            q.bind(int(i + 1), searchParams[i]);
        q.bind(int(searchParams.size() + 1), customer);
        std::vector<Row> rows;
        while (q.step()) {
            Row row;
            // Each column is read by its storage type, so every value of every row is fetched.
            for (int c = 0; c < q.columns(); ++c) {
                if (q.isText(c))
                    row.texts.emplace_back(q.text(c));
                else
                    row.numbers.push_back(q.number(c));
            }
            rows.push_back(std::move(row));
        }
        q.reset();
        return rows;
    }
};

void BM_DeliveryOpenOrderPicker(benchmark::State& state)
{
    platform::Db& db = deliveryDatabase();
    platform::ResultGrid grid;
    RawPickList raw;
    // The codes are made before, so neither side pays for the benchmark's own formatting.
    std::vector<QString> codes;
    std::vector<std::string> rawCodes;
    for (int i = 0; i < 2000; ++i) {
        codes.push_back(customerCode(i));
        rawCodes.push_back(codes.back().toStdString());
    }
    // Separate counters let each side walk customers 0 to 1999 in turn, whatever order runWithTwin
    // calls them in.
    int c = 0;
    int rawC = 0;
    // The query is rebuilt on every step, so the timed path includes listQuery as well as the
    // grid's bind.
    auto step = [&] {
        sales::DeliveryPickerCustomer = codes[size_t(c++ % 2000)];
        const lookups::PickQuery q = lookups::listQuery(sales::openOrderPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    };
    auto twin = [&] { benchmark::DoNotOptimize(raw.list(rawCodes[size_t(rawC++ % 2000)]).size()); };
    // The first step lists customer 0 and moves c to 1; its row count must match the raw list for
    // C00000, and an empty list is refused since two zero counts prove nothing.
    step();
    if (raw.list(rawCodes[0]).size() != size_t(grid.rowCount()) || grid.rowCount() == 0)
        return state.SkipWithError("the twin lists other rows");
    bench::runWithTwin(state, benchmark::kMillisecond, db.handle(), step, twin);
}
BENCHMARK(BM_DeliveryOpenOrderPicker)->Unit(benchmark::kMillisecond)->UseManualTime();

// No twin here: the customer picker's list with an empty search, timed by the library's own loop.
void BM_DeliveryCustomerPicker(benchmark::State& state)
{
    platform::Db& db = deliveryDatabase();
    platform::ResultGrid grid;
    for (auto _ : state) {
        const lookups::PickQuery q = lookups::listQuery(sales::deliveryCustomerPicker(), QString());
        grid.bind(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_DeliveryCustomerPicker)->Unit(benchmark::kMillisecond);

// One note of eight lines printed as the clerk prints it: 列印 with the printer dialog answered
// by a PDF file. The first print of a process opens the faces the note is drawn in, so it is
// timed apart (first_ms); pdf_kb is the file's size.
struct NoteToPrint {
    QTemporaryDir dir;
    QString path = dir.filePath("Vantrel.db");
    // A separate small database: company data, one customer, note D00000001 for C00000 and its
    // eight lines numbered 1 to 8.
    NoteToPrint()
    {
        platform::useDatabaseFile(path);
        platform::Db& db = platform::database();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("啟明燙金工作室");
        company.公司地址 = QStringLiteral("台北市民生路2號");
        company.電話 = QStringLiteral("02-1111");
        // Company data is saved before the transaction opens; the customer, note and lines commit
        // together.
        core::saveCompanyData(db, company);
        platform::Transaction tx(db);
        db.prepared(QStringLiteral("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 客戶全銜) VALUES (?, ?, ?)"),
              { customerCode(0), QStringLiteral("大華"), QStringLiteral("大華紙器股份有限公司") })
            .finish();
        db.prepared(sales::deliveryTable().insertSql(),
              { QStringLiteral("D00000001"), QStringLiteral("1000413"), customerCode(0), QStringLiteral("02-2222"),
                  QString(), QStringLiteral("12345678"), QStringLiteral("台北市中山路1號"), QStringLiteral("請點收"),
                  QString(), QStringLiteral("王司機") })
            .finish();
        for (int k = 0; k < 8; ++k)
            db.prepared(sales::deliveryLineTable().insertSql(),
                  { orderNumber(k), QStringLiteral("燙金禮盒第%1款").arg(k + 1), QStringLiteral("PO1"),
                      QStringLiteral("A4"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("200"),
                      QStringLiteral("2"), QString(), QStringLiteral("N"), k + 1, QStringLiteral("D00000001") })
                .finish();
        tx.commit();
    }
};

// Answers the printer dialog without a window: it sends the output to the PDF file and returns
// true as an accepted dialog would.
struct PdfPrinter : platform::report::PrinterDialogService {
    QString file;
    bool choosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
};

void BM_DeliveryNotePdf(benchmark::State& state)
{
    // Built on the first call only; the process is switched back to this note's file when the big
    // delivery database was in use.
    static NoteToPrint note;
    if (platform::database().path() != note.path)
        platform::useDatabaseFile(note.path);
    PdfPrinter printer;
    printer.file = note.dir.filePath("note.pdf");
    // The previous service is kept and restored at the end, so later code gets its own dialog
    // back.
    auto* previous = platform::report::setPrinterDialogService(&printer);
    sales::DeliveryNoteRequest request;
    request.single = QStringLiteral("D00000001");
    request.shortSpacing = true;
    // Returns the seconds of one print, or -1 when PrintDeliveryNotes reports anything but
    // Printed.
    const auto print = [&] {
        QElapsedTimer t;
        t.start();
        const bool printed = sales::PrintDeliveryNotes(platform::database(), request, 0) == core::PrintOutcome::Printed;
        return printed ? double(t.nsecsElapsed()) / 1e9 : -1.0;
    };
    // The first print runs outside the loop, so its extra cost shows only in first_ms.
    const double first = print();
    std::vector<double> prints;
    if (first < 0)
        state.SkipWithError("the note was not printed");
    else
        for (auto _ : state) {
            const double seconds = print();
            if (seconds < 0) {
                state.SkipWithError("the note was not printed");
                break;
            }
            state.SetIterationTime(seconds);
            prints.push_back(seconds * 1000);
        }
    platform::report::setPrinterDialogService(previous);
    // With 20 prints sorted, median_ms is the eleventh, at index 10.
    std::sort(prints.begin(), prints.end());
    if (!prints.empty())
        state.counters["median_ms"] = prints[prints.size() / 2];
    state.counters["first_ms"] = first * 1000;
    // Size of the file left by the last print.
    state.counters["pdf_kb"] = double(QFileInfo(printer.file).size()) / 1024;
}
BENCHMARK(BM_DeliveryNotePdf)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

// 1 to 16 processes saving 10-line notes into a copy of this file for 20 s, at one save a
// second each (pace_ms 1000) or at full speed (pace_ms 0); ConcurrencyProbe.cpp.
void BM_ConcurrentDeliverySaves(benchmark::State& state)
{
    // deliveryDatabase() builds the 200,000-order file if no benchmark has yet, and the probe
    // works from its path.
    bench::concurrentSaves(state, deliveryDatabase().path(),
        { .processes = int(state.range(0)), .paceMilliseconds = int(state.range(1)), .seconds = 20 });
}
// ArgsProduct gives ten runs, each of the five process counts at both paces, and each run is done
// once.
BENCHMARK(BM_ConcurrentDeliverySaves)
    ->ArgNames({ "processes", "pace_ms" })
    ->ArgsProduct({ { 1, 2, 4, 8, 16 }, { 1000, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace
