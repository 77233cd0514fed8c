// The row gate of every lines sheet, tried in each window that keeps lines: below a blank row
// every typed key is refused with "前一列資料尚未輸入!", Enter and Backspace included, so no
// line starts there and Enter does not move on. And where an entry ended blank below the lines
// makes a line and where it does not.

#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm現金支出傳票.h"
#include "core/DocumentWindowBase.h"
#include "core/LinesSheet.h"
#include "core/mod一般.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/frm發票月份資料.h"
#include "payables/frm付款銷帳作業.h"
#include "personnel/DetailGridDialog.h"
#include "platform/grids/SheetGrid.h"
#include "purchasing/frm採購作業系統.h"
#include "quotations/frm報價作業系統.h"
#include "receivables/frm大宗郵件明細.h"
#include "receivables/frm收款銷帳作業.h"
#include "sales/frm送貨作業系統.h"
#include "stock/frm物料入庫作業.h"
#include "stock/frm物料出庫作業.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"

#include <QTest>
#include <functional>
#include <memory>

using platform::MsgIcon;
using namespace testing_support;

namespace {

// A window shown and active, ready to take lines.
struct Opened {
    std::unique_ptr<QWidget> window;
    core::LinesSheet* lines = nullptr;
};

template <class W> Opened shown(std::function<void(W&)> ready = {})
{
    auto w = std::make_unique<W>();
    w->show();
    EXPECT_TRUE(testing_support::waitActive(w.get()));
    if (ready)
        ready(*w);
    Opened o;
    o.lines = &w->lines();
    o.window = std::move(w);
    return o;
}

// A document window, in add mode.
template <class W> Opened adding()
{
    return shown<W>([](W& w) { w.clickButton(QStringLiteral("add")); });
}

struct GateCase {
    const char* name;
    std::function<Opened()> open;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

const GateCase gateCases[] = {
    { "delivery", adding<frm送貨作業系統> },
    { "collection", adding<frm收款銷帳作業> },
    { "bulkMail", [] { return shown<frm大宗郵件明細>([](frm大宗郵件明細& w) { w.activate(); }); } },
    { "invoiceBooks", [] { return shown<frm發票月份資料>(); } },
    { "invoice", adding<frm發票列印作業> },
    { "quotation", adding<frm報價作業系統> },
    { "stockIssue", adding<frm物料出庫作業> },
    { "stockReceipt", adding<frm物料入庫作業> },
    { "purchase", adding<frm採購作業系統> },
    { "payment", adding<frm付款銷帳作業> },
    { "transferVoucher", adding<frm傳票輸入作業> },
    { "cashPayment", adding<frm現金支出傳票> },
    { "cashReceipt", adding<frm現金收入傳票> },
    { "family", [] { return shown<frm人事家庭>(); } },
    { "experience", [] { return shown<frm人事經歷>(); } },
    { "education", [] { return shown<frm人事學歷>(); } },
    { "annualLeave", [] { return shown<frm人事特休>(); } },
    { "salaryChange", [] { return shown<frm人事調薪>(); } },
};

class RowGateTest : public DatabaseTest, public ::testing::WithParamInterface<GateCase> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        mod一般::ParentKey = QStringLiteral("A001");
        opened = GetParam().open();
        ASSERT_NE(opened.lines, nullptr);
        ASSERT_EQ(opened.lines->lineCount(), 0);
        messages.shown.clear();
    }
    void TearDown() override
    {
        opened.window.reset();
        DatabaseTest::TearDown();
    }
    platform::SheetGrid* grid() const { return opened.lines->grid(); }
    void at(int row, int column)
    {
        grid()->setFocus();
        grid()->setActiveCell(row, column);
    }
    Opened opened;
};

TEST_P(RowGateTest, everyKeyBelowABlankRowIsRefusedEnterAndBackspaceIncluded)
{
    struct Key {
        const char* name;
        int key;
        const char* text;
    };
    for (const Key& k : { Key { "Enter", Qt::Key_Return, "\r" }, Key { "Backspace", Qt::Key_Backspace, "\b" },
             Key { "a digit", Qt::Key_1, "1" } }) {
        SCOPED_TRACE(k.name);
        at(3, 1);
        messages.shown.clear();
        pressKey(grid(), k.key, QString::fromLatin1(k.text));
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text, "前一列資料尚未輸入!");
        EXPECT_EQ(messages.last().title, "警告");
        EXPECT_EQ(messages.last().icon, MsgIcon::Exclamation);
        EXPECT_FALSE(grid()->isEditing());
        EXPECT_EQ(grid()->activeRow(), 3) << "Enter does not move on";
        EXPECT_EQ(grid()->activeColumn(), 1);
        EXPECT_EQ(grid()->lastUsedRow(), 0);
        EXPECT_EQ(opened.lines->lineCount(), 0);
    }

    // Row 1 is always open.
    at(1, 1);
    messages.shown.clear();
    pressEnter(grid());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLinesSheet, RowGateTest, ::testing::ValuesIn(gateCases), CaseName());

// ---------------------------------------------------------------- a blank entry below the lines

struct BlankCase {
    const char* name;
    std::function<Opened()> open;
    const char* heading; // a column that takes a blank entry as it is
    int lineCount; // after X, Backspace, Enter in row 1 of an empty sheet
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

const BlankCase blankCases[] = {
    // An entry left blank below the lines makes no line.
    { "stockIssue", adding<frm物料出庫作業>, "物料名稱", 0 },
    { "purchase", adding<frm採購作業系統>, "物料名稱", 0 },
    { "transferVoucher", adding<frm傳票輸入作業>, "借方說明", 0 },
    { "cashPayment", adding<frm現金支出傳票>, "說明", 0 },
    // Every edit ended in the first row below the counted rows counts it.
    { "family", [] { return shown<frm人事家庭>(); }, "稱謂", 1 },
    { "education", [] { return shown<frm人事學歷>(); }, "科系", 1 },
};

class BlankEntryTest : public DatabaseTest, public ::testing::WithParamInterface<BlankCase> { };

TEST_P(BlankEntryTest, anEntryLeftBlankInTheFirstRowBelowTheLines)
{
    mod一般::ParentKey = QStringLiteral("A001");
    Opened opened = GetParam().open();
    ASSERT_NE(opened.lines, nullptr);
    platform::SheetGrid* grid = opened.lines->grid();
    const int column = opened.lines->column(QString::fromUtf8(GetParam().heading));
    ASSERT_GT(column, 0);
    messages.shown.clear();
    grid->setFocus();
    grid->setActiveCell(1, column);
    typeText(grid, QStringLiteral("X"));
    ASSERT_TRUE(grid->isEditing());
    pressKey(grid, Qt::Key_Backspace, QStringLiteral("\b"));
    pressEnter(grid);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(opened.lines->lineCount(), GetParam().lineCount);
    EXPECT_EQ(int(opened.lines->storedRows().size()), GetParam().lineCount) << "what a save stores";
    opened.window.reset();
}

INSTANTIATE_TEST_SUITE_P(Sheets, BlankEntryTest, ::testing::ValuesIn(blankCases), CaseName());

} // namespace
