/*
 * Checks the personnel data routines without widgets. These cover pay derived from a monthly
 * figure, pay conventions read from an ini file, and number text normalising. They also cover a
 * core::MasterStore built with personnelPolicy() that adds, updates, re-codes and removes
 * personnel records. rowsEverywhere puts one row in each of nine tables that name an employee
 * code, so rowsOf can show where rows went after a code change or delete. The last tests cover the
 * detail markers and the custom pay item names.
 */
#include "core/MasterStore.h"
#include "personnel/PersonnelFixtures.h"
#include "personnel/人事明細.h"
#include "personnel/人事資料.h"
#include "platform/db/RequiredRow.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QFile>
#include <algorithm>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace personnel;
using namespace testing_support;

namespace {

// ---------------------------------------------------------------- pay derivation

struct PayCase {
    const char* name;
    const char* monthly;
    const char* daily;
    const char* hourly;
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

// The expectations fit a 30-day month and an 8-hour day, with halves rounded up. For example,
// 25000 / 30 = 833.33 gives 833. The hourly rate 25000 / 240 = 104.17 comes from the monthly
// figure, not from 833 / 8 = 104.13. Likewise 45 / 30 = 1.5 gives 2, and 15 / 240 = 0.0625 gives
// 0.06. "24000.5.3" uses only its leading number, 24000.
class DerivedPayTest : public ::testing::TestWithParam<PayCase> { };

TEST_P(DerivedPayTest, dailyAndHourlyFromTheMonthlyPay)
{
    const PayCase& c = GetParam();
    const DerivedPay p = derivePay(QString::fromUtf8(c.monthly), PayConventions {});
    EXPECT_EQ(p.daily, QString::fromUtf8(c.daily));
    EXPECT_EQ(p.hourly, QString::fromUtf8(c.hourly));
}

INSTANTIATE_TEST_SUITE_P(Pay, DerivedPayTest,
    ::testing::Values(PayCase { "m25000", "25000", "833", "104.17" }, PayCase { "m24000", "24000", "800", "100" },
        PayCase { "m24600", "24600", "820", "102.5" }, PayCase { "m45", "45", "2", "0.19" },
        PayCase { "empty", "", "0", "0" }, PayCase { "halfDayRoundsUp", "15", "1", "0.06" },
        PayCase { "leadingNumberOnly", "24000.5.3", "800", "100" }),
    CaseName());

// A month-days or day-hours value that is zero, negative or not a number falls back to 30 or 8, as
// does a missing file or one without a [Payroll] section.
TEST(PayConventionsTest, settingsBesideTheDatabaseOrTheUsualMonth)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Vantrel.ini");
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        int days, hours;
    };
    const Case cases[] = {
        { "noFile", nullptr, 30, 8 },
        { "both", "[Payroll]\nMonthDays=26\nDayHours=7\n", 26, 7 },
        { "zeroFallsBack", "[Payroll]\nMonthDays=0\nDayHours=8\n", 30, 8 },
        { "negativeAndTextFallBack", "[Payroll]\nMonthDays=-3\nDayHours=abc\n", 30, 8 },
        { "otherSectionOnly", "[Database]\nPassword=x\n", 30, 8 },
    };
    for (const Case& c : cases) {
        // The file is removed before each case, so a case without content really has no file.
        QFile::remove(ini);
        if (c.content) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const PayConventions p = readPayConventions(ini);
        EXPECT_EQ(p.monthDays, c.days) << c.name;
        EXPECT_EQ(p.dayHours, c.hours) << c.name;
    }
    // With 26 days, 26000 / 26 = 1000, which shows that the read setting is what the derivation
    // divides by.
    EXPECT_EQ(derivePay("26000", { 26, 8 }).daily, "1000") << "the setting reaches the derivation";
}

// Takes the leading number, drops leading zeros and trailing decimal zeros, and trims spaces; text
// with no number gives "0".
TEST(NumberTextTest, leadingNumberInItsShortestForm)
{
    EXPECT_EQ(numberText("0050"), "50");
    EXPECT_EQ(numberText("12.5.3"), "12.5");
    EXPECT_EQ(numberText(""), "0");
    EXPECT_EQ(numberText("abc"), "0");
    EXPECT_EQ(numberText(" 7.500 "), "7.5");
}

// ---------------------------------------------------------------- the record's data routines

class PersonnelStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
    }
    // A new store on the same database for each call; it holds no state between calls in these
    // tests.
    core::MasterStore store() { return core::MasterStore(db(), personnelPolicy()); }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
    QString text(const QString& sql, const QVariantList& p = {})
    {
        const auto v = db().scalar(sql, p);
        return v ? platform::textOf(*v) : QStringLiteral("<none>");
    }
    // One row in each of the nine tables that name the code.
    void rowsEverywhere(const QString& code, const QString& name)
    {
        saveDetailRows(db(), familyRows(), code, { { "父", "王大明", "60", "", "", "V" } });
        saveDetailRows(db(), experienceRows(), code, { { "甲公司", "", "30000", "" } });
        saveDetailRows(db(), educationRows(), code, { { "乙校", "", "" } });
        saveDetailRows(db(), annualLeaveRows(), code, { { "113", "7", "0", "7", "" } });
        saveDetailRows(db(), salaryChangeRows(), code, { { "1130101", "30000", "1000", "31000" } });
        db().exec("INSERT INTO 發薪資料 (薪資單號, 員工代號) VALUES (?, ?)", { "1130305" + code, code });
        for (const char* t : { "加班資料", "遲到資料", "請假資料" })
            addAttendanceRow(db(), QString::fromUtf8(t), code, name);
    }
    static QStringList nineTables()
    {
        return detailTables() << "發薪資料" << "加班資料" << "遲到資料" << "請假資料";
    }
    int rowsOf(const QString& code)
    {
        int n = 0;
        for (const QString& t : nineTables())
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE 員工代號 = ?").arg(t), { code });
        return n;
    }
    // Builds the values the same way addPersonnel does, so store().add and update receive a whole
    // record with only the named columns set.
    QVariantList valuesOf(const QString& code, const QString& name, const QStringList& more = {})
    {
        QMap<QString, QString> set { { "員工代號", code }, { "員工姓名", name } };
        for (int i = 0; i + 1 < more.size(); i += 2)
            set[more[i]] = more[i + 1];
        return recordValues([&](const QString& column) { return set.value(column); });
    }
};

// The trailing number is incremented and keeps its width (E0099 gives E0100) unless it overflows
// (E9999 gives E10000). A code without digits is proposed unchanged, and an empty table gives "".
// The greatest code is taken in text order, so with "9" and "10" it is "9", and the proposal is
// "10".
TEST_F(PersonnelStoreTest, nextCodeProposals)
{
    struct Case {
        const char* name;
        QStringList codes;
        QString expected;
    };
    const Case cases[] = {
        { "E0099", { "E0001", "E0099" }, "E0100" },
        { "E0999", { "E0999" }, "E1000" },
        { "E9999", { "E9999" }, "E10000" },
        { "A12B", { "A12B" }, "A013" },
        { "ABC", { "ABC" }, "ABC" },
        { "emptyTable", {}, "" },
        { "nineAfterTenInTextOrder", { "9", "10" }, "10" },
    };
    for (const Case& c : cases) {
        db().exec("DELETE FROM 人事資料");
        for (const QString& code : c.codes)
            addPersonnel(db(), code, "王");
        EXPECT_EQ(store().nextCode(), c.expected) << c.name;
    }
    // 10 is proposed after 9 and exists: the save refuses it.
    EXPECT_THROW(store().add(valuesOf("10", "新")), platform::DuplicateKeyError);
}

TEST_F(PersonnelStoreTest, newRecordStoresNumbersAsTextAndNoInsurance)
{
    // Numbers go through numberText before storing: "0050" is stored as "50" and "12.5.3" as
    // "12.5".
    store().add(valuesOf("E0100", "王小明", { "職務加給", "0050", "月薪", "12.5.3", "日月薪", "月薪" }));
    EXPECT_EQ(text("SELECT 職務加給 FROM 人事資料"), "50");
    EXPECT_EQ(text("SELECT 月薪 FROM 人事資料"), "12.5");
    QStringList zeros;
    for (const QString& c : numberColumns())
        zeros << QStringLiteral("[%1] = '0'").arg(c);
    // The two columns given values are removed from the all-zero check.
    zeros.removeOne("[職務加給] = '0'");
    zeros.removeOne("[月薪] = '0'");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 人事資料 WHERE %1").arg(zeros.join(" AND "))), 1)
        << "every other number column holds 0";
    QStringList nulls;
    for (const QString& c : insuranceColumns())
        nulls << QStringLiteral("[%1] IS NULL").arg(c);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM 人事資料 WHERE %1").arg(nulls.join(" AND "))), 1);
}

TEST_F(PersonnelStoreTest, updateKeepsTheInsuranceColumns)
{
    addPersonnel(db(), "A001", "王");
    saveInsurance(db(), "A001", { "1120101", "", "", "", "", "", "", "", "", "", "", "", "25200" });
    // An update without a code change rewrites the name but leaves the insurance values saved
    // earlier.
    store().update("A001", false, valuesOf("A001", "王二"));
    EXPECT_EQ(text("SELECT 加保日期1 FROM 人事資料"), "1120101");
    EXPECT_EQ(text("SELECT 加保金額1 FROM 人事資料"), "25200");
    EXPECT_EQ(text("SELECT 員工姓名 FROM 人事資料"), "王二");
}

TEST_F(PersonnelStoreTest, confirmedCodeChangeMovesEveryTableButTheEmployeeMaster)
{
    addEmployee(db(), "A001", "王小明");
    addPersonnel(db(), "A001", "王小明");
    addPersonnel(db(), "C001", "陳");
    rowsEverywhere("A001", "王小明");
    rowsEverywhere("C001", "陳");
    // With the change confirmed, all nine of A001's rows move to B001, and C001's rows are
    // untouched. The pay slip number keeps its old text, 員工資料 keeps A001, and the attendance rows
    // take the new name.
    store().update("A001", true, valuesOf("B001", "王大明"));
    EXPECT_EQ(rowsOf("A001"), 0);
    EXPECT_EQ(rowsOf("B001"), 9);
    EXPECT_EQ(rowsOf("C001"), 9) << "other employees untouched";
    EXPECT_EQ(text("SELECT 薪資單號 FROM 發薪資料 WHERE 員工代號 = 'B001'"), "1130305A001");
    EXPECT_EQ(text("SELECT 員工代號 FROM 員工資料"), "A001");
    for (const char* t : { "加班資料", "遲到資料", "請假資料" })
        EXPECT_EQ(text(QStringLiteral("SELECT 員工姓名 FROM %1 WHERE 員工代號 = 'B001'").arg(QString::fromUtf8(t))),
            "王大明")
            << t;
    EXPECT_EQ(text("SELECT 員工姓名 FROM 人事資料 WHERE 員工代號 = 'B001'"), "王大明");
}

TEST_F(PersonnelStoreTest, everySaveOfAStoredRecordRenamesAttendanceOnly)
{
    addPersonnel(db(), "A001", "王");
    rowsEverywhere("A001", "王");
    // Even without a code change, the save writes the new name into the attendance rows; the row
    // count stays at nine.
    store().update("A001", false, valuesOf("A001", "王新"));
    EXPECT_EQ(count("SELECT count(*) FROM 加班資料 WHERE 員工姓名 = '王新'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM 請假資料 WHERE 員工姓名 = '王新'"), 1);
    EXPECT_EQ(rowsOf("A001"), 9);
}

TEST_F(PersonnelStoreTest, codeInUseRefusedWithEveryRowKept)
{
    addPersonnel(db(), "A001", "王");
    addPersonnel(db(), "B001", "李");
    rowsEverywhere("A001", "王");
    // Re-coding to a code that already exists throws before any row moves, and adding an existing
    // code throws as well.
    EXPECT_THROW(store().update("A001", true, valuesOf("B001", "王")), platform::DuplicateKeyError);
    EXPECT_EQ(rowsOf("A001"), 9);
    EXPECT_EQ(rowsOf("B001"), 0);
    EXPECT_THROW(store().add(valuesOf("A001", "重")), platform::DuplicateKeyError);
}

TEST_F(PersonnelStoreTest, deleteRefusedWhilePayOrAttendanceNamesTheCode)
{
    struct Case {
        const char* name;
        const char* table;
    };
    const Case cases[] = { { "pay", "發薪資料" }, { "overtime", "加班資料" }, { "late", "遲到資料" },
        { "leave", "請假資料" } };
    // Each case starts from empty tables with one record, one family row and a single row in the
    // blocking table. That row alone must make remove throw RecordInUseError and keep both the
    // record and its family row.
    for (const Case& c : cases) {
        db().exec("DELETE FROM 人事資料");
        for (const QString& t : nineTables())
            db().exec(QStringLiteral("DELETE FROM %1").arg(t));
        addPersonnel(db(), "A001", "王");
        saveDetailRows(db(), familyRows(), "A001", { { "父" } });
        if (QString::fromUtf8(c.table) == "發薪資料")
            db().exec("INSERT INTO 發薪資料 (薪資單號, 員工代號) VALUES ('1130305A001', 'A001')");
        else
            addAttendanceRow(db(), QString::fromUtf8(c.table), "A001", "王");
        try {
            store().remove("A001");
            ADD_FAILURE() << c.name << ": the delete went through";
        } catch (const core::RecordInUseError& e) {
            EXPECT_EQ(e.message(), "因為此筆人事資料包含相關其它資料紀錄, 故無法刪除紀錄!") << c.name;
        }
        EXPECT_EQ(count("SELECT count(*) FROM 人事資料"), 1) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM 人事家庭"), 1) << c.name;
    }
}

TEST_F(PersonnelStoreTest, deleteTakesTheDetailRowsAndLeavesAnEmptyTable)
{
    addPersonnel(db(), "A001", "王");
    addPersonnel(db(), "B001", "李");
    rowsEverywhere("A001", "王");
    rowsEverywhere("B001", "李");
    // With A001's pay and attendance rows gone, remove takes its detail rows; B001's nine stay.
    for (const char* t : { "發薪資料", "加班資料", "遲到資料", "請假資料" })
        db().exec(QStringLiteral("DELETE FROM %1 WHERE 員工代號 = 'A001'").arg(QString::fromUtf8(t)));
    store().remove("A001");
    EXPECT_EQ(rowsOf("A001"), 0);
    EXPECT_EQ(rowsOf("B001"), 9);
    db().exec("DELETE FROM 發薪資料");
    for (const char* t : { "加班資料", "遲到資料", "請假資料" })
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    store().remove("B001");
    EXPECT_EQ(count("SELECT count(*) FROM 人事資料"), 0);
    // With the last record removed there is no greatest code, so the next-code proposal has
    // nothing to build on.
    EXPECT_FALSE(store().greatestCode().has_value());
}

TEST_F(PersonnelStoreTest, quoteAndWildcardCodesTouchOnlyTheirOwnRows)
{
    // A quote, a % and an _ in a code must match only themselves. If "%" or "A_1" were read as a
    // pattern, it would also match A001 or AB1, whose 18 rows and attendance name must stay
    // unchanged.
    for (const QString& odd : { QString("'OR''='"), QString("%"), QString("A_1") }) {
        db().exec("DELETE FROM 人事資料");
        for (const QString& t : nineTables())
            db().exec(QStringLiteral("DELETE FROM %1").arg(t));
        addPersonnel(db(), "A001", "王");
        addPersonnel(db(), "AB1", "林");
        rowsEverywhere("A001", "王");
        rowsEverywhere("AB1", "林");
        store().add(valuesOf(odd, "怪"));
        rowsEverywhere(odd, "怪");
        store().update(odd, true, valuesOf(odd + "X", "怪二"));
        EXPECT_EQ(rowsOf(odd + "X"), 9) << odd.toStdString();
        EXPECT_EQ(rowsOf("A001") + rowsOf("AB1"), 18) << odd.toStdString();
        for (const char* t : { "發薪資料", "加班資料", "遲到資料", "請假資料" })
            db().exec(QStringLiteral("DELETE FROM %1 WHERE 員工代號 = ?").arg(QString::fromUtf8(t)), { odd + "X" });
        store().remove(odd + "X");
        EXPECT_EQ(count("SELECT count(*) FROM 人事資料"), 2) << odd.toStdString();
        EXPECT_EQ(rowsOf("A001") + rowsOf("AB1"), 18) << odd.toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM 加班資料 WHERE 員工姓名 = '王'"), 1) << odd.toStdString();
    }
}

TEST_F(PersonnelStoreTest, markersFollowTheDetailRowsAndInsurance)
{
    addPersonnel(db(), "A001", "王");
    auto shown = detailMarkers(db(), "A001");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 0);
    saveDetailRows(db(), educationRows(), "A001", { { "乙校" } });
    // Twenty-six insurance fields with only the last one filled, so the insurance marker is shown
    // for that field alone.
    QStringList onlyTransfer(26);
    onlyTransfer[25] = "1130101";
    saveInsurance(db(), "A001", onlyTransfer);
    shown = detailMarkers(db(), "A001");
    EXPECT_TRUE(shown[Education]);
    EXPECT_TRUE(shown[Insurance]) << "勞健保轉出日2 alone";
    EXPECT_FALSE(shown[Family]);
    EXPECT_FALSE(shown[AnnualLeave]);
}

TEST_F(PersonnelStoreTest, payItemNamesFromTheFirstRowOrNone)
{
    // true reads 自訂加項 and false reads 自訂減項. Each reading gives five names, with blank or NULL
    // fields read as "", and no row or a missing table gives five empty names.
    EXPECT_EQ(payItemNames(db(), true), QStringList(5)) << "no row";
    db().exec("INSERT INTO 自訂加項 VALUES ('交通費', '  ', NULL, '伙食', '')");
    EXPECT_EQ(payItemNames(db(), true), QStringList({ "交通費", "", "", "伙食", "" }));
    db().exec("DROP TABLE 自訂減項");
    EXPECT_EQ(payItemNames(db(), false), QStringList(5)) << "a missing table reads as no row";
}

} // namespace
