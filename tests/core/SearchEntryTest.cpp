// What a search panel shows when the clerk comes back to it: the texts of the last run, a
// fresh start, or one criterion started afresh, as each window keeps its search; and the
// collection window's billing-month criterion.

#include "accounting/VoucherTestData.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm現金支出傳票.h"
#include "core/QueryPanel.h"
#include "platform/grids/ResultGrid.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/frm收款銷帳作業.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The pinned day is 13 April 2011: the default range runs from 1 February to 30 April.
const QString defaultFrom = QStringLiteral("1000201");
// A reset puts these two texts into the date boxes, and the tests compare shown() against them.
const QString defaultTo = QStringLiteral("1000430");

// The fixture owns the window, and TearDown destroys it before the database fixture tears down.
class SearchEntryTest : public testing_support::DatabaseTest {
protected:
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Ownership passes to window at once; the typed pointer it returns lets the caller reach the
    // window's own searchPanel.
    template <class W> W* open()
    {
        auto* w = new W();
        window.reset(w);
        window->show();
        EXPECT_TRUE(testing_support::waitActive(window.get()));
        return w;
    }
    // Runs criterion `c` with `text` over the given range, choosing it as a click does.
    void run(core::QueryPanel* search, int c, const QString& text, const QString& from, const QString& to)
    {
        // The option is found by its name plus the criterion index, and clicking it chooses that
        // criterion before the texts are set and the query runs.
        window->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件%1").arg(c))->click();
        search->queryBox()->setText(text);
        search->dateBox(0)->setText(from);
        search->dateBox(1)->setText(to);
        search->RunMasterQuery();
    }
    QStringList shown(core::QueryPanel* search)
    {
        // The four texts come in a fixed order (criterion number, query text, from date, to date),
        // so they compare directly with lastRun or a reset list.
        return { QString::number(search->chosenCriterion()), search->queryBox()->text(), search->dateBox(0)->text(),
            search->dateBox(1)->text() };
    }
    QString firstKey(core::QueryPanel* search)
    {
        platform::ResultGrid* g = search->grid();
        // Grid rows count from 1; the key sits in the last column, and an empty grid gives empty
        // text.
        return g->rowCount() > 0 ? g->text(1, g->columnCount() - 1).trimmed() : QString();
    }
    std::unique_ptr<core::RecordWindowBase> window;
};

// ---------------------------------------------------------------- vouchers

struct VoucherCase {
    const char* name;
    bool cash;
    int criterion;
    bool resetsOnEntry;
};
void PrintTo(const VoucherCase& c, std::ostream* os) { *os << c.name; }

class VoucherSearchEntryTest : public SearchEntryTest, public ::testing::WithParamInterface<VoucherCase> {
protected:
    void SetUp() override
    {
        // Two vouchers are seeded: one on 10 January, outside the default range, and one on 10
        // April, inside it.
        SearchEntryTest::SetUp();
        if (GetParam().cash) {
            const QString kind = QStringLiteral("現金支出");
            testing_support::addCashVoucher(
                db(), kind, "10001100001", "1000110", { { "1141", "應收帳款", "5", {}, {}, "房租" } });
            testing_support::addCashVoucher(
                db(), kind, "10004100001", "1000410", { { "1141", "應收帳款", "7", {}, {}, "房租" } });
            search = open<frm現金支出傳票>()->searchPanel();
        } else {
            testing_support::addTransferVoucher(
                db(), "10001100001", "1000110", { { "1141", "應收帳款", "5", "4101", "銷貨收入", "5" } });
            testing_support::addTransferVoucher(
                db(), "10004100001", "1000410", { { "1141", "應收帳款", "7", "4101", "銷貨收入", "7" } });
            search = open<frm傳票輸入作業>()->searchPanel();
        }
    }
    // A run that finds the January voucher only, outside the default range.
    void runJanuary()
    {
        window->clickButton("search");
        // Indexed by criterion, each text matches the January voucher under the criterion of that
        // index.
        const QString texts[] = { "0110", "1141", "應收", "房租" };
        const QString text = texts[GetParam().criterion];
        run(search, GetParam().criterion, text, "1000101", "1000131");
        ASSERT_EQ(firstKey(search), "10001100001");
        // Kept so later checks can see whether re-entering the panel gives back exactly these
        // texts.
        lastRun = shown(search);
    }
    core::QueryPanel* search = nullptr;
    QStringList lastRun;
};

TEST_P(VoucherSearchEntryTest, addOrEditModeInBetweenGivesTheLastRunBack)
{
    for (const char* mode : { "add", "edit" }) {
        SCOPED_TRACE(mode);
        runJanuary();
        window->clickButton(mode);
        window->clickButton("search");
        // A resetting criterion keeps its number but clears its text and restores the default
        // dates; the rerun then finds the April voucher first.
        if (GetParam().resetsOnEntry) {
            EXPECT_EQ(shown(search), QStringList({ lastRun[0], "", defaultFrom, defaultTo }));
            EXPECT_EQ(firstKey(search), "10004100001");
        } else {
            EXPECT_EQ(shown(search), lastRun);
            EXPECT_EQ(firstKey(search), "10001100001") << "the search ran with the texts it gave back";
        }
    }
}

TEST_P(VoucherSearchEntryTest, aCriterionThatResetsOnEntryDoesSoWithoutAnEditInBetween)
{
    runJanuary();
    // Print puts the window in neither add nor edit mode, yet a resetting criterion still resets.
    window->clickButton("print");
    window->clickButton("search");
    if (GetParam().resetsOnEntry) {
        EXPECT_EQ(shown(search), QStringList({ lastRun[0], "", defaultFrom, defaultTo }));
        EXPECT_EQ(firstKey(search), "10004100001");
    } else {
        EXPECT_EQ(shown(search), lastRun);
        EXPECT_EQ(firstKey(search), "10001100001");
    }
}

// Only criterion 1 (account) resets on entry, both for transfer and for cash vouchers.
INSTANTIATE_TEST_SUITE_P(Kinds, VoucherSearchEntryTest,
    ::testing::Values(VoucherCase { "transferNumber", false, 0, false },
        VoucherCase { "transferAccount", false, 1, true }, VoucherCase { "cashNumber", true, 0, false },
        VoucherCase { "cashCode", true, 1, true }, VoucherCase { "cashAccountName", true, 2, false },
        VoucherCase { "cashDescription", true, 3, false }),
    CaseName());

// ---------------------------------------------------------------- collections

class CollectionSearchEntryTest : public SearchEntryTest {
protected:
    void SetUp() override
    {
        SearchEntryTest::SetUp();
        testing_support::addCustomer(db(), "C01", "大華");
        testing_support::addCustomer(db(), "C02", "東亞");
        // Both received in the default range; they differ in the month they settle.
        addCollection("1000405001", "C01", "1000405", "10003");
        // Two of C01's collections settle in different months, so the billing-month search tells
        // them apart.
        addCollection("1000406001", "C01", "1000406", "10004");
        addCollection("1000407001", "C02", "1000407", "10004");
        search = open<frm收款銷帳作業>()->searchPanel();
    }
    void addCollection(const char* number, const char* customer, const char* date, const char* month)
    {
        // The row goes in through the table's own insert statement, with header values built from
        // named columns.
        db().exec(receivables::collectionTable().insertSql(),
            testing_support::collectionHeader(
                { { "銷帳單號", number }, { "客戶代號", customer }, { "日期", date }, { "請款年月", month } }));
    }
    // A click on the option's caption, where a clerk clicks it.
    void clickOption(int index)
    {
        auto* option = window->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件%1").arg(index));
        // A real mouse press and release at a point half the option's height in from its top-left
        // corner, instead of calling click().
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
    }
    QStringList keys()
    {
        QStringList out;
        // Rows 1 through rowCount in grid order, so the expected lists also fix the order of the
        // rows.
        for (int r = 1; r <= search->grid()->rowCount(); ++r)
            out << search->grid()->text(r, search->grid()->columnCount() - 1).trimmed();
        return out;
    }
    core::QueryPanel* search = nullptr;
};

TEST_F(CollectionSearchEntryTest, addAndEditModeStartTheNextSearchAfresh)
{
    for (const char* mode : { "add", "edit" }) {
        SCOPED_TRACE(mode);
        window->clickButton("search");
        // Criterion 2 with the name 東亞 finds only C02's collection.
        run(search, 2, "東亞", "1000401", "1000410");
        ASSERT_EQ(keys(), QStringList({ "1000407001" }));
        window->clickButton("print");
        window->clickButton("search");
        // Print followed by a return to the search keeps the last texts.
        EXPECT_EQ(shown(search), QStringList({ "2", "東亞", "1000401", "1000410" })) << "no reset without a mode";

        window->clickButton(mode);
        window->clickButton("search");
        EXPECT_EQ(shown(search), QStringList({ "0", "", defaultFrom, defaultTo }));
        // The reset search lists all three collections, newest date first.
        EXPECT_EQ(keys(), QStringList({ "1000407001", "1000406001", "1000405001" }));
    }
}

TEST_F(CollectionSearchEntryTest, theBillingMonthCriterionPutsTheCurrentMonthIntoItsBoxAndSearchesByIt)
{
    window->clickButton("search");
    window->findChild<QPushButton*>("scmd查詢條件")->click();
    QLineEdit* month = search->dateBox(0);
    month->setFocus();
    month->setText("1000301"); // a date the clerk typed for the criterion before
    clickOption(3);
    EXPECT_EQ(search->chosenCriterion(), 3);
    // Choosing criterion 3 replaces the typed date with the pinned clock's billing month, relabels
    // the box and hides the second date box.
    EXPECT_EQ(month->text(), "10004");
    EXPECT_EQ(window->findChild<QLabel*>("lbl查詢名稱2")->text(), "請款年月:");
    EXPECT_TRUE(month->isVisible());
    EXPECT_FALSE(search->dateBox(1)->isVisible());

    search->queryBox()->setText("C01");
    window->findChild<QPushButton*>("scmd確定")->click();
    // 1000405001 also belongs to C01 but settles in 10003, so only the April 6 collection matches
    // 10004.
    EXPECT_EQ(keys(), QStringList({ "1000406001" }));

    // Back from another criterion, the box holds a date again.
    clickOption(0);
    // Switching back gives the first box the default start date, not the 1000301 typed earlier.
    EXPECT_EQ(month->text(), defaultFrom);
    EXPECT_EQ(window->findChild<QLabel*>("lbl查詢名稱2")->text(), "起始日期:");
}

} // namespace
