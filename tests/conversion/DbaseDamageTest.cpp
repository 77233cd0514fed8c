// Damaged copies of the dBase fixtures (cut short, bytes changed; a memo file among them), made
// from a fixed seed: each is refused or read as the intact file reads, never a crash or a hang,
// and a refusal leaves the target as it was.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "platform/db/Db.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

using namespace conversion;
using namespace testing_support;

namespace {

struct Variant {
    QString name {}; // for the failure message
    QByteArray table {};
    QByteArray memo {}; // empty: no memo file
    bool cut = false; // a file cut short reads, if at all, as the intact one
};

// Every staged value of a read, one text per row.
QStringList rowsOf(const StagedSource& source)
{
    QStringList rows;
    for (const StagedRow& row : source.rows)
        rows << QStringList(row.begin(), row.end()).join('|');
    return rows;
}

QString contentOf(platform::Db& db, const ImportParty& party)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(party.party.table()));
    QStringList rows;
    while (q.next())
        for (int i = 0; i < stagedFields; ++i)
            rows << q.value(i).toString();
    return rows.join('|');
}

// `count` copies cut at random lengths and `count` with one to four bytes changed, of `bytes`.
void damaged(std::mt19937& random, const QString& what, const QByteArray& bytes, int count,
    const std::function<void(Variant&&, const QByteArray&)>& add)
{
    std::uniform_int_distribution<qsizetype> place(0, bytes.size() - 1);
    std::uniform_int_distribution<int> flips(1, 4);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int i = 0; i < count; ++i) {
        const qsizetype cut = place(random);
        add({ .name = QStringLiteral("%1 cut at %2").arg(what).arg(cut), .cut = true }, bytes.left(cut));
    }
    for (int i = 0; i < count; ++i) {
        QByteArray changed = bytes;
        QStringList where;
        for (int n = flips(random); n > 0; --n) {
            const qsizetype at = place(random);
            changed[at] = char(quint8(changed[at]) ^ byte(random));
            where << QString::number(at);
        }
        add({ .name = QStringLiteral("%1 changed at %2").arg(what, where.join(',')) }, changed);
    }
}

class DbaseDamageTest : public DatabaseTest { };

TEST_F(DbaseDamageTest, everyDamagedCopyIsRefusedOrReadAsItWasAndARefusalChangesNothing)
{
    std::mt19937 random(20110413);
    QTemporaryDir dir;
    const QString good = dir.filePath("good");
    QDir().mkpath(good);
    makeImportFixture("cust.dbf", good + "/cust.dbf");
    makeImportFixture("vender.dbf", good + "/vender.dbf");
    writeDbase(good + "/memo.dbf",
        { { "CUST", 'C', 10 }, { "NAME", 'C', 10 }, { "COMPANY", 'C', 20 }, { "DATE", 'D', 8 }, { "PAY", 'C', 4 },
            { "NAM1", 'C', 4 }, { "NAM2", 'C', 4 }, { "RATE", 'N', 5, 2 }, { "TEL1", 'C', 8 }, { "TEL2", 'C', 4 },
            { "TEL3", 'C', 4 }, { "FAX", 'C', 8 }, { "TNO", 'C', 4 }, { "ADD1", 'C', 4 }, { "ADD2", 'C', 4 },
            { "ADD3", 'C', 4 }, { "REM", 'M', 10 } },
        { { "M1", "甲", "甲公司", "20030512", "", "", "", "5", "", "", "", "", "", "", "", "", "月結三十天" },
            { "M2", "乙", "乙公司", "", "", "", "", "", "", "", "", "", "", "", "", "", "" },
            { "M3", "丙", "丙公司", "", "", "", "", "", "", "", "", "", "", "", "", "",
                QString("燙金版存放於二號櫃。").repeated(40) } });

    const ImportParty customer = ImportParty::customer();
    const ImportParty vendor = ImportParty::vendor();
    import_tests::addParty(db(), customer, "C0099", "原有公司", "02-1111");
    import_tests::addParty(db(), vendor, "V0001", "原有廠商");

    const struct {
        const char* file;
        const ImportParty& party;
    } fixtures[] = { { "cust", customer }, { "vender", vendor }, { "memo", customer } };

    int refused = 0;
    int read = 0;
    for (const auto& fixture : fixtures) {
        const QString name = QString::fromLatin1(fixture.file);
        const QByteArray table = readBytes(good + "/" + name + ".dbf");
        const QByteArray memo = readBytes(good + "/" + name + ".dbt");
        const QStringList intact
            = rowsOf(readDbaseSource(good + "/" + name + ".dbf", fixture.party, platform::today()));
        ASSERT_FALSE(intact.isEmpty());

        std::vector<Variant> variants;
        damaged(random, name + ".dbf", table, 60, [&](Variant&& v, const QByteArray& bytes) {
            v.table = bytes;
            v.memo = memo;
            variants.push_back(std::move(v));
        });
        if (!memo.isEmpty())
            damaged(random, name + ".dbt", memo, 40, [&](Variant&& v, const QByteArray& bytes) {
                v.table = table;
                v.memo = bytes;
                variants.push_back(std::move(v));
            });

        for (const Variant& v : variants) {
            SCOPED_TRACE(v.name.toStdString());
            const QString folder = dir.filePath("v");
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            writeBytes(folder + "/" + name + ".dbf", v.table);
            if (!memo.isEmpty())
                writeBytes(folder + "/" + name + ".dbt", v.memo);
            // Never committed: every copy meets the same target.
            platform::Transaction outside(db());
            const QString before = contentOf(db(), fixture.party);
            try {
                const StagedSource staged
                    = readDbaseSource(folder + "/" + name + ".dbf", fixture.party, platform::today());
                if (v.cut) {
                    EXPECT_EQ(rowsOf(staged), intact);
                }
                const ImportCounts counts = runImport(db(), fixture.party, staged);
                EXPECT_EQ(counts.written + counts.refused, qint64(staged.rows.size()));
                ++read;
            } catch (const ImportError&) {
                EXPECT_EQ(contentOf(db(), fixture.party), before);
                ++refused;
            }
        }
    }
    // Both ends are met: the damage is neither always caught at the door nor always harmless.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 20);
}

} // namespace
