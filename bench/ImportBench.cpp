// The customer import: 100,000 rows from a Big5 text file, a dBase III file and an old .mdb
// (its English table CUST) into a master of 2,000 customers, 1,000 of the rows refused as present
// and, in the dBase file, 1,000 more without a code (each one a code generated on the run's
// connection). Each run reads the
// whole file, then writes in its one transaction; every repetition starts from a fresh copy.

#include "conversion/ImportSources.h"
#include "conversion/PartyImport.h"
#include "conversion/SourceDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Big5.h"
#include "support/JetWriter.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <shapefil.h>

namespace {

// Sizes shared by every source: customers in the master, rows per file, rows refused as present
// and dBase rows without a code.
constexpr int onFile = 2000;
constexpr int imported = 100000;
constexpr int present = 1000; // rows whose code is already on file
constexpr int withoutCode = 1000; // dBase rows that get a generated code

// Six digits: code(2500) is "C002500"; sourceCode(5) is code(5), already on file, while
// sourceCode(1000) is code(3000), past the master's 2,000.
QString code(int i) { return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')); }
// Rows 0 .. present-1 repeat codes on file; the rest are new.
QString sourceCode(int r) { return r < present ? code(r) : code(onFile + r); }

// Built once: the master database and the three source files, all in one temporary directory that
// lives as long as the object.
struct ImportFiles {
    QTemporaryDir dir;
    QString base = dir.filePath("base.db");
    QString text = dir.filePath("客戶.txt");
    QString dbase = dir.filePath("cust.dbf");
    QString mdb = dir.filePath("old.mdb");

    ImportFiles()
    {
        {
            platform::useDatabaseFile(base);
            platform::Db& db = platform::database();
            const auto& table = conversion::ImportParty::customer().table();
            platform::Transaction tx(db);
            QVariantList v;
            for (const auto& c : table.columns())
                v << (c.type == platform::ColumnType::Double ? QVariant(5.0) : QVariant(QStringLiteral("x")));
            for (int i = 0; i < onFile; ++i) {
                v[0] = code(i);
                v[conversion::Phone1] = QStringLiteral("02-%1").arg(i);
                db.prepared(table.insertSql(), v).finish();
            }
            tx.commit();
            // Closed so each run can copy the finished file.
            platform::closeDatabase();
        }
        // Comma-separated Big5 lines ending in CRLF; every row has a code, the first 1,000 of them
        // already on file.
        QFile out(text);
        out.open(QIODevice::WriteOnly);
        for (int r = 0; r < imported; ++r)
            out.write(platform::toBig5(
                          QStringLiteral("%1,客戶%2,客戶全銜%2有限公司,1000413,現金,王大明,李小華,5,03-%2,03-9,25,"
                                         "0912-000000,03-8,12345678,台北市中正區重慶南路%2號,送一,送二,送三,"
                                         "a@b.tw,備註")
                              .arg(sourceCode(r))
                              .arg(r))
                + "\r\n");
        out.close();

        // Eighteen fields: DATE as an 8-wide date, RATE as a 5-wide number with 2 decimals, the
        // rest 40-wide characters.
        DBFHandle h = DBFCreateEx(QFile::encodeName(dbase).constData(), "LDID/120");
        const char* fields[] = { "CUST", "NAME", "COMPANY", "DATE", "PAY", "NAM1", "NAM2", "RATE", "TEL1", "TEL2",
            "DDAY", "TEL3", "FAX", "TNO", "ADD1", "ADD2", "ADD3", "REM" };
        for (const char* f : fields) {
            const bool date = qstrcmp(f, "DATE") == 0;
            const bool rate = qstrcmp(f, "RATE") == 0;
            DBFAddNativeFieldType(h, f, date ? 'D' : rate ? 'N' : 'C', date ? 8 : rate ? 5 : 40, rate ? 2 : 0);
        }
        for (int r = 0; r < imported; ++r) {
            // Rows 99,000 to 99,999 get an empty code.
            const QString values[] = { r >= imported - withoutCode ? QString() : sourceCode(r),
                QStringLiteral("客戶%1").arg(r), QStringLiteral("客戶全銜%1有限公司").arg(r),
                QStringLiteral("20110413"), QStringLiteral("現金"), QStringLiteral("王大明"), QStringLiteral("李小華"),
                QStringLiteral("5.00"), QStringLiteral("03-%1").arg(r), QStringLiteral("03-9"), QStringLiteral("25"),
                QStringLiteral("0912"), QStringLiteral("04-%1").arg(r), QStringLiteral("12345678"),
                QStringLiteral("台北市中正區重慶南路%1號").arg(r), QStringLiteral("送一"), QStringLiteral("送二"),
                QStringLiteral("備註") };
            for (int f = 0; f < 18; ++f) {
                QByteArray bytes = platform::toBig5(values[f]);
                // An empty value, such as those codes, becomes a NULL field; the others are
                // written as their Big5 bytes.
                if (bytes.isEmpty())
                    DBFWriteNULLAttribute(h, r, f);
                else
                    DBFWriteAttributeDirectly(h, r, f, bytes.data());
            }
        }
        DBFClose(h);

        // A CUST table of twenty 60-wide text columns whose 100,000 rows come from the generate
        // callback, row r with code sourceCode(r).
        testing_support::JetTable cust;
        cust.name = QStringLiteral("CUST");
        for (const char* c : { "ID", "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE", "TEL1", "TEL2", "PAYDATE",
                 "MPHONE", "FAX", "TNO", "ADD1", "ADD3", "ADD4", "ADD5", "EMAIL", "REM" })
            cust.columns.push_back({ .name = QString::fromLatin1(c), .type = testing_support::JetType::Text, .width = 60 });
        cust.generatedRows = imported;
        cust.generate = [](qint64 r, std::vector<QVariant>& row) {
            const int i = int(r);
            row = { sourceCode(i), QStringLiteral("客戶%1").arg(i), QStringLiteral("客戶全銜%1有限公司").arg(i),
                QStringLiteral("2011/04/13"), QStringLiteral("現金"), QStringLiteral("王大明"), QStringLiteral("李小華"),
                QStringLiteral("5"), QStringLiteral("03-%1").arg(i), QStringLiteral("03-9"), QStringLiteral("25日"),
                QStringLiteral("0912"), QStringLiteral("04-%1").arg(i), QStringLiteral("12345678"),
                QStringLiteral("台北市中正區重慶南路%1號").arg(i), QStringLiteral("送一"), QStringLiteral("送二"),
                QStringLiteral("送三"), QStringLiteral("a@b.tw"), QStringLiteral("備註") };
        };
        testing_support::writeJet4(mdb, { cust });
    }
};

ImportFiles& files()
{
    // Built on the first call.
    static ImportFiles f;
    return f;
}

// Runs one import per iteration; counts keep the last iteration's result.
void runOne(benchmark::State& state, const std::function<conversion::StagedSource()>& read)
{
    const auto party = conversion::ImportParty::customer();
    conversion::ImportCounts counts;
    qint64 readMicros = 0;
    for (auto _ : state) {
        // Untimed reset: the connection is closed so the old target can be deleted, then the
        // master is copied afresh and opened, so each run starts from the same 2,000 customers.
        state.PauseTiming();
        const QString target = files().dir.filePath("target.db");
        platform::closeDatabase();
        QFile::remove(target);
        QFile::copy(files().base, target);
        platform::useDatabaseFile(target);
        platform::database();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The read alone is also summed into readMicros, so read_s is the average read time per
        // iteration while the benchmark's time covers read and write.
        const conversion::StagedSource source = read();
        readMicros += t.nsecsElapsed() / 1000;
        counts = conversion::runImport(platform::database(), party, source);
    }
    platform::closeDatabase();
    // At least the 1,000 rows whose codes are on file should be refused; fewer skips the result.
    if (counts.refused < present)
        state.SkipWithError("fewer rows refused than were on file");
    state.counters["written"] = double(counts.written);
    state.counters["refused"] = double(counts.refused);
    state.counters["read_s"] = double(readMicros) / 1e6 / double(state.iterations());
    // rows_per_s divides the rows of all iterations, 200,000 over two runs, by the elapsed time.
    state.counters["rows_per_s"]
        = benchmark::Counter(double(imported) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImportText(benchmark::State& state)
{
    runOne(state, [] { return conversion::readTextSource(files().text, conversion::ImportParty::customer()); });
}
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ImportDbase(benchmark::State& state)
{
    runOne(state, [] {
        // The dBase source is read with a fixed date.
        return conversion::readDbaseSource(files().dbase, conversion::ImportParty::customer(), QDate(2011, 4, 13));
    });
}
BENCHMARK(BM_ImportDbase)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ImportMdb(benchmark::State& state)
{
    runOne(state, [] {
        conversion::SourceFailure failure;
        // Opens the generated .mdb and reads its table through readEnglishSource.
        const auto source = conversion::SourceDatabase::open(files().mdb, failure);
        return conversion::readEnglishSource(*source, conversion::ImportParty::customer());
    });
}
BENCHMARK(BM_ImportMdb)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
