// Processes saving 10-line deliveries into one copy of the delivery benchmark's file, as PCs on
// a shared drive would: at a clerk's pace (one save a second each, at a random moment within
// the second) or at full speed, for a fixed time. Every save proposes the month's next number
// (a second save of one number is refused as a duplicate and proposed again). Afterwards no
// saved note may be missing or stored twice, every note keeps its ten lines and every order
// its shipped quantity equal to the sum of its lines. A save's wait runs from asking for the
// next number to the store's return: the waits for the file's locks, the save and its commit.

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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace bench {

namespace {
    constexpr int sharedOrders = 40; // every process names these, so the saves meet on the same rows
    constexpr int attemptsPerSave = 20;

    QString orderNumber(int i) { return QStringLiteral("O%1").arg(i, 8, 10, QLatin1Char('0')); }
    QString sharedOrder(int k) { return orderNumber(150000 + k * 1000); }
    qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

    void sleepUntil(qint64 due)
    {
        for (qint64 left = due - nowMs(); left > 0; left = due - nowMs())
            QThread::msleep(ulong(std::min<qint64>(left, 50)));
    }

    std::vector<sales::DeliveryLine> linesOf(int worker, int save)
    {
        std::vector<sales::DeliveryLine> lines;
        for (int k = 0; k < 10; ++k)
            lines.push_back({ sharedOrder((worker * 7 + save * 3 + k) % sharedOrders), QStringLiteral("紙盒"),
                QString(), QString(), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("1"),
                QStringLiteral("1"), QString(), QStringLiteral("N") });
        return lines;
    }

    struct Outcome {
        QStringList saved;
        std::vector<qint64> waits; // of every attempt, in ms
        int refused = 0;
        int failed = 0;
        QSet<QString> failures; // the distinct messages of the failed saves
        qint64 end = 0;
    };

    // Reads the whole lines a worker has written so far; `pending` keeps a line it is still writing.
    void readWorker(QProcess& p, QByteArray& pending, Outcome& o)
    {
        pending += p.readAllStandardOutput();
        const qsizetype complete = pending.lastIndexOf('\n') + 1;
        const QStringList lines = QString::fromUtf8(pending.left(complete)).split(u'\n', Qt::SkipEmptyParts);
        pending.remove(0, complete);
        for (const QString& line : lines) {
            const QStringList words = line.split(u' ');
            const QString& kind = words.value(0);
            if (kind == u"saved") {
                o.saved << words.value(1);
                o.waits.push_back(words.value(2).toLongLong());
            } else if (kind == u"refused") {
                ++o.refused;
                o.waits.push_back(words.value(1).toLongLong());
            } else if (kind == u"failed") {
                ++o.failed;
                o.waits.push_back(words.value(1).toLongLong());
                o.failures << words.mid(2).join(u' ');
            } else if (kind == u"end")
                o.end = std::max(o.end, words.value(1).toLongLong());
            else
                std::fprintf(stderr, "probe: %s\n", qPrintable(line));
        }
    }
} // namespace

// Worker: saves its notes and prints "saved <number> <ms>", "refused <ms>" or
// "failed <ms> <message>" for each attempt, then "end <epoch ms>".
int runProbeWorker()
{
    const int worker = qEnvironmentVariableIntValue("VANTREL_PROBE_WORKER");
    const qint64 start = qEnvironmentVariable("VANTREL_PROBE_START").toLongLong();
    const qint64 end = qEnvironmentVariable("VANTREL_PROBE_END").toLongLong();
    const int pace = qEnvironmentVariableIntValue("VANTREL_PROBE_PACE");
    platform::useDatabaseFile(qEnvironmentVariable("VANTREL_PROBE_DB"));
    sales::DeliveryStore store(platform::database());
    QTextStream out(stdout);
    std::mt19937 random(unsigned(worker) * 7919u + 17u);
    std::uniform_int_distribution<int> moment(0, std::max(pace - 1, 0));
    sleepUntil(start);
    for (int s = 0;; ++s) {
        const qint64 due = pace > 0 ? start + qint64(s) * pace + moment(random) : nowMs();
        if (due >= end)
            break;
        sleepUntil(due);
        const std::vector<sales::DeliveryLine> lines = linesOf(worker, s);
        for (int attempt = 0; attempt < attemptsPerSave; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            try {
                const QString number = store.nextNumber(platform::today());
                store.add({ number, QStringLiteral("1140413"), QStringLiteral("C00000"), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString() },
                    lines);
                out << "saved " << number << ' ' << timer.elapsed() << '\n';
                break;
            } catch (const platform::DuplicateKeyError&) {
                out << "refused " << timer.elapsed() << '\n';
            } catch (const platform::DbError& e) {
                out << "failed " << timer.elapsed() << ' ' << e.message() << '\n';
                break;
            }
        }
    }
    out << "end " << nowMs() << '\n';
    out.flush();
    platform::closeDatabase();
    return 0;
}

void concurrentSaves(benchmark::State& state, const QString& sourceFile, const ProbeRun& run)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        if (!QFile::copy(sourceFile, path))
            return state.SkipWithError("cannot copy the delivery file");
        // Time for every worker to start and open the file before the first save.
        const qint64 start = nowMs() + 3000 + 250 * run.processes;
        const qint64 end = start + qint64(run.seconds) * 1000;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < run.processes; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VANTREL_PROBE_WORKER"), QString::number(w));
            env.insert(QStringLiteral("VANTREL_PROBE_START"), QString::number(start));
            env.insert(QStringLiteral("VANTREL_PROBE_END"), QString::number(end));
            env.insert(QStringLiteral("VANTREL_PROBE_PACE"), QString::number(run.paceMilliseconds));
            env.insert(QStringLiteral("VANTREL_PROBE_DB"), path);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            workers.push_back(std::move(p));
        }
        state.ResumeTiming();
        Outcome o;
        o.end = start;
        // Every worker's output is read as it comes, so a full pipe never stops one.
        std::vector<QByteArray> pending(workers.size());
        for (bool running = true; running;) {
            running = false;
            for (size_t w = 0; w < workers.size(); ++w) {
                QProcess& p = *workers[w];
                if (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
                    if (nowMs() < end + 120'000)
                        running = true;
                    else
                        p.kill(); // stuck: its saves so far still count
                }
                readWorker(p, pending[w], o);
            }
        }
        state.PauseTiming();
        for (const QString& message : std::as_const(o.failures))
            std::fprintf(stderr, "probe: a save failed: %s\n", qPrintable(message));
        platform::Db db(path);
        int lost = 0;
        int wrongLines = 0;
        for (const QString& number : std::as_const(o.saved)) {
            const int lines
                = db.scalar(QStringLiteral("SELECT count(*) FROM 送貨明細 WHERE 送貨單號 = ?"), { number })->toInt();
            if (!db.exists(QStringLiteral("SELECT 1 FROM 送貨資料 WHERE 送貨單號 = ?"), { number }))
                ++lost;
            else if (lines != 10)
                ++wrongLines;
        }
        const int reportedTwice = int(o.saved.size() - QSet<QString>(o.saved.begin(), o.saved.end()).size());
        const int stored
            = db.scalar(QStringLiteral("SELECT count(*) FROM 送貨資料 WHERE 送貨日期 = '1140413'"))->toInt();
        int wrongOrders = 0;
        for (int k = 0; k < sharedOrders; ++k)
            if (!db.exists(QStringLiteral("SELECT 1 FROM 訂單資料 WHERE 訂單單號 = ? AND val(已出數量) = "
                                          "(SELECT sum(val(數量)) FROM 送貨明細 WHERE 訂單單號 = ?)"),
                    { sharedOrder(k), sharedOrder(k) }))
                ++wrongOrders;
        std::sort(o.waits.begin(), o.waits.end());
        const auto percentile
            = [&](double p) { return o.waits.empty() ? 0.0 : double(o.waits[size_t(p * double(o.waits.size() - 1))]); };
        qint64 total = 0;
        for (qint64 w : o.waits)
            total += w;
        const double elapsed = double(std::max<qint64>(o.end - start, 1)) / 1000;
        state.counters["saved"] = double(o.saved.size());
        state.counters["saves_per_s"] = double(o.saved.size()) / elapsed;
        state.counters["failed"] = double(o.failed);
        state.counters["longest_wait_ms"] = percentile(1);
        state.counters["p99_wait_ms"] = percentile(0.99);
        state.counters["mean_wait_ms"] = o.waits.empty() ? 0.0 : double(total) / double(o.waits.size());
        state.counters["refused_dup"] = double(o.refused);
        state.counters["lost"] = double(lost);
        // Stored although no process was told so (a save reported as failed that stayed).
        state.counters["unreported"] = double(stored - (int(o.saved.size()) - lost - reportedTwice));
        state.counters["duplicated"] = double(reportedTwice);
        state.counters["wrong_lines"] = double(wrongLines);
        state.counters["wrong_orders"] = double(wrongOrders);
        // The time reported is the saves' own, from the common start to the last save, not the
        // workers' start-up and the wait for the common start.
        state.SetIterationTime(elapsed);
        state.ResumeTiming();
    }
}

} // namespace bench
