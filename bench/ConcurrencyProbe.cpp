// Eight processes saving 10-line deliveries at once into one copy of the delivery benchmark's
// file, as eight PCs on a shared drive would: every save proposes the month's next number
// (a second save of one number is refused as a duplicate and proposed again). Afterwards no
// saved note may be missing or stored twice, every note keeps its ten lines and every order
// its shipped quantity equal to the sum of its lines; the longest single save is the
// longest wait for the file.

#include "ConcurrencyProbe.h"

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/Clock.h"
#include "sales/DeliveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace bench {

namespace {
    constexpr int processes = 8;
    constexpr int savesEach = 25;
    constexpr int sharedOrders = 40; // every process names these, so the saves meet on the same rows

    QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
    QString sharedOrder(int k) { return orderNumber(150000 + k * 1000); }
} // namespace

// Worker: saves its notes and prints "saved <number>" for each, then one summary line.
int runProbeWorker()
{
    const int worker = qEnvironmentVariableIntValue("VANTREL_PROBE_WORKER");
    const qint64 start = qEnvironmentVariable("VANTREL_PROBE_START").toLongLong();
    platform::useDatabaseFile(qEnvironmentVariable("VANTREL_PROBE_DB"));
    sales::DeliveryStore store(platform::database());
    QTextStream out(stdout);
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(5);
    qint64 longest = 0;
    int refused = 0;
    int failed = 0;
    for (int s = 0; s < savesEach; ++s) {
        std::vector<sales::DeliveryLine> lines;
        for (int k = 0; k < 10; ++k)
            lines.push_back({ sharedOrder((worker * 7 + s * 3 + k) % sharedOrders), QStringLiteral("紙盒"), QString(),
                QString(), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"),
                QString(), QStringLiteral("N") });
        for (int attempt = 0; attempt < 20; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            try {
                const QString number = store.nextNumber(platform::today());
                store.add({ number, QStringLiteral("1140413"), QStringLiteral("C00000"), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString() },
                    lines);
                longest = std::max(longest, timer.elapsed());
                out << "saved " << number << '\n';
                break;
            } catch (const platform::DuplicateKeyError&) {
                longest = std::max(longest, timer.elapsed());
                ++refused;
            } catch (const platform::DbError& e) {
                longest = std::max(longest, timer.elapsed());
                ++failed;
                out << "failed " << QString::fromStdString(e.what()) << '\n';
                break;
            }
        }
    }
    out << "summary " << longest << ' ' << refused << ' ' << failed << ' ' << QDateTime::currentMSecsSinceEpoch()
        << '\n';
    out.flush();
    platform::closeDatabase();
    return 0;
}

void concurrentSaves(benchmark::State& state, const QString& sourceFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        if (!QFile::copy(sourceFile, path))
            return state.SkipWithError("cannot copy the delivery file");
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 3000;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < processes; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VANTREL_PROBE_WORKER"), QString::number(w));
            env.insert(QStringLiteral("VANTREL_PROBE_START"), QString::number(start));
            env.insert(QStringLiteral("VANTREL_PROBE_DB"), path);
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {});
            workers.push_back(std::move(p));
        }
        state.ResumeTiming();
        QStringList saved;
        qint64 longest = 0;
        int refused = 0;
        int failed = 0;
        qint64 end = start;
        for (auto& p : workers) {
            p->waitForFinished(600'000);
            const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            for (const QString& line : lines) {
                const QStringList words = line.split(u' ');
                if (words.value(0) == u"saved")
                    saved << words.value(1);
                else if (words.value(0) == u"summary") {
                    longest = std::max(longest, words.value(1).toLongLong());
                    refused += words.value(2).toInt();
                    failed += words.value(3).toInt();
                    end = std::max(end, words.value(4).toLongLong());
                } else
                    std::fprintf(stderr, "probe: %s\n", qPrintable(line));
            }
        }
        state.PauseTiming();
        platform::Db db(path);
        int lost = 0;
        int wrongLines = 0;
        for (const QString& number : saved) {
            const int lines
                = db.scalar(QStringLiteral("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = ?"), { number })->toInt();
            if (!db.exists(QStringLiteral("SELECT 1 FROM 送貨資料 WHERE 送貨單號 = ?"), { number }))
                ++lost;
            else if (lines != 10)
                ++wrongLines;
        }
        const int reportedTwice = int(saved.size() - QSet<QString>(saved.begin(), saved.end()).size());
        const int stored
            = db.scalar(QStringLiteral("SELECT count(*) FROM 送貨資料 WHERE 送貨日期 = '1140413'"))->toInt();
        int wrongOrders = 0;
        for (int k = 0; k < sharedOrders; ++k)
            if (!db.exists(QStringLiteral("SELECT 1 FROM 訂單資料 WHERE 訂單單號 = ? AND val(已出數量) = "
                                          "(SELECT sum(val(數量)) FROM 送貨明細 WHERE 訂單單號 = ?)"),
                    { sharedOrder(k), sharedOrder(k) }))
                ++wrongOrders;
        state.counters["saved"] = double(saved.size());
        state.counters["stored"] = double(stored);
        state.counters["lost"] = double(lost);
        // Stored although no process was told so (a save reported as failed that stayed).
        state.counters["unreported"] = double(stored - (int(saved.size()) - lost - reportedTwice));
        state.counters["duplicated"] = double(reportedTwice);
        state.counters["wrong_lines"] = double(wrongLines);
        state.counters["wrong_orders"] = double(wrongOrders);
        state.counters["refused_dup"] = double(refused);
        state.counters["busy_failed"] = double(failed);
        state.counters["longest_wait_ms"] = double(longest);
        state.counters["all_saved_ms"] = double(end - start); // from the common start to the last save
        // The time reported is the saves' own, not the workers' start-up and the wait for the
        // common start.
        state.SetIterationTime(double(end - start) / 1000.0);
        state.ResumeTiming();
    }
}

} // namespace bench
