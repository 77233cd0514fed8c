// An empty upper box of a range leaves the query without an upper end: codes that sort after
// any "z" padding (Chinese characters, a leading zero-width space) are printed and found too.

#include "core/PrintCriteria.h"
#include "core/mod一般.h"
#include "masters/CodeRoster.h"
#include "masters/CodeTableWindow.h"
#include "masters/PartyRoster.h"
#include "masters/PartyRosterPrint.h"
#include "sales/DeliveryNotePrint.h"
#include "sales/DeliveryTestData.h"
#include "sales/PlateStore.h"
#include "sales/rpt工作單.h"
#include "sales/rpt訂單一覽明細.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"

#include <functional>

using core::Criterion;
using core::PrintScope;
using core::RangeBox;
using core::UpperBound;
using testing_support::addCustomer;
using testing_support::addOrder;

namespace {

// A single U+200B character. Prefixed to a key, it makes the key sort after any run of "z" in
// code-point order, as the Chinese keys do, so a "z"-padded upper bound would leave such keys out.
const QString zeroWidthSpace = QString(QChar(0x200B));

// 29 ordinary customer codes, one of Chinese characters and one that begins with a zero-width
// space (pasted from elsewhere); orders, plates, deliveries and banks each with an ordinary key,
// one of Chinese characters and one beginning with the zero-width space.
class OpenUpperBoundTest : public testing_support::DatabaseTest {
protected:
    // Builds 31 customers and, for each index 0..2, an order, a plate, a bank and a delivery. All
    // four use the key at that index, so case counts of 3 mean the ordinary, the Chinese and the
    // zero-width key were all selected.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // arg(i, 3, 10, '0') pads to three digits, so i = 7 gives "C007" and the 29 codes run
        // C001..C029 in text order.
        for (int i = 1; i <= 29; ++i)
            addCustomer(db(), QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(i));
        addCustomer(db(), QStringLiteral("客戶甲"), QStringLiteral("甲"));
        addCustomer(db(), zeroWidthSpace + QStringLiteral("C030"), QStringLiteral("乙"));
        // customers[i] lines up with orders[i], deliveries[i] and banks[i]: index 0 is ordinary, 1
        // is Chinese, 2 starts with the zero-width space.
        const QStringList customers { QStringLiteral("C001"), QStringLiteral("客戶甲"), zeroWidthSpace + "C030" };
        for (int i = 0; i < 3; ++i) {
            addOrder(db(), orders[i], QStringLiteral("1000401"), customers[i]);
            // Plate codes are P0, P1 and P2, each naming the order and customer of its index, with
            // 作廢 left empty.
            db().exec(QStringLiteral("INSERT INTO 燙版資料 (燙版代號, 日期, 訂單單號, 客戶代號, 作廢) "
                                     "VALUES (?, '1000401', ?, ?, '')"),
                { QStringLiteral("P%1").arg(i), orders[i], customers[i] });
            db().exec(QStringLiteral("INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES (?, '銀行')"), { banks[i] });
        }
        // Each delivery goes through sales::DeliveryStore with one line naming the order of the
        // same index.
        sales::DeliveryStore store(db());
        for (int i = 0; i < 3; ++i)
            store.add(testing_support::deliveryHeader(deliveries[i], customers[i]),
                { testing_support::deliveryLine(orders[i], "1", "N") });
    }

public:
    // Counts by stepping next() to the end, so the result is the number of rows returned,
    // duplicates included.
    int rows(const QString& sql, const QVariantList& params)
    {
        QSqlQuery q = db().exec(sql, params);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    }
    int rows(const masters::RosterQuery& q) { return rows(q.sql, q.params); }

    // In-class initialisers run in the constructor, so these lists are filled before gtest calls
    // SetUp, which reads them.
    const QStringList orders { "100040001", "訂單甲", zeroWidthSpace + "100040002" };
    const QStringList deliveries { "100040001", "送貨甲", zeroWidthSpace + "100040002" };
    const QStringList banks { "0001", "銀行甲", zeroWidthSpace + "0002" };
};

// Each user of the upper bound, with its upper box as the window leaves it (empty, or the "z"
// the box shows), giving the number of rows its query selects.
struct BoundCase {
    // Used both by PrintTo and as the generated test name, so each value must be unique and usable
    // as a gtest name.
    const char* name;
    // Sets the report criteria for one query, runs that query against the fixture's data and
    // returns its row count.
    std::function<int(OpenUpperBoundTest&)> selected;
    int expected;
};
// Makes gtest print only the case name instead of the raw bytes of a struct holding a
// std::function.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class OpenUpperBoundCaseTest : public OpenUpperBoundTest, public ::testing::WithParamInterface<BoundCase> { };

TEST_P(OpenUpperBoundCaseTest, selectsEveryRowFromTheLowerBound)
{
    EXPECT_EQ(GetParam().selected(*this), GetParam().expected);
}

// Copies each box's RangeBox, in box order, so a window's print panel can be passed to
// setReportCriteria.
std::vector<RangeBox> ranges(const core::PrintPanelSpec& spec)
{
    std::vector<RangeBox> out;
    for (const auto& b : spec.boxes)
        out.push_back(b.range);
    return out;
}

// Only the second roster criterion (the upper box) is set. The expected 31 is the 29 C-codes plus
// the Chinese and zero-width customers.
BoundCase customers(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            masters::setRosterCriteria({ "", upper, "", "" });
            return t.rows(masters::rosterQuery(masters::Party::customer()));
        },
        31 };
}

BoundCase banks(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            // The lower bound is empty and the upper is the case's text, applied to the ranges of
            // codePrintPanel(5, 4, false).
            core::setReportCriteria(ranges(masters::codePrintPanel(5, 4, false)), { "", upper });
            masters::RosterSpec spec;
            spec.table = QStringLiteral("銀行資料");
            spec.keyColumn = QStringLiteral("銀行代號");
            return t.rows(masters::rosterQuery(spec));
        },
        3 };
}

BoundCase jobSheets(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            // The order search's print panel: 9-wide order numbers.
            core::setReportCriteria({ { Criterion::ReportFrom, 10, UpperBound::None, 9, false, true },
                                        { Criterion::ReportTo, 10, UpperBound::Key, 9, false, true } },
                { "", upper });
            QVariantList params;
            const QString sql = sales::workOrderSql(params);
            return t.rows(sql, params);
        },
        3 };
}

BoundCase orderList(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            mod一般::ReportDateFrom = QString();
            mod一般::ReportDateTo = QStringLiteral("9999999");
            mod一般::ReportFilter1 = QString();
            // An empty box is replaced by nine "z" before the query is built. The case still
            // expects all three orders, including the two keys that sort after the padding.
            mod一般::ReportFilter2
                = QString::fromUtf8(upper).isEmpty() ? QStringLiteral("zzzzzzzzz") : QString::fromUtf8(upper);
            QVariantList params;
            const QString sql = sales::orderListSql(params);
            return t.rows(sql, params);
        },
        3 };
}

BoundCase plates(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            sales::PlateListCriteria c;
            c.scope = PrintScope::Range;
            // As with the order list, an empty upper box becomes "z" padding, here ten characters
            // long.
            c.orderTo = QString::fromUtf8(upper).isEmpty() ? QStringLiteral("zzzzzzzzzz") : QString::fromUtf8(upper);
            return t.rows(sales::plateListQuery(c));
        },
        3 };
}

BoundCase deliveryNotes(const char* name, const char* upper)
{
    return { name,
        [upper](OpenUpperBoundTest& t) {
            sales::DeliveryNoteRequest r;
            r.scope = PrintScope::Range;
            r.rangeTo = QString::fromUtf8(upper);
            sales::fillDeliveryNoteWorkTable(platform::database(), r);
            // DISTINCT counts delivery notes rather than work-table rows.
            return t.rows(QStringLiteral("SELECT DISTINCT 送貨單號 FROM temp.送貨明細報表"), {});
        },
        3 };
}

// "customerRosterTypedUpperZ" uses upper-case "ZZZ". It sorts after every C-code but before the
// two later keys, yet the case still expects all 31 customers.
INSTANTIATE_TEST_SUITE_P(Cases, OpenUpperBoundCaseTest,
    ::testing::Values(customers("customerRosterEmptyBox", ""), customers("customerRosterShownZ", "zzzzzzzzzz"),
        customers("customerRosterTypedUpperZ", "ZZZ"), banks("codeTableRosterEmptyBox", ""),
        banks("codeTableRosterShownZ", "zzzz"), jobSheets("orderSearchJobSheetsEmptyBox", ""),
        jobSheets("orderSearchJobSheetsShownZ", "zzzzzzzzz"), orderList("orderListEmptyBox", ""),
        plates("plateListEmptyBox", ""), deliveryNotes("deliveryNotesEmptyBox", ""),
        deliveryNotes("deliveryNotesShownZ", "zzzzzzzzz")),
    [](const auto& info) { return std::string(info.param.name); });

// A real upper code still bounds the range (C010..C012 gives 3). An empty upper box leaves
// ReportTo showing ten "z" while the query has no upper end.
TEST_F(OpenUpperBoundTest, aTypedUpperCodeStillEndsTheRange)
{
    masters::setRosterCriteria({ "C010", "C012", "", "" });
    EXPECT_EQ(rows(masters::rosterQuery(masters::Party::customer())), 3);
    masters::setRosterCriteria({ "C029", "", "", "" });
    EXPECT_EQ(mod一般::ReportTo, "zzzzzzzzzz") << "the box and the heading keep what they show";
    // The 3 rows are C029, 客戶甲 and the zero-width C030.
    EXPECT_EQ(rows(masters::rosterQuery(masters::Party::customer())), 3) << "C029 and the two codes after any z";
}

// All three rosters of the customer window print all 31 customers from empty boxes.
class CustomerRosterLayoutTest : public OpenUpperBoundTest, public ::testing::WithParamInterface<int> { };

// Prints with the layout given by the parameter, then matches every text on the previewed pages
// against the stored customer codes. A set counts a code printed twice only once.
TEST_P(CustomerRosterLayoutTest, printsEveryCustomer)
{
    testing_support::FakePreview preview;
    ASSERT_EQ(masters::printPartyRoster(db(), masters::Party::customer(), { "", "", "", "" }, GetParam(), -1),
        core::PrintOutcome::Previewed);
    QSqlQuery q = db().exec(QStringLiteral("SELECT 客戶代號 FROM 客戶資料"));
    QSet<QString> codes;
    while (q.next())
        codes << q.value(0).toString();
    QSet<QString> printed;
    for (const auto& page : preview.shown.at(0).pages)
        for (const QString& text : page.textsInReadingOrder())
            if (codes.contains(text))
                printed << text;
    EXPECT_EQ(printed.size(), 31);
    EXPECT_TRUE(printed.contains(QStringLiteral("客戶甲")));
    EXPECT_TRUE(printed.contains(zeroWidthSpace + QStringLiteral("C030")));
}

// Maps the parameters 0, 1 and 2 to readable suffixes for the test names.
INSTANTIATE_TEST_SUITE_P(Layouts, CustomerRosterLayoutTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "shortLandscape" : info.param == 1 ? "shortPortrait" : "detailed");
});

} // namespace
