// Damaged copies of the dBase fixtures (cut short, bytes changed, a field's type or the record
// count changed; a memo file among them), made from a fixed seed: each is refused or read as the
// intact file reads, never a crash or a hang, and a refusal leaves the target as it was.

#include "conversion/ImportSources.h"
#include "conversion/ImportTestData.h"
#include "platform/db/Db.h"
#include "platform/forms/Clock.h"
#include "support/Fixtures.h"
#include "support/ImportFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <random>

using namespace conversion;
using namespace testing_support;

namespace {

struct Variant {
    QString name {}; // for the failure message
    QByteArray table {};
    QByteArray memo {}; // empty: no memo file
    bool whole = false; // cut short or a field's type changed: reads, if at all, as the intact one
    bool refused = false; // can only be refused
};

// Every staged value of a read, one text per row.
QStringList rowsOf(const StagedSource& source)
{
    QStringList rows;
    for (const StagedRow& row : source.rows)
        rows << QStringList(row.begin(), row.end()).join('|');
    return rows;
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
        add({ .name = QStringLiteral("%1 cut at %2").arg(what).arg(cut), .whole = true }, bytes.left(cut));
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
        // Every field's type byte as each kind (and one no dBase knows), and record counts that
        // the file's size does not hold.
        const int fields = (qFromLittleEndian<quint16>(table.constData() + 8) - 33) / 32;
        for (int f = 0; f < fields; ++f)
            // A memo's block number is a sound number and text as well: no reader could tell.
            for (const char type : table[32 + 32 * f + 11] == 'M' ? QByteArray() : QByteArray("CNFDLMI0")) {
                QByteArray changed = table;
                changed[32 + 32 * f + 11] = type;
                variants.push_back(
                    { .name = QStringLiteral("%1 field %2 typed %3").arg(name).arg(f).arg(QLatin1Char(type)),
                        .table = changed,
                        .memo = memo,
                        .whole = true });
            }
        const quint32 records = qFromLittleEndian<quint32>(table.constData() + 4);
        for (const quint32 count : { 0u, 1u, records - 1, records + 1, 0xffffffffu }) {
            QByteArray changed = table;
            qToLittleEndian<quint32>(count, changed.data() + 4);
            variants.push_back({ .name = QStringLiteral("%1 counting %2").arg(name).arg(count),
                .table = changed,
                .memo = memo,
                .refused = true });
        }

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
            const QString before = import_tests::everyTable(db());
            try {
                const StagedSource staged
                    = readDbaseSource(folder + "/" + name + ".dbf", fixture.party, platform::today());
                if (v.whole) {
                    EXPECT_EQ(rowsOf(staged), intact);
                }
                EXPECT_FALSE(v.refused) << "read";
                const ImportCounts counts = runImport(db(), fixture.party, staged);
                EXPECT_EQ(counts.written + counts.refused, qint64(staged.rows.size()));
                ++read;
            } catch (const ImportError&) {
                EXPECT_EQ(import_tests::everyTable(db()), before);
                ++refused;
            }
        }
    }
    // Both ends are met: the damage is neither always caught at the door nor always harmless.
    EXPECT_GT(refused, 100);
    EXPECT_GT(read, 20);
}

// One file per way a damaged header shows, each read by the import as the clerk starts it: the
// exact message, and a target left as it was; or, where the damage leaves every value sound, the
// rows as the intact file gives them.
TEST_F(DbaseDamageTest, aTypeOrCountTheBytesDoNotBearIsRefusedInTheProgramsWords)
{
    QTemporaryDir dir;
    const QString fixture = dir.filePath("fixture.dbf");
    makeImportFixture("cust.dbf", fixture);
    const QByteArray intact = readBytes(fixture);
    const ImportParty customer = ImportParty::customer();
    import_tests::addParty(db(), customer, "C0099", "原有公司", "02-1111");
    const QStringList intactRows = rowsOf(readDbaseSource(fixture, customer, platform::today()));

    const auto typed = [&intact](int field, char type) {
        QByteArray b = intact;
        b[32 + 32 * field + 11] = type;
        return b;
    };
    const auto counting = [&intact](quint32 records) {
        QByteArray b = intact;
        qToLittleEndian<quint32>(records, b.data() + 4);
        return b;
    };
    const QString format = QStringLiteral("客戶檔格式錯誤!\n");
    const struct {
        const char* name;
        QByteArray bytes;
        QString message; // empty: read as the intact file
    } cases[] = {
        // ADD1 (the 15th field) holds 新竹市 in the second record.
        { "textTypedNumber", typed(14, 'N'), format + "檔案已損壞: 第 2 筆資料的「ADD1」欄不是數字" },
        { "textTypedFloat", typed(14, 'F'), format + "檔案已損壞: 第 2 筆資料的「ADD1」欄不是數字" },
        { "textTypedDate", typed(14, 'D'), format + "檔案已損壞: 第 2 筆資料的「ADD1」欄不是日期" },
        { "textTypedLogical", typed(14, 'L'), format + "檔案已損壞: 第 2 筆資料的「ADD1」欄不是邏輯值" },
        { "nameTypedNumber", typed(2, 'N'), format + "檔案已損壞: 第 1 筆資料的「COMPANY」欄不是數字" },
        { "rateTypedDate", typed(7, 'D'), format + "檔案已損壞: 第 1 筆資料的「RATE」欄不是日期" },
        // Kinds dBase III does not know: their text is still read as the file's text.
        { "textTypedInteger", typed(14, 'I'), {} },
        { "textTypedNullFlags", typed(14, '0'), {} },
        { "countingNone", counting(0), format + "檔案已損壞: 檔頭記載 0 筆資料, 與檔案大小不符" },
        { "countingOneTooFew", counting(4), format + "檔案已損壞: 檔頭記載 4 筆資料, 與檔案大小不符" },
        { "countingOneTooMany", counting(6), format + "檔案不完整 (應有 6 筆資料)" },
        { "withoutTheEndOfFileByte", intact.chopped(1), {} },
        { "aByteAfterTheEndOfFile", intact + "\x1A", format + "檔案已損壞: 檔頭記載 5 筆資料, 與檔案大小不符" },
        { "anotherByteForTheEndOfFile", intact.chopped(1) + " ",
            format + "檔案已損壞: 檔頭記載 5 筆資料, 與檔案大小不符" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("cust.dbf");
        writeBytes(path, c.bytes);
        const QString before = import_tests::everyTable(db());
        try {
            const StagedSource staged = readDbaseSource(path, customer, platform::today());
            EXPECT_EQ(c.message, "") << "read";
            EXPECT_EQ(rowsOf(staged), intactRows);
        } catch (const ImportError& e) {
            EXPECT_EQ(importErrorMessage(customer, e, platform::MsgIcon::Critical).text, c.message);
        }
        EXPECT_EQ(import_tests::everyTable(db()), before);
    }
}

// Blank numbers, dates and logicals are no damage: dBase writes an empty value so, and a file
// of another program holding them imports as before.
TEST_F(DbaseDamageTest, blankNumbersDatesAndLogicalsImport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cust.dbf");
    writeDbase(path,
        { { "CUST", 'C', 10 }, { "NAME", 'C', 10 }, { "COMPANY", 'C', 20 }, { "DATE", 'D', 8 }, { "PAY", 'C', 4 },
            { "NAM1", 'C', 4 }, { "NAM2", 'C', 4 }, { "RATE", 'N', 5, 2 }, { "TEL1", 'C', 8 }, { "TEL2", 'C', 4 },
            { "TEL3", 'C', 4 }, { "FAX", 'C', 8 }, { "TNO", 'C', 4 }, { "ADD1", 'C', 20 }, { "ADD2", 'C', 4 },
            { "ADD3", 'C', 4 }, { "REM", 'C', 4 }, { "ACTIVE", 'L', 1 }, { "LIMIT", 'F', 12, 3 } },
        { { "B1", "甲", "甲公司", " ", "", "", "", " ", "", "", "", "", "", "台北市中正路7號", "", "", "", " ", " " },
            { "B2", "乙", "乙公司", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "" },
            { "B3", "丙", "丙公司", "20030512", "", "", "", "-5.5", "", "", "", "", "", "", "", "", "", "T",
                "1.5E+03" } });
    const ImportParty customer = ImportParty::customer();
    const ImportCounts counts = runImport(db(), customer, readDbaseSource(path, customer, platform::today()));
    EXPECT_EQ(counts.written, 3);
    const QString today
        = QString::number(platform::today().year() - 1911) + platform::today().toString(QStringLiteral("MMdd"));
    const std::vector<QStringList> expected = {
        { "B1", today.rightJustified(7, '0'), "0", "台北市中正路7號" },
        { "B2", today.rightJustified(7, '0'), "0", "" },
        { "B3", "0920512", "-5.5", "" },
    };
    for (const QStringList& row : expected) {
        const QStringList stored = import_tests::storedRow(db(), customer, row[0]);
        ASSERT_FALSE(stored.isEmpty()) << row[0].toStdString();
        EXPECT_EQ(QStringList({ stored[Code], stored[CreatedOn], stored[TaxRate], stored[14] }), row);
    }
}

} // namespace
