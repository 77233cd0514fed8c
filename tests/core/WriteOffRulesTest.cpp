// The rules a write-off save keeps whoever calls the store, for collections and payments alike:
// what the window refuses, a month never billed, and a month another PC changed meanwhile.

#include "core/RefusedSave.h"
#include "core/WriteOffStore.h"
#include "payables/PayablesTestData.h"
#include "receivables/ReceivablesTestData.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QSqlRecord>
#include <functional>

using core::MonthAmounts;
using core::WriteOffLine;
using core::WriteOffSpec;
using core::WriteOffStore;

namespace {

// One kind of write-off with its party P01: 11001 billed 4000 with an account row, 11002 billed
// 3000 by its order alone (no account row yet), and no billing at all in 10912.
struct Side {
    const char* name;
    const WriteOffSpec& (*spec)();
    void (*seed)(platform::Db&);
};
void PrintTo(const Side& s, std::ostream* os) { *os << s.name; }

const Side collections { "collections", &receivables::collectionSpec, [](platform::Db& db) {
                            testing_support::addCustomer(db, "P01", "大華", 0);
                            testing_support::addBilledOrder(db, "110010001", "P01", "11001", { "4000" });
                            testing_support::addAccount(db, "P01", "11001");
                            testing_support::addBilledOrder(db, "110020001", "P01", "11002", { "3000" });
                        } };
const Side payments { "payments", &payables::paymentSpec, [](platform::Db& db) {
                         testing_support::addPurchaseVendor(db, "P01", "乙廠", "0");
                         testing_support::addPayableOrder(db, "110010001", "P01", "11001", 4000);
                         testing_support::addVendorAccount(db, "P01", "11001");
                         testing_support::addPayableOrder(db, "110020001", "P01", "11002", 3000);
                     } };

class WriteOffRules : public testing_support::DatabaseTest {
protected:
    void seed(const Side& side)
    {
        m_spec = &side.spec();
        side.seed(db());
    }
    const WriteOffSpec& spec() const { return *m_spec; }
    WriteOffStore store(platform::Db& on) { return WriteOffStore(on, spec()); }

    // A header as the window hands it over: amounts 0 and texts empty but these.
    QVariantList header(const QString& number, const QString& cash)
    {
        const platform::TableDef& t = *spec().header;
        QVariantList v;
        for (const auto& c : t.columns())
            v << (c.type == platform::ColumnType::Double ? QStringLiteral("0") : QString());
        v[t.indexOf(spec().keyColumn)] = number;
        v[t.indexOf(spec().partyColumn)] = QStringLiteral("P01");
        v[t.indexOf(spec().dateColumn)] = QStringLiteral("1100415");
        v[t.indexOf(spec().cashColumn)] = cash;
        v[t.indexOf(spec().totalColumn)] = cash;
        return v;
    }
    // The party's account rows: "11001:4000 11002:0".
    QString accounts()
    {
        return platform::textOf(
            db().scalar(QStringLiteral("SELECT group_concat(m || ':' || a, ' ') FROM (SELECT %1 AS m, "
                                       "money_value(money_micros(%2)) AS a FROM %3 WHERE %4 = 'P01' ORDER BY %1)")
                            .arg(spec().monthColumn, spec().accountColumn, spec().accountTable, spec().partyColumn))
                .value_or(QVariant()));
    }
    // Every row a refused save could have written.
    QString stored()
    {
        QStringList rows;
        for (const QString& table : { spec().header->name(), spec().lines->name(), spec().accountTable }) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << q.value(i).toString();
                rows << table + QLatin1Char(':') + fields.join(QLatin1Char('|'));
            }
        }
        return rows.join(QLatin1Char('\n'));
    }
    // What a save threw: "RefusedSave: <text>" for the window's own checks, "DbError: <text>"
    // for the others, empty when it saved.
    static QString thrown(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const core::RefusedSave& e) {
            return QStringLiteral("RefusedSave: ") + e.message();
        } catch (const platform::DbError& e) {
            return QStringLiteral("DbError: ") + e.message();
        }
        return {};
    }

private:
    const WriteOffSpec* m_spec = nullptr;
};

class TwoPcs : public WriteOffRules, public ::testing::WithParamInterface<Side> {
protected:
    void SetUp() override
    {
        WriteOffRules::SetUp();
        seed(GetParam());
        other = std::make_unique<platform::Db>(databasePath());
    }
    void TearDown() override
    {
        other.reset();
        WriteOffRules::TearDown();
    }
    std::unique_ptr<platform::Db> other; // another PC, on its own connection to the same file
};

TEST_P(TwoPcs, theSecondToWriteOffAMonthBothLoadedIsRefusedAndTheMonthIsWrittenOffOnce)
{
    WriteOffStore here = store(db());
    WriteOffStore there = store(*other);
    std::vector<WriteOffLine> mine = here.openMonths("P01");
    std::vector<WriteOffLine> theirs = there.openMonths("P01");
    ASSERT_EQ(mine.size(), 2u);
    mine[0][core::ColApplied] = "4000";
    theirs[0][core::ColApplied] = "2500";
    theirs[1][core::ColApplied] = "3000";

    here.add(header("1100415001", "4000"), mine, 2);
    EXPECT_EQ(thrown([&] { there.add(header("1100415002", "5500"), theirs, 2); }),
        "DbError: 11001月份帳款已被其他電腦異動, 請重新載入!");
    EXPECT_FALSE(other->inTransaction());
    EXPECT_EQ(accounts(), "11001:4000") << "written off once, and 11002 untouched";
    EXPECT_FALSE(here.load("1100415002"));

    // Without its amount on the changed month the same grid saves: only the months a save
    // applies to are compared.
    theirs[0][core::ColApplied] = "0";
    there.add(header("1100415002", "3000"), theirs, 2);
    EXPECT_EQ(accounts(), "11001:4000 11002:3000");
    EXPECT_TRUE(here.openMonths("P01").empty());
}

TEST_P(TwoPcs, anUpdateIsRefusedWhenAnotherPcWroteTheMonthOffSinceItWasShown)
{
    WriteOffStore here = store(db());
    WriteOffStore there = store(*other);
    std::vector<WriteOffLine> lines = here.openMonths("P01", "11001");
    lines[0][core::ColApplied] = "1000";
    here.add(header("1100415001", "1000"), lines, 1);

    std::optional<core::ShownWriteOff> shown = here.load("1100415001");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->openBefore, (MonthAmounts { { "11001", "4000" } }));
    // The other PC writes 500 of the month off while this one shows the write-off.
    std::vector<WriteOffLine> theirs = there.openMonths("P01", "11001");
    theirs[0][core::ColApplied] = "500";
    there.add(header("1100415002", "500"), theirs, 1);

    shown->lines[0][core::ColApplied] = "1500";
    const QString before = stored();
    EXPECT_EQ(thrown([&] { here.update("1100415001", shown->header, shown->lines, 1, shown->openBefore); }),
        "DbError: 11001月份帳款已被其他電腦異動, 請重新載入!");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(accounts(), "11001:1500");

    // Shown again, the same change saves; and so does a later one: the other write-off came
    // before these showings, though the line still holds the 4000 the month had at first.
    shown = here.load("1100415001");
    EXPECT_EQ(shown->openBefore, (MonthAmounts { { "11001", "3500" } }));
    shown->lines[0][core::ColApplied] = "1500";
    here.update("1100415001", shown->header, shown->lines, 1, shown->openBefore);
    EXPECT_EQ(accounts(), "11001:2000");
    shown = here.load("1100415001");
    EXPECT_EQ(shown->lines[0][core::ColOpen], "4000");
    shown->lines[0][core::ColApplied] = "1200";
    here.update("1100415001", shown->header, shown->lines, 1, shown->openBefore);
    EXPECT_EQ(accounts(), "11001:1700");

    // Both PCs show the same write-off and change it in turn: its own amounts leave the month
    // as it stood before it, so the later save is no conflict and the month follows it.
    std::optional<core::ShownWriteOff> mine = here.load("1100415001");
    std::optional<core::ShownWriteOff> yours = there.load("1100415001");
    yours->lines[0][core::ColApplied] = "100";
    there.update("1100415001", yours->header, yours->lines, 1, yours->openBefore);
    mine->lines[0][core::ColApplied] = "900";
    here.update("1100415001", mine->header, mine->lines, 1, mine->openBefore);
    EXPECT_EQ(accounts(), "11001:1400");
}

INSTANTIATE_TEST_SUITE_P(Sides, TwoPcs, ::testing::Values(collections, payments), CaseName());

// ---------------------------------------------------------------- what the store refuses

struct RuleCase {
    const char* name;
    // Changes the grid and header the window would hand over.
    std::function<void(const WriteOffSpec&, QVariantList& header, std::vector<WriteOffLine>& lines, int& count)> alter;
    const char* refusal; // {key} and {party} stand for the write-off's number column and party word
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

void setHeader(const WriteOffSpec& spec, QVariantList& header, const QString& column, const QString& value)
{
    header[spec.header->indexOf(column)] = value;
}

const RuleCase ruleCases[] = {
    { "everyAmountZero",
        [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>& lines, int&) {
            for (WriteOffLine& l : lines) {
                l[core::ColApplied] = "0";
                l[core::ColDiscount] = "";
            }
        },
        "RefusedSave: 至少要有一筆銷帳資料才可儲存!" },
    { "noLines", [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>&, int& count) { count = 0; },
        "RefusedSave: 至少要有一筆銷帳資料才可儲存!" },
    { "amountsOnlyPastTheLineCount",
        [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>& lines, int& count) {
            lines[0][core::ColApplied] = "0";
            count = 1;
        },
        "RefusedSave: 至少要有一筆銷帳資料才可儲存!" },
    { "blankNumber",
        [](const WriteOffSpec& s, QVariantList& h, std::vector<WriteOffLine>&, int&) {
            setHeader(s, h, s.keyColumn, " ");
        },
        "RefusedSave: 「{key}」欄位不可為空白!" },
    { "blankParty",
        [](const WriteOffSpec& s, QVariantList& h, std::vector<WriteOffLine>&, int&) {
            setHeader(s, h, s.partyColumn, "");
        },
        "RefusedSave: 「{party}」、「日期」欄位不可為空白!" },
    { "blankDate",
        [](const WriteOffSpec& s, QVariantList& h, std::vector<WriteOffLine>&, int&) {
            setHeader(s, h, s.dateColumn, "");
        },
        "RefusedSave: 「{party}」、「日期」欄位不可為空白!" },
    { "february30",
        [](const WriteOffSpec& s, QVariantList& h, std::vector<WriteOffLine>&, int&) {
            setHeader(s, h, s.dateColumn, "1100230");
        },
        "RefusedSave: 「日期」日期輸入錯誤!" },
    { "aMonthNeverBilled",
        [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>& lines, int&) {
            lines[1][core::ColMonth] = "10912";
        },
        "DbError: 10912月份無帳款資料, 無法銷帳!" },
    { "anOpenAmountOtherThanStored",
        [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>& lines, int&) {
            lines[1][core::ColOpen] = "3000.5";
        },
        "DbError: 11002月份帳款已被其他電腦異動, 請重新載入!" },
    { "accepted", [](const WriteOffSpec&, QVariantList&, std::vector<WriteOffLine>&, int&) {}, "" },
};

class StoreRules : public WriteOffRules, public ::testing::WithParamInterface<std::tuple<Side, RuleCase>> {
protected:
    void SetUp() override
    {
        WriteOffRules::SetUp();
        seed(std::get<0>(GetParam()));
    }
    QString expected() const
    {
        return QString::fromUtf8(std::get<1>(GetParam()).refusal)
            .replace(QStringLiteral("{key}"), spec().keyColumn)
            .replace(QStringLiteral("{party}"), spec().partyWord);
    }
    // The grid as loaded, 100 applied to 11001 and 200 plus a 20 discount to 11002.
    std::vector<WriteOffLine> loaded()
    {
        std::vector<WriteOffLine> lines = store(db()).openMonths("P01");
        lines[0][core::ColApplied] = "100";
        lines[1][core::ColApplied] = "200";
        lines[1][core::ColDiscount] = "20";
        return lines;
    }
};

TEST_P(StoreRules, aNewWriteOff)
{
    QVariantList h = header("1100415001", "300");
    std::vector<WriteOffLine> lines = loaded();
    int count = 2;
    std::get<1>(GetParam()).alter(spec(), h, lines, count);
    const QString before = stored();
    EXPECT_EQ(thrown([&] { store(db()).add(h, lines, count); }), expected());
    EXPECT_FALSE(db().inTransaction());
    if (!expected().isEmpty())
        EXPECT_EQ(stored(), before) << "nothing stored, no account row made";
    else
        EXPECT_EQ(accounts(), "11001:100 11002:220");
}

TEST_P(StoreRules, anUpdate)
{
    store(db()).add(header("1100415001", "300"), loaded(), 2);
    std::optional<core::ShownWriteOff> shown = store(db()).load("1100415001");
    ASSERT_TRUE(shown);
    int count = 2;
    std::get<1>(GetParam()).alter(spec(), shown->header, shown->lines, count);
    const QString before = stored();
    // Without what the window showed, each line's 未收金額 is what the month is compared with.
    EXPECT_EQ(thrown([&] { store(db()).update("1100415001", shown->header, shown->lines, count); }), expected());
    EXPECT_FALSE(db().inTransaction());
    if (!expected().isEmpty())
        EXPECT_EQ(stored(), before);
    else
        EXPECT_EQ(accounts(), "11001:100 11002:220");
}

INSTANTIATE_TEST_SUITE_P(Rules, StoreRules,
    ::testing::Combine(::testing::Values(collections, payments), ::testing::ValuesIn(ruleCases)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

class DerivedTotals : public WriteOffRules, public ::testing::WithParamInterface<Side> { };

TEST_P(DerivedTotals, theHeaderTotalsAreTheOnesTheWindowShows)
{
    seed(GetParam());
    const platform::TableDef& t = *spec().header;
    QVariantList h = header("1100415001", "50");
    h[t.indexOf(spec().chequeColumn)] = "300";
    h[t.indexOf(spec().totalColumn)] = "1";
    h[t.indexOf(spec().unappliedColumn)] = "2";
    h[t.indexOf(spec().outstandingColumn)] = "3";
    std::vector<WriteOffLine> lines = store(db()).openMonths("P01");
    lines[0][core::ColApplied] = "100";
    lines[0][core::ColDiscount] = "20";
    lines[1][core::ColApplied] = "200";
    const QString totals
        = QStringLiteral("SELECT money_value(money_micros(%1)) || '/' || money_value(money_micros(%2)) "
                         "|| '/' || money_value(money_micros(%3)) FROM %4")
              .arg(spec().totalColumn, spec().unappliedColumn, spec().outstandingColumn, t.name());

    store(db()).add(h, lines, 2);
    // 合計 350 = cheque + cash; 50 left of it after 300 applied; 7000 open less 320 written off.
    EXPECT_EQ(db().scalar(totals)->toString(), "350/50/6680");

    std::optional<core::ShownWriteOff> shown = store(db()).load("1100415001");
    shown->header[t.indexOf(spec().totalColumn)] = "0";
    shown->lines[1][core::ColApplied] = "400";
    store(db()).update("1100415001", shown->header, shown->lines, 2, shown->openBefore);
    EXPECT_EQ(db().scalar(totals)->toString(), "350/-150/6480");
}

INSTANTIATE_TEST_SUITE_P(Sides, DerivedTotals, ::testing::Values(collections, payments), CaseName());

} // namespace
