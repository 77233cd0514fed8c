/*
 * Checks the plate store and its lists against a test database: proposing the next code, looking
 * up an order for the picker, the register, history and voided list queries, the printed register
 * and the workbook export. The fixture adds two customers. addListPlates adds four plates, of
 * which P003 alone has a 作廢 date. listed runs the query that sales::plateListQuery builds from the
 * criteria and keeps only the first column, so each expectation checks both which codes appear and
 * their order.
 */
#include "sales/PlateStore.h"
#include "core/MasterStore.h"
#include "platform/db/DbError.h"
#include "platform/forms/FileDialogService.h"
#include "sales/OrderTestData.h"
#include "sales/PlateLists.h"
#include "sales/PlateTestData.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QProcess>
#include <QTemporaryDir>

using sales::PlateList;
using sales::PlateListCriteria;
using testing_support::addCustomer;
using testing_support::addOrder;
using testing_support::addPlate;
using testing_support::DatabaseTest;

namespace {

// The tail after the prefix keeps its width: "A12B" has prefix "A" and a three-character tail, so
// 12 + 1 = 13 is padded to "013". "999" grows to four digits because no prefix limits it.
TEST(PlateCodeProposal, theNumberAfterThePrefixGrowsAndKeepsTheTailsWidth)
{
    const std::pair<const char*, const char*> cases[] = {
        { "A0012", "A0013" }, { "P099", "P100" }, { "999", "1000" },
        { "A12B", "A013" }, // the tail 12B is three characters wide
        { "ABC", "ABC" }, // no digit: proposed unchanged
    };
    for (const auto& [greatest, proposed] : cases)
        EXPECT_EQ(core::proposeNextCode(greatest), proposed) << greatest;
}

class PlateStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "甲公司");
        addCustomer(db(), "B01", "乙印刷");
    }
    // A new store is built over the plate policy on every call, so no state carries from one call
    // to the next.
    core::MasterStore plates() { return core::MasterStore(db(), sales::platePolicy()); }
    QStringList listed(const PlateListCriteria& c)
    {
        const masters::RosterQuery q = sales::plateListQuery(c);
        QSqlQuery query = db().exec(q.sql, q.params);
        QStringList out;
        while (query.next())
            out << query.value(0).toString();
        return out;
    }
    // P002's order number 100020005 lies below the range start 100030001 that the criteria lambda
    // uses. The locations are A-1 and B-2.
    void addListPlates()
    {
        addPlate(db(), { "P001", "1000301", "100030001", "A01", "甲公司", "紙盒", "30", "40", "B-2" });
        addPlate(db(), { "P002", "1000302", "100020005", "B01", "乙印刷", "卡片", "10", "", "A-1" });
        addPlate(db(), { "P003", "1000303", "100040001", "A01", "甲公司", "卡片", "", "", "A-1", "1000410", "破損" });
        addPlate(db(), { "P004", "1000304", "100040002", "B01", "乙印刷", "吊牌", "", "", "B-2" });
    }
};

// "A9" sorts after "A10" as text, so A9 is the greatest and A10 is proposed. A10 already exists,
// so adding it throws DuplicateKeyError.
TEST_F(PlateStoreTest, theGreatestCodeIsTakenInTextOrderSoA10IsProposedAgainAndRefused)
{
    EXPECT_EQ(plates().nextCode(), "") << "an empty table proposes nothing";
    addPlate(db(), { "A9" });
    addPlate(db(), { "A10" });
    EXPECT_EQ(plates().nextCode(), "A10");
    QVariantList again;
    // Eleven values, one for each plate column in addPlate's order.
    for (int i = 0; i < 11; ++i)
        again << QString();
    again[0] = "A10";
    EXPECT_THROW(plates().add(again), platform::DuplicateKeyError);
}

TEST_F(PlateStoreTest, theOrderLookupGivesThePickersColumnsAndNeedsTheCustomer)
{
    addOrder(db(), "100040001", "1000410", "A01",
        { { "品名", "卡片" }, { "尺寸1", "30" }, { "尺寸2", "40" }, { "燙版儲位", "A-1" } });
    addOrder(db(), "100040002", "1000411", "A01", { { "品名", "" } });
    addOrder(db(), "100040003", "1000412", "X99"); // customer missing

    // The first nine fields are: order number, date, customer code, short name, product, the two
    // sizes joined by '*', each size, and the location.
    const mod一般::PickRow full = sales::findPlateOrder(db(), "100040001");
    const QStringList got(full.begin(), full.begin() + 9);
    EXPECT_EQ(got, QStringList({ "100040001", "1000410", "A01", "甲公司", "卡片", "30*40", "30", "40", "A-1" }));

    const mod一般::PickRow bare = sales::findPlateOrder(db(), "100040002");
    EXPECT_EQ(bare[0], "100040002");
    EXPECT_EQ(bare[4], "") << "an empty product stays empty";
    EXPECT_EQ(bare[5], "") << "both sizes empty: no '*'";

    // The order exists, but its customer X99 does not, so the lookup finds nothing.
    EXPECT_EQ(sales::findPlateOrder(db(), "100040003")[0], "");
    EXPECT_EQ(sales::findPlateOrder(db(), "10004000")[0], "") << "the number compares exactly";
    EXPECT_EQ(sales::findPlateOrder(db(), "x' or '1'='1")[0], "") << "a quote is only text";
}

TEST_F(PlateStoreTest, theListsSelectByKindScopeLocationAndCustomer)
{
    addListPlates();
    // shownCode feeds the Single scope and the order range feeds the Range scope. For the All
    // scope both are set but ignored.
    auto c = [](PlateList list, core::PrintScope scope) {
        PlateListCriteria r;
        r.list = list;
        r.scope = scope;
        r.shownCode = "P002";
        r.orderFrom = "100030001";
        r.orderTo = "zzzzzzzzzz";
        return r;
    };
    using core::PrintScope;
    EXPECT_EQ(listed(c(PlateList::Register, PrintScope::All)), QStringList({ "P002", "P004", "P001" }))
        << "in store only, by product";
    PlateListCriteria byLocation = c(PlateList::Register, PrintScope::All);
    byLocation.byLocation = true;
    EXPECT_EQ(listed(byLocation), QStringList({ "P002", "P001", "P004" }));
    EXPECT_EQ(listed(c(PlateList::Register, PrintScope::Single)), QStringList({ "P002" }));
    // P002 falls below the range start, so it is left out. The other three come in order-number
    // order.
    EXPECT_EQ(listed(c(PlateList::History, PrintScope::Range)), QStringList({ "P001", "P003", "P004" }))
        << "voided ones too, by order number, from the range start";
    EXPECT_EQ(listed(c(PlateList::Voided, PrintScope::All)), QStringList({ "P003" }));

    PlateListCriteria narrowed = c(PlateList::History, PrintScope::All);
    narrowed.location = "A-1";
    EXPECT_EQ(listed(narrowed), QStringList({ "P002", "P003" }));
    narrowed.customerName = "甲";
    EXPECT_EQ(listed(narrowed), QStringList({ "P003" }));
    // If % were treated as a LIKE wildcard it would match every name. The list comes back empty,
    // which shows it is matched as a literal character.
    narrowed.customerName = "%";
    EXPECT_EQ(listed(narrowed), QStringList()) << "a typed % is only text";
}

TEST_F(PlateStoreTest, theRegisterPrintsItsColumnsUnderTheRosterHeading)
{
    addListPlates();
    mod一般::CompanyName = "金箔燙金社";
    PlateListCriteria c;
    c.list = PlateList::History;
    c.scope = core::PrintScope::All;
    // The print date is passed as text. The run's output is compared with the stored golden named
    // after the report.
    sales::rpt燙版儲位明細 list(db(), c, "100/4/13");
    testing_support::expectGolden("rpt燙版儲位明細", list.run());
}

TEST_F(PlateStoreTest, theExportIsAWorkbookWithTheListsHeadingsAndRows)
{
    addListPlates();
    QTemporaryDir dir;
    const QString path = dir.filePath("plates.xlsx");
    PlateListCriteria c;
    c.list = PlateList::Voided;
    c.scope = core::PrintScope::All;
    // An empty string means the workbook was written.
    ASSERT_EQ(sales::writePlateWorkbook(db(), c, path), "");

    // Reads a single member of the .xlsx archive through the external unzip -p command, waiting at
    // most hangMs.
    auto part = [&](const char* name) {
        QProcess unzip;
        unzip.start("unzip", { "-p", path, name });
        EXPECT_TRUE(unzip.waitForFinished(testing_support::hangMs));
        EXPECT_EQ(unzip.exitCode(), 0) << name;
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString strings = part("xl/sharedStrings.xml");
    for (const char* text : { "燙版代號", "作　廢", "P003", "100/04/10", "破損" })
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains("乙印刷")) << "plates in store are not voided";
    EXPECT_TRUE(part("xl/workbook.xml").contains("作廢刀模明細")) << "the sheet is named after the list";
}

} // namespace
