/*
 * Tests how personnel detail grids, insurance boxes and personnel pickers reach and return from
 * the database. saveDetailRows replaces an employee's rows of one detail kind, and loadDetailRows
 * reads them back in the kind's order, trimmed and with numbers normalised. A TakenDays snapshot
 * lets a save keep leave booked elsewhere in the meantime. saveInsurance and loadInsurance map 26
 * typed boxes to one personnel row, and insuranceMarked reports whether any box counts. The picker
 * tests run each picker's list, lookup and fallback queries directly and read the results or
 * PickResult.
 */
#include "core/mod一般.h"
#include "lookups/DirectLookup.h"
#include "personnel/PersonnelFixtures.h"
#include "personnel/PersonnelPickers.h"
#include "personnel/人事明細.h"
#include "platform/db/RequiredRow.h"
#include "support/Fixtures.h"

#include <QSqlRecord>

using namespace personnel;
using namespace testing_support;

namespace {

// The fixture holds one personnel row, A001. joined writes rows with fields split by '|' and rows
// split by '/'.
class PersonnelDetailStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPersonnel(db(), "A001", "王");
    }
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p)->toInt(); }
    static QString joined(const std::vector<QStringList>& rows)
    {
        QStringList lines;
        for (const QStringList& r : rows)
            lines << r.join('|');
        return lines.join('/');
    }
};

TEST_F(PersonnelDetailStoreTest, rowsAreReplacedNumberedAndTrimmed)
{
    // Fields are trimmed (" 父 " becomes 父) and ages are read as numbers, so 007 reloads as 7.
    saveDetailRows(db(), familyRows(), "A001",
        { { " 父 ", "王大明", "007", "", "", "V" }, { "母", "", "", "", "", "" }, { "", "", "", "", "", "" },
            { "弟", "", "12", "", "", "" }, { "妹", "", "9", "", "", "" } });
    EXPECT_EQ(joined(loadDetailRows(db(), familyRows(), "A001")),
        "父|王大明|7|||V/母||0|||/||0|||/弟||12|||/妹||9|||")
        << "blank rows are stored, a blank age as 0";
    // Row 2 of 5 deleted in the grid: the rest is stored as 序 1 to 4.
    saveDetailRows(db(), familyRows(), "A001",
        { { "父" }, { "" }, { "弟", "", "12" }, { "妹", "", "9" } });
    // Saving four rows replaces all five, and numbering restarts with no gap.
    EXPECT_EQ(count("SELECT count(*) FROM 人事家庭 WHERE 員工代號 = 'A001'"), 4);
    EXPECT_EQ(db().scalar("SELECT group_concat(序, ',') FROM (SELECT 序 FROM 人事家庭 ORDER BY 序)")->toString(),
        "1,2,3,4");
    saveDetailRows(db(), familyRows(), "A001", {});
    EXPECT_EQ(count("SELECT count(*) FROM 人事家庭"), 0) << "確定 without rows empties the detail";
}

TEST_F(PersonnelDetailStoreTest, elevenRowsReloadInNumberOrder)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 11; ++i)
        rows.push_back({ QStringLiteral("校%1").arg(i), "", "" });
    saveDetailRows(db(), educationRows(), "A001", rows);
    const auto loaded = loadDetailRows(db(), educationRows(), "A001");
    // Rows reload in numeric order, so 校10 and 校11 follow 校9 rather than 校1 as text order would
    // put them.
    ASSERT_EQ(loaded.size(), 11u);
    EXPECT_EQ(loaded[9][0], "校10");
    EXPECT_EQ(loaded[10][0], "校11");
}

TEST_F(PersonnelDetailStoreTest, annualLeaveYearTwiceIsRefusedWithTheRowsKept)
{
    saveDetailRows(db(), annualLeaveRows(), "A001", { { "100", "7", "0", "7", "" } });
    // Year 100 twice in one save throws. The earlier single row survives, so the replacement is
    // undone as a whole.
    EXPECT_THROW(saveDetailRows(db(), annualLeaveRows(), "A001",
                     { { "100", "7", "0", "7", "" }, { "100", "10", "2.5", "7.5", "" } }),
        platform::DuplicateKeyError);
    EXPECT_EQ(joined(loadDetailRows(db(), annualLeaveRows(), "A001")), "100|7|0|7|");
}

TEST_F(PersonnelDetailStoreTest, annualLeaveReloadsInYearOrderWithShortNumbers)
{
    saveDetailRows(db(), annualLeaveRows(), "A001",
        { { "112", "10", "2.500", "7.500", "" }, { "099", "1.235", "", "1.235", "舊" } });
    // Reload is in year order, so 099 comes first. 2.500 becomes 2.5, 1.235 keeps its digits, and
    // a blank becomes 0.
    EXPECT_EQ(joined(loadDetailRows(db(), annualLeaveRows(), "A001")), "099|1.235|0|1.235|舊/112|10|2.5|7.5|");
}

TEST_F(PersonnelDetailStoreTest, bookingMadeMeanwhileSurvivesTheSave)
{
    saveDetailRows(db(), annualLeaveRows(), "A001", { { "112", "10", "2", "8", "" }, { "113", "10", "0", "10", "" } });
    const auto asRead = loadDetailRows(db(), annualLeaveRows(), "A001");
    // The days taken as read, for the save to compare against.
    const TakenDays taken = takenDays(asRead);
    // Another PC books 1.5 days of 112 through a connection of its own.
    {
        // A separate connection on the same database file, closed at the end of the block before
        // the save.
        platform::Db other(databasePath());
        other.exec("UPDATE 人事特休 SET 已休天數 = '3.5', 剩餘天數 = '6.5' WHERE 員工代號 = 'A001' AND 年度 = '112'");
    }
    // The clerk meanwhile raised 112 to 12 days and noted 113.
    std::vector<QStringList> grid = asRead;
    grid[0][1] = "12";
    grid[0][3] = "10";
    grid[1][4] = "新";
    saveDetailRows(db(), annualLeaveRows(), "A001", grid, &taken);
    // 112 keeps the clerk's 12 days granted and the other PC's 3.5 taken. Remaining is 12 − 3.5 =
    // 8.5, which is also the clerk's 10 less the 1.5 booked meanwhile. The note on 113 is kept.
    EXPECT_EQ(joined(loadDetailRows(db(), annualLeaveRows(), "A001")), "112|12|3.5|8.5|/113|10|0|10|新");
}

TEST_F(PersonnelDetailStoreTest, salaryChangesReloadByDateTiesInOldOrder)
{
    saveDetailRows(db(), salaryChangeRows(), "A001",
        { { "1130101", "30000", "1500", "31500" }, { "1120101", "28000", "-2000", "26000" },
            { "1130101", "31500", "500", "32000" }, { "", "1", "", "1" } });
    // The blank date reloads first, then dates ascend. The two 1130101 rows keep the order they
    // were saved in. A blank amount becomes 0, and a negative amount is kept.
    EXPECT_EQ(joined(loadDetailRows(db(), salaryChangeRows(), "A001")),
        "|1|0|1/1120101|28000|-2000|26000/1130101|30000|1500|31500/1130101|31500|500|32000");
}

// ---------------------------------------------------------------- insurance

TEST_F(PersonnelDetailStoreTest, insuranceAmountsAndDates)
{
    // 26 boxes, where box 0 is 加保日期1. Box 24 holds a single space.
    QStringList typed(26);
    typed[0] = "1120101";
    typed[12] = "000"; // 加保金額1
    typed[13] = "0025200"; // 加保金額2
    typed[24] = " ";
    saveInsurance(db(), "A001", typed);
    const auto loaded = loadInsurance(db(), "A001");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ((*loaded)[0], "1120101");
    EXPECT_EQ((*loaded)[12], "") << "zero stored as Null, shown empty";
    EXPECT_TRUE(db().scalar("SELECT 加保金額1 FROM 人事資料")->isNull());
    EXPECT_EQ((*loaded)[13], "25200");
    // A blank date is stored as empty text, while a zero amount is stored as Null.
    EXPECT_EQ(db().scalar("SELECT 勞健保轉出日 FROM 人事資料")->toString(), "") << "a blank date is empty text";
    EXPECT_FALSE(db().scalar("SELECT 勞健保轉出日 FROM 人事資料")->isNull());
}

TEST_F(PersonnelDetailStoreTest, insuranceMarkerFromTheTypedBoxes)
{
    struct Case {
        const char* name;
        int box;
        const char* text;
        bool marked;
    };
    // A nonzero amount or a non-blank date in any box marks the record, box 25 included. A zero
    // amount and a date of spaces do not.
    const Case cases[] = { { "nothing", 0, "", false }, { "zeroAmount", 12, "000", false },
        { "amount", 20, "100", true }, { "date", 5, "1120101", true }, { "secondTransferOut", 25, "1130101", true },
        { "blankDate", 3, "  ", false } };
    for (const Case& c : cases) {
        QStringList typed(26);
        typed[c.box] = c.text;
        EXPECT_EQ(insuranceMarked(typed), c.marked) << c.name;
    }
}

TEST_F(PersonnelDetailStoreTest, insuranceOfAVanishedRecordStoresNothing)
{
    QStringList typed(26);
    typed[0] = "1120101";
    // Z999 has no personnel row, so the save throws. No row gains the date, and the load returns
    // no value.
    EXPECT_THROW(saveInsurance(db(), "Z999", typed), platform::MissingRowError);
    EXPECT_EQ(count("SELECT count(*) FROM 人事資料 WHERE 加保日期1 = '1120101'"), 0);
    EXPECT_FALSE(loadInsurance(db(), "Z999").has_value());
}

// ---------------------------------------------------------------- pickers

TEST_F(PersonnelDetailStoreTest, personnelPickerListsServingAndLooksUpLeaversToo)
{
    // A002 has a leave date, so the list for an empty search leaves it out. The list returns 33
    // columns.
    addPersonnel(db(), "A002", "李四", { "離職日期", "1120101", "月薪", "30000", "其他減項5", "7" });
    const lookups::PickQuery list = lookups::listQuery(personnelPicker(), QString());
    QSqlQuery q = db().exec(list.sql, list.params);
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    EXPECT_EQ(codes, QStringList { "A001" });
    EXPECT_EQ(q.record().count(), 33);

    // Filled with stale values to show that a lookup empties every slot past the 33 it sets.
    mod一般::PickResult.fill("stale");
    // Surrounding spaces are trimmed, and the name finds the employee who has left.
    ASSERT_TRUE(lookups::lookUp(db(), personnelPicker(), " 李四 "));
    EXPECT_EQ(mod一般::PickResult[0], "A002");
    EXPECT_EQ(mod一般::PickResult[3], "30000") << "月薪";
    EXPECT_EQ(mod一般::PickResult[32], "7") << "其他減項5";
    for (size_t i = 33; i < mod一般::PickResult.size(); ++i)
        EXPECT_TRUE(mod一般::PickResult[i].isEmpty()) << i;
    EXPECT_FALSE(lookups::lookUp(db(), personnelPicker(), "A00")) << "exact code or name only";
}

TEST_F(PersonnelDetailStoreTest, employeePickerSkipsCodesWithAPersonnelRecord)
{
    // A001 already has a personnel row, and E0002 has a leave date. Every search leaves only
    // E0001, and searching A001 lists nothing, so the fallback query is read instead.
    addEmployee(db(), "A001", "王");
    addEmployee(db(), "E0001", "王小明");
    addEmployee(db(), "E0002", "離開", "1120101");
    for (const QString& search : { QString(), QString("A001"), QString("王") }) {
        const lookups::PickQuery list = lookups::listQuery(newPersonnelPicker(), search);
        QSqlQuery q = db().exec(list.sql, list.params);
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        if (search == "A001") {
            EXPECT_TRUE(codes.isEmpty()) << "the list finds nothing; the fallback lists the candidates";
            const auto all = lookups::fallbackQuery(newPersonnelPicker());
            ASSERT_TRUE(all.has_value());
            QSqlQuery f = db().exec(all->sql, all->params);
            codes.clear();
            while (f.next())
                codes << f.value(0).toString();
        }
        EXPECT_EQ(codes, QStringList { "E0001" }) << search.toStdString();
    }
}

} // namespace
