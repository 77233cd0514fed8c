// 取消 in the criteria frame of every search panel: the frame goes behind the list, 查詢條件
// and 回前畫面 come back on, and 看此資料 either comes back on with them or keeps what the
// last search left it (off after a search that found nothing), as each window keeps its
// search. Then what 看此資料, Enter and the right button do over that empty list: nothing, or,
// in the windows that open the list's hidden empty row, its empty key reported as not found.
// Each window is driven as the clerk drives it: F2, the mouse on the panel's buttons, keys
// typed into the criterion box and the grid.

#include "accounting/VoucherTestData.h"
#include "attendance/AttendanceTestData.h"
#include "core/RecordWindowBase.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/RegisterTestData.h"
#include "payables/PayablesTestData.h"
#include "payroll/PayrollTestData.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "receivables/ReceivablesTestData.h"
#include "sales/OrderTestData.h"
#include "sales/PlateTestData.h"
#include "stock/StockTestData.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using platform::Db;

struct CancelCase {
    const char* name;
    const char* unit;
    // What 取消 does to 看此資料 in this window: gives back what the last search left it
    // (true), or enables it with the other two buttons (false).
    bool keepsOpenState;
    // One record the window's search lists under `criterion` with an empty text.
    std::function<void(Db&)> seed;
    int criterion = -1; // the option clicked before typing; -1: the one search mode chose
    // Typed for the search that finds the record; nullptr: the box as the panel proposed it.
    const char* found = "";
    const char* nothing = "99"; // typed for the search that finds nothing
    // Over an empty list the hidden row's empty key is opened, and the window reports it with
    // this message, its fields locked in edit mode; nullptr: the three ways do nothing.
    const char* emptyKeyReport = nullptr;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

void customer(Db& db) { testing_support::addCustomer(db, "C01", "大華"); }
void vendor(Db& db) { testing_support::addVendor(db, "V01", "東亞"); }
void exec(Db& db, const char* sql) { db.exec(QString::fromUtf8(sql)); }

const CancelCase cases[] = {
    // Customers and vendors: enabled.
    { "customers", "frm客戶管理系統", false, customer },
    { "vendors", "frm廠商管理系統", false, vendor },
    // The code tables: as the last search left it.
    { "phrases", "frm片語基本資料", true,
        [](Db& db) { exec(db, "INSERT INTO 片語資料 (類別, 代號, 內容) VALUES ('01-單位', 'A1', '個')"); }, 1 },
    { "banks", "frm銀行基本資料", true,
        [](Db& db) { exec(db, "INSERT INTO 銀行資料 (銀行代號, 銀行名稱) VALUES ('0001', '台灣銀行')"); } },
    { "employees", "frm員工管理系統", true, [](Db& db) { testing_support::addEmployee(db, "E01", "王小明"); } },
    { "productNames", "frm品名基本資料", true,
        [](Db& db) { exec(db, "INSERT INTO 品名資料 (品名代號, 發票品名) VALUES ('P01', '燙金')"); } },
    // Orders, plates and deliveries: enabled.
    { "orders", "frm訂單作業系統", false,
        [](Db& db) {
            customer(db);
            testing_support::addOrder(db, "100041301", "1000413", "C01");
        } },
    { "plates", "frm燙版儲位資料", false,
        [](Db& db) {
            testing_support::addPlate(db, { "P0001", "1000413", "100041301", "C01", "大華", "紙盒" });
        } },
    { "deliveries", "frm送貨作業系統", false,
        [](Db& db) {
            customer(db);
            exec(db, "INSERT INTO 送貨資料 (送貨單號, 送貨日期, 客戶代號) VALUES ('100041301', '1000413', 'C01')");
        } },
    // Collections, invoices, quotations: enabled.
    { "collections", "frm收款銷帳作業", false,
        [](Db& db) {
            customer(db);
            db.exec(receivables::collectionTable().insertSql(),
                testing_support::collectionHeader(
                    { { "銷帳單號", "1000413001" }, { "客戶代號", "C01" }, { "日期", "1000413" } }));
        } },
    { "invoices", "frm發票列印作業", false,
        [](Db& db) {
            customer(db);
            const testing_support::StoredInvoiceRow invoice { .number = "AB10000001", .date = "100-04-13" };
            testing_support::addInvoice(db, invoice);
        } },
    { "quotations", "frm報價作業系統", false,
        [](Db& db) {
            customer(db);
            exec(db, "INSERT INTO 報價資料 (報價單號, 報價日期, 客戶代號) VALUES ('100040001', '1000413', 'C01')");
        } },
    // Materials and their movements: enabled; over an empty list they open its empty key.
    { "materials", "frm物料管理系統", false, [](Db& db) { testing_support::addMaterial(db, "M01", "金箔"); }, -1, "",
        "99", "依物料代號顯示資料發生錯誤!" },
    { "stockReceipts", "frm物料入庫作業", false,
        [](Db& db) { exec(db, "INSERT INTO 物料入庫資料 (入庫單號, 入庫日期) VALUES ('100040001', '1000413')"); }, -1,
        "", "99", "依入庫單號顯示資料發生錯誤!" },
    { "stockIssues", "frm物料出庫作業", false,
        [](Db& db) { exec(db, "INSERT INTO 物料出庫資料 (出庫單號, 出庫日期) VALUES ('100040001', '1000413')"); }, -1,
        "", "99", "依出庫單號顯示資料發生錯誤!" },
    // Purchases and payments: enabled.
    { "purchases", "frm採購作業系統", false,
        [](Db& db) {
            vendor(db);
            exec(db, "INSERT INTO 採購資料 (採購單號, 採購日期, 廠商代號) VALUES ('100040001', '1000413', 'V01')");
        } },
    { "payments", "frm付款銷帳作業", false,
        [](Db& db) {
            vendor(db);
            db.exec(payables::paymentTable().insertSql(),
                testing_support::paymentHeader(
                    { { "付款單號", "1000413001" }, { "廠商代號", "V01" }, { "日期", "1000413" } }));
        } },
    // The chart of accounts and the invoice registers: enabled.
    // A new database holds the standard chart of accounts.
    { "accountClasses", "frm科目分類資料", false, [](Db&) {}, -1, "", "ZZ" },
    { "accounts", "frm會計科目資料", false, [](Db&) {}, -1, "", "ZZ" },
    { "summaryPhrases", "frm摘要基本資料", false,
        [](Db& db) { exec(db, "INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('A01', '付房租')"); } },
    { "vendorInvoices", "frm廠商發票登錄", false,
        [](Db& db) {
            testing_support::addInvoice(
                db, invoices::registers::Register::vendor(), "AB10000001", "1000413", "V01", "東亞");
        } },
    { "customerInvoices", "frm客戶發票登錄", false,
        [](Db& db) {
            testing_support::addInvoice(
                db, invoices::registers::Register::customer(), "AB10000001", "1000413", "C01", "大華");
        } },
    // Vouchers: as the last search left it.
    { "transferVouchers", "frm傳票輸入作業", true,
        [](Db& db) { testing_support::addTransferVoucher(db, "10004130001", "1000413"); } },
    { "cashExpenses", "frm現金支出傳票", true,
        [](Db& db) { testing_support::addCashVoucher(db, "現金支出", "10004130001", "1000413"); } },
    { "cashReceipts", "frm現金收入傳票", true,
        [](Db& db) { testing_support::addCashVoucher(db, "現金收入", "10004130001", "1000413"); } },
    // Personnel, attendance, pay and memos: enabled; over an empty list the memos open its empty
    // key.
    { "personnel", "frm人事管理系統", false, [](Db& db) { testing_support::addPersonnel(db, "E01", "王小明"); } },
    { "overtime", "frm加班作業系統", false,
        [](Db& db) {
            testing_support::insertRow(db, "加班資料",
                testing_support::overtimeValues("1000413001", "E01", "王小明", "1000413", "1000505", "加班費1", "60"));
        } },
    { "leave", "frm請假作業系統", false,
        [](Db& db) {
            testing_support::insertRow(db, "請假資料",
                testing_support::leaveValues("1000413001", "E01", "王小明", "1000413", "1000505", "事假", "1", "0"));
        } },
    { "lateArrivals", "frm遲到扣款作業", false,
        [](Db& db) {
            testing_support::insertRow(
                db, "遲到資料", testing_support::lateValues("1000413001", "E01", "王小明", "1000413", "1000505", "10"));
        } },
    { "payRuns", "frm薪資發放系統", false,
        [](Db& db) {
            testing_support::addPersonnel(db, "E01", "王小明");
            testing_support::insertRow(db, "發薪資料", testing_support::payValues("1000405", "E01"));
        },
        -1, nullptr },
    { "memos", "frm備忘錄及公告", false,
        [](Db& db) { exec(db, "INSERT INTO 備忘錄 (代號, 日期, 對象) VALUES ('100040001', '1000413', '大華')"); }, -1,
        "", "99", "依代號顯示資料發生錯誤!" },
};

class CancelInSearchTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::registerAllWindows();
        GetParam().seed(db());
        window = qobject_cast<core::RecordWindowBase*>(
            testing_support::openRegistered(QString::fromUtf8(GetParam().unit)));
        ASSERT_TRUE(window);
        testing_support::pressKey(window, Qt::Key_F2);
        ASSERT_EQ(window->CurrentMode, "查詢");
        grid = window->findChild<platform::ResultGrid*>(QStringLiteral("MSHFlexGrid1"));
        ASSERT_TRUE(grid && grid->isVisible()) << "F2 shows the search panel";
    }
    void TearDown() override
    {
        delete window.data();
        DatabaseTest::TearDown();
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromUtf8(name)); }
    static void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->height() / 2, w->height() / 2));
    }
    void click(const char* name) const { click(button(name)); }
    // 查詢條件, the criterion, `typed` over the criterion box (nullptr: as proposed), 確定.
    void search(const char* typed)
    {
        click("scmd查詢條件");
        if (GetParam().criterion >= 0)
            click(window->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件%1").arg(GetParam().criterion)));
        if (typed) {
            auto* box = window->findChild<QLineEdit*>(QStringLiteral("txt查詢內容0"));
            ASSERT_TRUE(box);
            click(box);
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            ASSERT_EQ(box->text(), "") << "the criterion box takes keys";
            testing_support::typeText(box, QString::fromUtf8(typed));
            ASSERT_EQ(box->text(), QString::fromUtf8(typed));
        }
        click("scmd確定");
    }
    // 查詢條件 and 取消; then whether 查詢條件, 看此資料 and 回前畫面 are enabled.
    std::vector<bool> afterCancel()
    {
        click("scmd查詢條件");
        for (const char* name : { "scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢" })
            EXPECT_FALSE(button(name)->isEnabled()) << name << " while the criteria are open";
        click("scmd取消");
        return { button("scmd查詢條件")->isEnabled(), button("scmd看此資料")->isEnabled(),
            button("scmd回前畫面_查詢")->isEnabled() };
    }

    QPointer<core::RecordWindowBase> window;
    platform::ResultGrid* grid = nullptr;
    testing_support::ModalCloser modals;
};

TEST_P(CancelInSearchTest, cancelEnablesTheButtonsOrGivesOpenBackWhatTheLastSearchLeftIt)
{
    const CancelCase& c = GetParam();
    search(c.found);
    ASSERT_GT(grid->rowCount(), 0) << "the seeded record is found";
    EXPECT_TRUE(button("scmd看此資料")->isEnabled());
    EXPECT_EQ(afterCancel(), std::vector<bool>({ true, true, true })) << "after a search that found rows";
    EXPECT_GT(grid->rowCount(), 0) << "取消 runs no search";

    search(c.nothing);
    ASSERT_EQ(grid->rowCount(), 0) << "nothing matches " << c.nothing;
    EXPECT_FALSE(button("scmd看此資料")->isEnabled());
    EXPECT_EQ(afterCancel(), std::vector<bool>({ true, !c.keepsOpenState, true })) << "after a search that found none";
    EXPECT_EQ(grid->rowCount(), 0);
}

// 看此資料 as 取消 left it, Enter in the grid, and the right button on it, each over a list that
// a search has just emptied.
TEST_P(CancelInSearchTest, overAnEmptyListEachWayToARowOpensTheEmptyKeyOrNothing)
{
    const CancelCase& c = GetParam();
    const std::vector<std::pair<const char*, std::function<void()>>> ways {
        { "看此資料",
            [&] {
                afterCancel();
                click("scmd看此資料");
            } },
        { "Enter",
            [&] {
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Return);
            } },
        { "the right button", [&] { QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 10)); } },
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        if (window->CurrentMode != "查詢")
            testing_support::pressKey(window, Qt::Key_F2);
        ASSERT_EQ(window->CurrentMode, "查詢");
        search(c.nothing);
        ASSERT_EQ(grid->rowCount(), 0);
        const std::size_t before = messages.shown.size();
        choose();
        if (!c.emptyKeyReport) {
            EXPECT_EQ(messages.shown.size(), before);
            EXPECT_EQ(window->CurrentMode, "查詢");
            EXPECT_TRUE(grid->isVisible()) << "the list stays on screen";
            continue;
        }
        ASSERT_EQ(messages.shown.size(), before + 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.emptyKeyReport));
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_EQ(window->CurrentMode, "修改");
        EXPECT_FALSE(grid->isVisible()) << "the record panel shows";
        const QLineEdit* keyBox = window->keyBox();
        ASSERT_TRUE(keyBox);
        EXPECT_TRUE(keyBox->text().isEmpty());
        EXPECT_TRUE(keyBox->isReadOnly()) << "the fields lock";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CancelInSearchTest, ::testing::ValuesIn(cases), CaseName());

class SearchPanelWindowsTest : public testing_support::DatabaseTest {
protected:
    testing_support::ModalCloser modals;
};

TEST_F(SearchPanelWindowsTest, everyWindowWithASearchPanelHasItsRowAboveAndNoOtherDoes)
{
    platform::registerAllWindows();
    QStringList withPanel;
    for (const QString& unit : platform::registeredWindows()) {
        QPointer<QWidget> w = testing_support::openRegistered(unit);
        if (w && w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件")))
            withPanel << unit;
        delete w.data();
    }
    QStringList listed;
    for (const CancelCase& c : cases)
        listed << QString::fromUtf8(c.unit);
    withPanel.sort();
    listed.sort();
    EXPECT_EQ(withPanel, listed);
}

} // namespace
