// The three voucher windows as a clerk keys them: an account code typed on either side and
// left with Tab or Enter, saved with F8; and the search's 取消 after searches that found rows
// and that found none.

#include "accounting/VoucherTestData.h"
#include "accounting/frm傳票輸入作業.h"
#include "accounting/frm現金支出傳票.h"
#include "accounting/會計科目資料.h"
#include "core/mod一般.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::StandIn;

namespace {

// The three voucher windows under test; a cash window is either the expense one or the receipt
// one.
enum class Kind { Transfer, Expense, Receipt };

std::unique_ptr<accounting::VoucherWindow> makeWindow(Kind kind)
{
    switch (kind) {
    case Kind::Transfer:
        return std::make_unique<frm傳票輸入作業>();
    case Kind::Expense:
        return std::make_unique<frm現金支出傳票>();
    case Kind::Receipt:
        return std::make_unique<frm現金收入傳票>();
    }
    // Reached only by a value outside the three kinds.
    return nullptr;
}

// Any kind other than Expense gives 現金收入, so it is called only with a cash kind.
QString cashKind(Kind kind) { return kind == Kind::Expense ? QStringLiteral("現金支出") : QStringLiteral("現金收入"); }

class VoucherKeysTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Fixing now at 10 February 2024 makes a new voucher's number 11302100001, the number the
        // saves below read back.
        platform::setFixedNow(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        // F9 on a code picks 6101 whatever the cell holds.
        platform::registerWindow("frm會計科目輔助視窗", [this] {
            return new StandIn([this] {
                // Every entry is emptied before the lookup, so no earlier entry remains beside
                // what the lookup leaves.
                mod一般::PickResult.fill(QString());
                accounting::LookupAccount(db(), "6101");
            });
        });
        db().exec("INSERT INTO 摘要資料 (代號, 摘要說明) VALUES ('01', '付一月房租')");
        platform::registerWindow("frm摘要輔助視窗", [] {
            return new StandIn([] {
                mod一般::PickResult[0] = "01";
                mod一般::PickResult[1] = "付一月房租";
            });
        });
    }
    void TearDown() override
    {
        window.reset();
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    void open(Kind kind)
    {
        window = makeWindow(kind);
        window->show();
        // Waits until the window is active, so the keys and clicks below reach it.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    platform::SheetGrid* grid() { return window->sheet(); }
    // Reads row 1, the only line most tests fill.
    QString cell(int column) { return grid()->cellText(1, column); }
    void clickCell(int row, int column) { testing_support::clickCell(grid(), row, column); }
    // Typed into the cell the cursor stands on, then left with `leave`.
    void typeAndLeave(const QString& text, Qt::Key leave)
    {
        testing_support::typeText(grid(), text);
        // Tab is sent together with its "\t" text, as a real key press carries; F9 goes through
        // the same key path, and any other key is sent as Enter.
        if (leave == Qt::Key_Tab)
            testing_support::pressKey(grid(), Qt::Key_Tab, QStringLiteral("\t"));
        else if (leave == Qt::Key_F9)
            testing_support::pressKey(grid(), Qt::Key_F9);
        else
            testing_support::pressEnter(grid());
        // A second pass handles events posted while the first pass ran, before the checks look at
        // the grid.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k)
    {
        // Keys go to the focused widget, as a clerk's keys would; the window takes them when
        // nothing holds focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k);
        QCoreApplication::processEvents();
    }
    void click(const char* name)
    {
        auto* b = window->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    bool enabled(const char* name) { return window->findChild<QPushButton*>(name)->isEnabled(); }

    std::unique_ptr<accounting::VoucherWindow> window;
};

// ---------------------------------------------------------------- Enter in the lines

// A transfer line keyed with Enter alone: each Enter moves on as Tab does, an accepted code to
// its amount, and the description typed last stays what was typed.
TEST_F(VoucherKeysTest, enterMovesOnThroughATransferLineAsTabDoes)
{
    open(Kind::Transfer);
    window->clickButton("add");
    clickCell(1, 1);
    // 6101 and Enter: the name fills column 2 and the cursor skips it to land on the debit amount
    // in column 3.
    typeAndLeave("6101", Qt::Key_Return);
    EXPECT_EQ(cell(2), "薪資支出");
    EXPECT_EQ(grid()->activeColumn(), 3) << "on the debit amount";
    typeAndLeave("500", Qt::Key_Return);
    const int afterAmount = grid()->activeColumn();
    // Only that the cursor moved past the amount is required, not which column it reached.
    EXPECT_GT(afterAmount, 3) << "moved on from the amount";
    clickCell(1, 5);
    // The description in column 5 keeps the typed 房租 after Enter, and the cursor goes on to the
    // credit code in column 6.
    typeAndLeave("房租", Qt::Key_Return);
    EXPECT_EQ(cell(5), "房租");
    EXPECT_EQ(grid()->activeColumn(), 6) << "on the credit code";
    // No cell editor may stay open after the last Enter.
    EXPECT_EQ(testing_support::openEditor(grid()), nullptr);
}

// ---------------------------------------------------------------- a typed account code

struct LookupCase {
    const char* name;
    Kind kind;
    int codeColumn; // 1 debit (or the cash line), 6 credit
    Qt::Key leave; // F9: the picker, asked while the typed code is still in the cell's edit
    const char* typed;
    const char* shownCode;
    const char* shownName;
    const char* shownClass; // cash windows only
    // The first stored line in the form storedLines or storedCashVoucher prints it.
    const char* stored;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class TypedAccountTest : public VoucherKeysTest, public testing::WithParamInterface<LookupCase> { };

TEST_P(TypedAccountTest, showsAndStoresTheAccountsName)
{
    const LookupCase& c = GetParam();
    open(c.kind);
    window->clickButton("add");
    const bool transfer = c.kind == Kind::Transfer;
    // On every window the amount sits two columns right of the code, past the name: column 3 for a
    // debit or cash code, column 8 for a credit code.
    const int amountColumn = c.codeColumn + 2;

    clickCell(1, c.codeColumn);
    typeAndLeave(QString::fromUtf8(c.typed), c.leave);
    EXPECT_EQ(cell(c.codeColumn), QString::fromUtf8(c.shownCode));
    EXPECT_EQ(cell(c.codeColumn + 1), QString::fromUtf8(c.shownName));
    if (!transfer) {
        EXPECT_EQ(cell(5), QString::fromUtf8(c.shownClass));
    }
    EXPECT_EQ(grid()->activeColumn(), amountColumn) << "the cursor stands on the amount of the same side";
    EXPECT_EQ(testing_support::openEditor(grid()), nullptr) << "no edit left open behind the move";

    // F9 was only for picking the code, so the amount is left with Tab instead.
    const Qt::Key leave = c.leave == Qt::Key_F9 ? Qt::Key_Tab : c.leave;
    typeAndLeave("500", leave);
    EXPECT_EQ(cell(amountColumn), "500");
    EXPECT_EQ(cell(c.codeColumn + 1), QString::fromUtf8(c.shownName)) << "leaving the amount keeps the name";
    if (transfer) {
        // The other side by F9, which picks 6101.
        const int other = c.codeColumn == 1 ? 6 : 1;
        clickCell(1, other);
        key(Qt::Key_F9);
        typeAndLeave("500", leave);
    }
    // Earlier messages are dropped, so only what F8 raised is compared.
    messages.shown.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(messages.texts(), QStringList({ "資料儲存完畢!" }));
    // The date fixed in SetUp followed by the sequence 0001.
    const QString number = "11302100001";
    if (transfer) {
        EXPECT_EQ(testing_support::storedLines(db(), number), QStringList({ QString::fromUtf8(c.stored) }));
    } else {
        // A cash voucher stores its line and a total line: 合計=500 for the single 500 line.
        EXPECT_EQ(testing_support::storedCashVoucher(db(), cashKind(c.kind), number),
            QStringList({ QString::fromUtf8(c.stored), "合計=500" }));
    }
}

// Typed, shown and stored codes agree except in the F9 cases, where the typed 61 gives way to the
// picked 6101 and its class 營業費用.
INSTANTIATE_TEST_SUITE_P(Keys, TypedAccountTest,
    testing::Values(
        LookupCase { "transferDebitTab", Kind::Transfer, 1, Qt::Key_Tab, "1101", "1101", "現金", "",
            "1:1101,現金,500,,,6101,薪資支出,500,," },
        LookupCase { "transferDebitEnter", Kind::Transfer, 1, Qt::Key_Return, "1101", "1101", "現金", "",
            "1:1101,現金,500,,,6101,薪資支出,500,," },
        LookupCase { "transferCreditTab", Kind::Transfer, 6, Qt::Key_Tab, "1101", "1101", "現金", "",
            "1:6101,薪資支出,500,,,1101,現金,500,," },
        LookupCase { "transferCreditEnter", Kind::Transfer, 6, Qt::Key_Return, "1101", "1101", "現金", "",
            "1:6101,薪資支出,500,,,1101,現金,500,," },
        LookupCase { "transferCreditF9", Kind::Transfer, 6, Qt::Key_F9, "61", "6101", "薪資支出", "",
            "1:6101,薪資支出,500,,,6101,薪資支出,500,," },
        LookupCase { "expenseTab", Kind::Expense, 1, Qt::Key_Tab, "1103", "1103", "零用金", "流動資產",
            "1:1103,零用金,500,11,流動資產," },
        LookupCase { "expenseEnter", Kind::Expense, 1, Qt::Key_Return, "1103", "1103", "零用金", "流動資產",
            "1:1103,零用金,500,11,流動資產," },
        LookupCase { "expenseF9", Kind::Expense, 1, Qt::Key_F9, "61", "6101", "薪資支出", "營業費用",
            "1:6101,薪資支出,500,61,營業費用," },
        LookupCase { "receiptTab", Kind::Receipt, 1, Qt::Key_Tab, "1103", "1103", "零用金", "流動資產",
            "1:1103,零用金,500,11,流動資產," },
        LookupCase { "receiptEnter", Kind::Receipt, 1, Qt::Key_Return, "1103", "1103", "零用金", "流動資產",
            "1:1103,零用金,500,11,流動資產," }),
    CaseName());

// F9 on a description while a text is being typed in it: the phrase is what the cell keeps,
// and the cursor moves on only where the window moves on after a pick.
struct SummaryCase {
    const char* name;
    Kind kind;
    int textColumn;
    int rowAfter, columnAfter; // where the cursor stands after the pick
};
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummaryWhileTypingTest : public VoucherKeysTest, public testing::WithParamInterface<SummaryCase> { };

TEST_P(SummaryWhileTypingTest, thePickedPhraseReplacesTheTypedText)
{
    const SummaryCase& c = GetParam();
    open(c.kind);
    window->clickButton("add");
    clickCell(1, c.textColumn);
    // ab is typed without leaving the cell, so the picker is asked for while the cell's edit is
    // still open.
    testing_support::typeText(grid(), "ab");
    testing_support::pressKey(grid(), Qt::Key_F9);
    QCoreApplication::processEvents();
    // The picked phrase replaces ab instead of being appended to it.
    EXPECT_EQ(cell(c.textColumn), "付一月房租");
    EXPECT_EQ(grid()->activeRow(), c.rowAfter);
    EXPECT_EQ(grid()->activeColumn(), c.columnAfter);
    EXPECT_EQ(testing_support::openEditor(grid()), nullptr);
    // The pick must fill no other cell of row 1.
    for (int column = 1; column <= grid()->columnCount(); ++column)
        if (column != c.textColumn) {
            EXPECT_EQ(cell(column), "") << "column " << column;
        }
}

// A transfer debit description in column 5 moves on to the credit code in column 6. A credit
// description in column 10 goes on to the first column of row 2. The expense window leaves the
// cursor on column 6.
INSTANTIATE_TEST_SUITE_P(Windows, SummaryWhileTypingTest,
    testing::Values(SummaryCase { "transferDebit", Kind::Transfer, 5, 1, 6 },
        SummaryCase { "transferCredit", Kind::Transfer, 10, 2, 1 }, SummaryCase { "expense", Kind::Expense, 6, 1, 6 }),
    CaseName());

// ---------------------------------------------------------------- 取消 in the search

class SearchCancelTest : public VoucherKeysTest, public testing::WithParamInterface<Kind> { };

TEST_P(SearchCancelTest, cancelGivesOpenBackTheStateOfTheLastSearch)
{
    const Kind kind = GetParam();
    // A single voucher dated 1130205 exists, so searching 1130205 finds a row while 99 and 88 find
    // none.
    if (kind == Kind::Transfer)
        testing_support::addTransferVoucher(
            db(), "11302050001", "1130205", { { "1101", "現金", "5", "4101", "銷貨收入", "5" } });
    else
        testing_support::addCashVoucher(
            db(), cashKind(kind), "11302050001", "1130205", { { "6101", "薪資支出", "5", "61", "營業費用" } });
    open(kind);
    window->clickButton("search");
    // The search opens with 看此資料 usable before any criteria are given.
    EXPECT_TRUE(enabled("scmd看此資料"));
    auto* text = window->findChild<QLineEdit*>("txt查詢內容0");

    struct Step {
        const char* typed;
        bool found;
    };
    // The results go not found, found, not found, so 取消 is checked after a found search that
    // follows an empty one and after an empty search that follows a found one.
    for (const Step& s : { Step { "99", false }, Step { "1130205", true }, Step { "88", false } }) {
        click("scmd查詢條件");
        EXPECT_FALSE(enabled("scmd看此資料"));
        text->setFocus();
        // Selecting all first makes the typed text replace the previous criteria.
        text->selectAll();
        testing_support::typeText(text, QString::fromUtf8(s.typed));
        click("scmd確定");
        EXPECT_EQ(enabled("scmd看此資料"), s.found) << s.typed;
        // Criteria opened again and dropped: the list and its button stay as the search left them.
        click("scmd查詢條件");
        // The edit typed here is dropped by 取消, so the buttons must show the state the last 確定
        // left.
        testing_support::typeText(text, "1");
        click("scmd取消");
        EXPECT_EQ(enabled("scmd看此資料"), s.found) << s.typed;
        EXPECT_TRUE(enabled("scmd查詢條件"));
        EXPECT_TRUE(enabled("scmd回前畫面_查詢"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SearchCancelTest, testing::Values(Kind::Transfer, Kind::Expense, Kind::Receipt),
    [](const testing::TestParamInfo<Kind>& info) {
        // Gives each kind a readable name in the instantiated test names.
        return std::string(info.param == Kind::Transfer ? "transfer" : info.param == Kind::Expense ? "expense" : "receipt");
    });

} // namespace
