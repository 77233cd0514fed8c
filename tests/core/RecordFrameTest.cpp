// What every window on the record frame shares, tried in one window of each family: a master
// (customers), a document with lines (stock issues), a write-off (collections) and a voucher.
// The walk when another PC has deleted the record on screen, and 回前畫面 after search or
// print was entered by a function key or by the toolbar. And the ways out of every registered
// window: Esc, 離開 and the close box.

#include "accounting/VoucherTestData.h"
#include "accounting/frm傳票輸入作業.h"
#include "core/RecordWindowBase.h"
#include "masters/frm客戶管理系統.h"
#include "platform/grids/SheetGrid.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/frm收款銷帳作業.h"
#include "stock/frm物料出庫作業.h"
#include "support/ClerkWindows.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using platform::MsgIcon;

namespace {

// One window family: how to build it, how to seed its records, and the table and key column the
// other connection deletes from or drops.
struct FrameCase {
    const char* name;
    // Returns a new window that the fixture then owns.
    std::function<core::RecordWindowBase*()> make;
    // Stores the records of `keys` as the window's table holds them.
    std::function<void(platform::Db&, const QStringList& keys)> seed;
    QString table;
    QString keyColumn;
    QStringList keys; // in the window's order
    // Previous and next follow a failed step's error with the end message.
    bool endMessageAfterFailure;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// The keys of each family sort in the order the window walks them, so key(2) is the last record.
const FrameCase cases[] = {
    { "customers", [] { return new frm客戶管理系統(); },
        [](platform::Db& db, const QStringList& keys) {
            for (const QString& k : keys)
                testing_support::addCustomer(db, k, QStringLiteral("客") + k);
        },
        QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), { "C001", "C002", "C003" }, false },
    { "stockIssues", [] { return new frm物料出庫作業(); },
        [](platform::Db& db, const QStringList& keys) {
            for (const QString& k : keys)
                db.exec(QStringLiteral("INSERT INTO 物料出庫資料 (出庫單號, 出庫日期, 備註) VALUES (?, '1000413', '')"),
                    { k });
        },
        QStringLiteral("物料出庫資料"), QStringLiteral("出庫單號"), { "100040001", "100040002", "100040003" }, true },
    { "collections", [] { return new frm收款銷帳作業(); },
        [](platform::Db& db, const QStringList& keys) {
            // A collection header refers to a customer, so customer C01 is stored before the
            // headers.
            testing_support::addCustomer(db, QStringLiteral("C01"), QStringLiteral("大華"));
            for (const QString& k : keys)
                db.exec(receivables::collectionTable().insertSql(),
                    testing_support::collectionHeader(
                        { { "銷帳單號", k }, { "客戶代號", "C01" }, { "日期", "1000413" } }));
        },
        QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), { "1000413001", "1000413002", "1000413003" },
        false },
    { "transferVouchers", [] { return new frm傳票輸入作業(); },
        [](platform::Db& db, const QStringList& keys) {
            for (const QString& k : keys)
                testing_support::addTransferVoucher(db, k, QStringLiteral("1000413"));
        },
        QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), { "10004130001", "10004130002", "10004130003" }, true },
};

// Seeds before building the window, so the window's first load finds the records. TearDown
// releases the window before the database fixture goes away.
class RecordFrameTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        GetParam().seed(db(), GetParam().keys);
        window.reset(GetParam().make());
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    QString key(int i) const { return GetParam().keys.at(i); }
    // The key box text trimmed, compared against the seeded keys.
    QString shownKey() const { return window->keyBox()->text().trimmed(); }
    // Another PC, with its own connection to the same file.
    void otherPc(const QString& sql, const QVariantList& params = {})
    {
        platform::Db other(databasePath());
        other.exec(sql, params);
    }
    // Keys go to the focused widget, so the window's shortcuts see them as a user's keystroke
    // would; the window itself is the fallback.
    void press(Qt::Key k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k);
    }
    std::unique_ptr<core::RecordWindowBase> window;
};

// The window is in edit mode on key(1) when another connection deletes that record, then PageDown
// steps next. The failure is titled 移動資料錯誤 with a Critical icon, and some families add the
// last-record message. The shown key stays and its box stays read-only.
TEST_P(RecordFrameTest, nextFromARecordAnotherPcDeletedFailsAndSaysSoAndWhereTheWalkStoppedWhereTheWindowSays)
{
    window->clickButton("edit");
    window->clickButton("first");
    window->clickButton("next");
    ASSERT_EQ(shownKey(), key(1));
    otherPc(QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(GetParam().table, GetParam().keyColumn), { key(1) });
    messages.shown.clear();

    press(Qt::Key_PageDown);
    ASSERT_EQ(messages.shown.size(), GetParam().endMessageAfterFailure ? 2u : 1u)
        << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(messages.shown[0].title, "移動資料錯誤");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(messages.shown[0].text.isEmpty()) << "the failure's own words";
    if (GetParam().endMessageAfterFailure) {
        EXPECT_EQ(messages.shown[1].text, "目前的資料錄位置在最後一筆!");
        EXPECT_EQ(messages.shown[1].title, "訊息");
        EXPECT_EQ(messages.shown[1].icon, MsgIcon::Information);
    }
    EXPECT_EQ(shownKey(), key(1)) << "the record on screen stays";
    EXPECT_TRUE(window->keyBox()->isReadOnly());

    // Previous from the vanished record lands on the last one, without a word.
    messages.shown.clear();
    window->clickButton("previous");
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();
    // With the keys sorted, key(2) is the last record.
    EXPECT_EQ(shownKey(), key(2));
}

// Dropping the table makes both previous and next fail. The message is the fixed missing-table
// text followed by the database's "no such table:" and the table's name, and the window stays on
// key(1).
TEST_P(RecordFrameTest, aStepThatCannotReadTheTableSaysSoAndWhereTheWalkStoppedWhereTheWindowSays)
{
    window->clickButton("first");
    window->clickButton("next");
    ASSERT_EQ(shownKey(), key(1));
    otherPc(QStringLiteral("DROP TABLE [%1]").arg(GetParam().table));

    struct Step {
        const char* button;
        const char* endMessage;
    };
    for (const Step& step :
        { Step { "previous", "目前的資料錄位置在第一筆!" }, Step { "next", "目前的資料錄位置在最後一筆!" } }) {
        SCOPED_TRACE(step.button);
        messages.shown.clear();
        window->clickButton(step.button);
        ASSERT_EQ(messages.shown.size(), GetParam().endMessageAfterFailure ? 2u : 1u)
            << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.shown[0].title, "移動資料錯誤");
        EXPECT_EQ(messages.shown[0].text,
            QStringLiteral("資料庫缺少資料表或欄位, 可能是其他版本的資料庫!\nno such table: ") + GetParam().table);
        if (GetParam().endMessageAfterFailure) {
            EXPECT_EQ(messages.shown[1].text, QString::fromUtf8(step.endMessage));
        }
        EXPECT_EQ(shownKey(), key(1));
    }
}

// Covers 2 starts × 2 panels × key or toolbar × once or twice, which is 16 rounds run one after
// another on the same window. Entering a panel twice must still go back to the mode it was first
// entered from.
TEST_P(RecordFrameTest, backReturnsToTheModeSearchOrPrintWasEnteredFromByKeyOrToolbarOnceOrTwice)
{
    struct Panel {
        const char* mode;
        Qt::Key key;
        const char* button;
        const char* back;
    };
    const Panel panels[] = { { "查詢", Qt::Key_F2, "search", "scmd回前畫面_查詢" },
        { "列印", Qt::Key_F4, "print", "ssc回前畫面_列印" } };
    struct Start {
        const char* button;
        const char* mode;
    };
    const Start starts[] = { { "add", "新增" }, { "edit", "修改" } };
    for (const Start& start : starts)
        for (const Panel& panel : panels)
            for (bool byKey : { true, false })
                for (int times : { 1, 2 }) {
                    SCOPED_TRACE(std::string(start.button) + " then " + panel.button
                        + (byKey ? " by key" : " by toolbar") + (times == 2 ? " twice" : ""));
                    window->clickButton(start.button);
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr);
                    for (int i = 0; i < times; ++i)
                        if (byKey)
                            press(panel.key);
                        else
                            window->clickButton(panel.button);
                    // CurrentMode holds the mode's own caption, compared against the UTF-8 text.
                    ASSERT_EQ(window->CurrentMode, QString::fromUtf8(panel.mode));
                    window->findChild<QPushButton*>(QString::fromUtf8(panel.back))->click();
                    EXPECT_EQ(window->CurrentMode, QString::fromUtf8(start.mode));
                    EXPECT_TRUE(window->recordPanel()->isVisible());
                    // The widget focused right after add or edit regains the focus.
                    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus goes back where it was";
                    EXPECT_TRUE(window->button("save")->isEnabled());
                    // Next is enabled only when the start was edit (修改), not add.
                    EXPECT_EQ(window->button("next")->isEnabled(), start.mode == std::string("修改"));
                }
}

// A box or field asked for by name is the widget carrying that name now, though the window
// asked for it before: a box renamed, replaced or deleted is not returned any more.
TEST_P(RecordFrameTest, aFieldAskedForByNameIsTheWidgetCarryingItNow)
{
    const QString column = QStringLiteral("測試欄");
    auto* first = new QLineEdit(window->recordPanel());
    first->setObjectName(QStringLiteral("txt") + column);
    // box and field both find the line edit by its txt-prefixed object name.
    EXPECT_EQ(window->box(column), first);
    EXPECT_EQ(window->field(column), first);
    first->setObjectName(QStringLiteral("txt舊欄"));
    auto* second = new QLineEdit(window->recordPanel());
    second->setObjectName(QStringLiteral("txt") + column);
    EXPECT_EQ(window->box(column), second);
    EXPECT_EQ(window->field(column), second);
    // Deleting the widget makes the lookup null, so no pointer is held from an earlier lookup.
    delete second;
    EXPECT_EQ(window->box(column), nullptr);
    EXPECT_EQ(window->field(column), nullptr);
    // The renamed widget is found under its new column name.
    EXPECT_EQ(window->box(QStringLiteral("舊欄")), first);
    // The walk still shows records in the boxes it finds.
    window->FirstRecord();
    EXPECT_EQ(shownKey(), key(0));
    window->NextRecord();
    EXPECT_EQ(shownKey(), key(1));
}

// CaseName names each instance after its FrameCase.
INSTANTIATE_TEST_SUITE_P(Families, RecordFrameTest, ::testing::ValuesIn(cases), CaseName());

// Every registered window's ways out, each as its own rules give them: what Esc does, what the
// toolbar's 離開 does where the window has one, and what the close box does. A window that asks
// and hears No, or whose Esc is bound to nothing, keeps what was typed, its sheet's lines too.
enum class Esc { Asks, Closes, Nothing };
// None means the toolbar has no 離開. Asks shows the same question as Esc.
enum class Exit { None, Closes, Asks };

struct WayOut {
    const char* unit;
    Esc esc;
    Exit exit;
    // A UTF-8 question compared exactly with the shown text; null where nothing is asked.
    const char* question = nullptr; // what Esc, and 離開 where it asks, ask
    const char* closeBox = nullptr; // what the close box asks; none: it closes at once
    // Types lines into the window's sheet too, after the box the focus is in.
    void (*typeLines)(QWidget* window) = nullptr;
};

// A customer's row typed into the bulk-mail sheet by its code.
void typeBulkMailRow(QWidget* window)
{
    auto* sheet = window->findChild<platform::SheetGrid*>(QStringLiteral("fml明細"));
    ASSERT_NE(sheet, nullptr);
    sheet->setFocus();
    sheet->setActiveCell(1, 1);
    testing_support::typeText(sheet, QStringLiteral("C001"));
    testing_support::pressEnter(sheet);
    ASSERT_EQ(sheet->cellText(1, 2), QStringLiteral("大華"));
}

// Must list exactly the registered windows; the test checks both directions before walking any
// row.
const WayOut waysOut[] = {
    // Asking before they close.
    { "frm訂單作業系統", Esc::Asks, Exit::Asks, "確定離開訂單作業系統嗎？", "確定離開訂單作業系統？" },
    { "frm燙版儲位資料", Esc::Asks, Exit::Closes, "確定離開燙版儲位資料？", "確定離開燙版儲位資料？" },
    { "frm報價作業系統", Esc::Asks, Exit::Asks, "確定離開報價作業系統嗎？", "確定離開報價作業系統嗎？" },
    { "frm備註預設值", Esc::Asks, Exit::Closes, "確定離開備註預設值嗎？", "確定離開備註預設值嗎？" },
    { "frm發票月份資料", Esc::Asks, Exit::Closes, "確定離開發票月份資料嗎？", "確定離開發票月份資料嗎？" },
    { "frm品名基本資料", Esc::Asks, Exit::Closes, "確定離開品名基本資料嗎？", "確定離開品名基本資料嗎？" },
    { "frm科目分類資料", Esc::Asks, Exit::Closes, "確定離開科目分類資料嗎？", "確定離開科目分類資料嗎？" },
    { "frm會計科目資料", Esc::Asks, Exit::Closes, "確定離開會計科目資料嗎？", "確定離開會計科目資料嗎？" },
    { "frm摘要基本資料", Esc::Asks, Exit::Closes, "確定離開摘要基本資料嗎？", "確定離開摘要基本資料嗎？" },
    { "frm傳票輸入作業", Esc::Asks, Exit::Asks, "確定離開傳票輸入作業嗎？", "確定離開傳票輸入作業嗎？" },
    { "frm現金支出傳票", Esc::Asks, Exit::Closes, "確定離開現金支出傳票嗎？", "確定離開現金支出傳票嗎？" },
    { "frm現金收入傳票", Esc::Asks, Exit::Closes, "確定離開現金收入傳票嗎？", "確定離開現金收入傳票嗎？" },
    { "frm人事管理系統", Esc::Asks, Exit::Closes, "確定離開人事管理系統嗎？", "確定離開人事管理系統嗎？" },
    { "frm薪資發放系統", Esc::Asks, Exit::Asks, "確定離開薪資發放系統嗎？", "確定離開薪資發放系統嗎？" },
    { "frm加項自訂項目", Esc::Asks, Exit::Closes, "確定離開加項自訂項目嗎？", "確定離開加項自訂項目嗎？" },
    { "frm減項自訂項目", Esc::Asks, Exit::Closes, "確定離開減項自訂項目嗎？", "確定離開減項自訂項目嗎？" },
    { "frm加班作業系統", Esc::Asks, Exit::Closes, "確定離開加班作業系統嗎？", "確定離開加班作業系統嗎？" },
    { "frm請假作業系統", Esc::Asks, Exit::Closes, "確定離開請假作業系統嗎？", "確定離開請假作業系統嗎？" },
    { "frm遲到扣款作業", Esc::Asks, Exit::Closes, "確定離開遲到扣款作業嗎？", "確定離開遲到扣款作業嗎？" },

    // Record windows that close at once, whichever way.
    { "frm公司基本資料", Esc::Closes, Exit::Closes },
    { "frm客戶管理系統", Esc::Closes, Exit::Closes },
    { "frm廠商管理系統", Esc::Closes, Exit::Closes },
    { "frm片語基本資料", Esc::Closes, Exit::Closes },
    { "frm銀行基本資料", Esc::Closes, Exit::Closes },
    { "frm員工管理系統", Esc::Closes, Exit::Closes },
    { "frm送貨作業系統", Esc::Closes, Exit::Closes },
    { "frm收款銷帳作業", Esc::Closes, Exit::Closes },
    { "frm發票列印作業", Esc::Closes, Exit::Closes },
    { "frm物料管理系統", Esc::Closes, Exit::Closes },
    { "frm物料入庫作業", Esc::Closes, Exit::Closes },
    { "frm物料出庫作業", Esc::Closes, Exit::Closes },
    { "frm採購作業系統", Esc::Closes, Exit::Closes },
    { "frm付款銷帳作業", Esc::Closes, Exit::Closes },
    { "frm廠商發票登錄", Esc::Closes, Exit::Closes },
    { "frm客戶發票登錄", Esc::Closes, Exit::Closes },
    { "frm備忘錄及公告", Esc::Closes, Exit::Closes },

    // Lists and printouts: Esc, 離開 and the close box close them.
    { "frm訂單一覽明細", Esc::Closes, Exit::Closes },
    { "frm送貨狀況表", Esc::Closes, Exit::Closes },
    { "frm每日送貨明細", Esc::Closes, Exit::Closes },
    { "frm客戶庫存表", Esc::Closes, Exit::Closes },
    { "frm每月請款總表", Esc::Closes, Exit::Closes },
    { "frm請款明細表", Esc::Closes, Exit::Closes },
    { "frm應收票據明細", Esc::Closes, Exit::Closes },
    { "frm應收帳齡分析", Esc::Closes, Exit::Closes },
    { "frm統一發票明細", Esc::Closes, Exit::Closes },
    { "frm依客戶排發票明細", Esc::Closes, Exit::Closes },
    { "frm依單號排發票明細", Esc::Closes, Exit::Closes },
    { "frm報價一覽明細", Esc::Closes, Exit::Closes },
    { "frm採購明細表", Esc::Closes, Exit::Closes },
    { "frm每月付款總表", Esc::Closes, Exit::Closes },
    { "frm廠商應付明細", Esc::Closes, Exit::Closes },
    { "frm應付帳齡分析", Esc::Closes, Exit::Closes },
    { "frm應付票據明細", Esc::Closes, Exit::Closes },
    { "frm普通日記帳", Esc::Closes, Exit::Closes },
    { "frm現金帳", Esc::Closes, Exit::Closes },
    { "frm明細分類帳", Esc::Closes, Exit::Closes },
    { "frm總分類帳", Esc::Closes, Exit::Closes },
    { "frm試算表", Esc::Closes, Exit::Closes },
    { "frm損益表", Esc::Closes, Exit::Closes },
    { "frm資產負債表", Esc::Closes, Exit::Closes },
    { "frm壽星明細表", Esc::Closes, Exit::Closes },
    { "frm特休明細表", Esc::Closes, Exit::Closes },
    { "frm薪資狀況表", Esc::Closes, Exit::Closes },
    { "frm薪資轉帳明細", Esc::Closes, Exit::Closes },
    { "frm勞健保稅金明細表", Esc::Closes, Exit::Closes },

    // Pickers: Esc closes without a choice.
    { "frm客戶輔助視窗", Esc::Closes, Exit::None },
    { "frm廠商輔助視窗", Esc::Closes, Exit::None },
    { "frm片語輔助視窗", Esc::Closes, Exit::None },
    { "frm員工輔助視窗", Esc::Closes, Exit::None },
    { "frm銀行輔助視窗", Esc::Closes, Exit::None },
    { "frm銀行輔助視窗_客戶", Esc::Closes, Exit::None },
    { "frm品名輔助視窗", Esc::Closes, Exit::None },
    { "frm訂單輔助視窗", Esc::Closes, Exit::None },
    { "frm客戶輔助視窗_送貨", Esc::Closes, Exit::None },
    { "frm訂單輔助視窗_送貨", Esc::Closes, Exit::None },
    { "frm客戶輔助視窗_帳款", Esc::Closes, Exit::None },
    { "frm發票月份輔助視窗", Esc::Closes, Exit::None },
    { "frm物料輔助視窗", Esc::Closes, Exit::None },
    { "frm廠商輔助視窗_帳款", Esc::Closes, Exit::None },
    { "frm分類輔助視窗", Esc::Closes, Exit::None },
    { "frm會計科目輔助視窗", Esc::Closes, Exit::None },
    { "frm摘要輔助視窗", Esc::Closes, Exit::None },
    { "frm人事輔助視窗", Esc::Closes, Exit::None },
    { "frm員工輔助視窗_人事", Esc::Closes, Exit::None },
    { "frm關於系統", Esc::Closes, Exit::None },

    // Esc is bound to nothing: the buttons and the close box are the ways out.
    { "frm系統維護作業", Esc::Nothing, Exit::Closes },
    { "frm大宗郵件明細", Esc::Nothing, Exit::None, nullptr, nullptr, typeBulkMailRow },
    { "frm人事勞健保", Esc::Nothing, Exit::None },
    { "frm人事家庭", Esc::Nothing, Exit::None },
    { "frm人事經歷", Esc::Nothing, Exit::None },
    { "frm人事學歷", Esc::Nothing, Exit::None },
    { "frm人事特休", Esc::Nothing, Exit::None },
    { "frm人事調薪", Esc::Nothing, Exit::None },
    { "frm客戶銀行資料", Esc::Nothing, Exit::None },
    { "frm複製資料", Esc::Nothing, Exit::None },
    { "frm速查", Esc::Nothing, Exit::None },
    { "frm速查_送貨", Esc::Nothing, Exit::None },
    { "frm訂單批價", Esc::Nothing, Exit::None },
    { "frm多張發票號碼", Esc::Nothing, Exit::None },
    { "frm發票列印作業_邊界設定", Esc::Nothing, Exit::None },
    { "frm整批審單作業", Esc::Nothing, Exit::None },
    { "frm系統設定", Esc::Nothing, Exit::None },
    { "frm資料匯出", Esc::Nothing, Exit::None },
    { "frm資料庫資料清除", Esc::Nothing, Exit::None },
    { "frm資料匯入", Esc::Nothing, Exit::None },
    { "frm通關密碼1", Esc::Nothing, Exit::None },
    { "frm客戶基本資料_轉檔", Esc::Nothing, Exit::None },
    { "frm廠商基本資料_轉檔", Esc::Nothing, Exit::None },
    { "frm資料轉檔", Esc::Nothing, Exit::None },
};

// SetUp seeds customer C001, 大華, for typeBulkMailRow's lookup. Like the reentry fixture, window is
// a QPointer, so the deletes in TearDown and openAndType do nothing once it has gone.
class WayOutTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testing_support::addCustomer(db(), QStringLiteral("C001"), QStringLiteral("大華"));
        platform::registerAllWindows();
    }
    void TearDown() override
    {
        delete window.data();
        DatabaseTest::TearDown();
    }
    // One way out answered `answer`: the questions it asked.
    QStringList leave(const std::function<void()>& way, platform::MsgAnswer answer)
    {
        messages.shown.clear();
        messages.answers = { answer };
        way();
        return messages.texts();
    }
    // Opens the window afresh and types something not saved where the window put the focus
    // (and into its sheet, where the row says); what its boxes and sheets hold afterwards.
    QStringList openAndType(const WayOut& w)
    {
        delete window.data();
        window = testing_support::openRegistered(QString::fromUtf8(w.unit));
        if (!window)
            return {};
        QWidget* focus = QApplication::focusWidget();
        // A "1" is typed only into a focused line edit or plain text edit that is not read-only;
        // other focus targets get nothing.
        if (auto* box = qobject_cast<QLineEdit*>(focus); box && !box->isReadOnly())
            QTest::keyClicks(box, "1");
        else if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly())
            QTest::keyClicks(text, "1");
        if (w.typeLines)
            w.typeLines(window);
        return kept();
    }
    // Box texts then sheet texts, so comparing against what was typed shows whether anything was
    // cleared.
    QStringList kept() const { return testing_support::boxTexts(window) + testing_support::sheetTexts(window); }
    // False once the window is deleted, since the QPointer then reads null, or once it is hidden.
    bool open() const { return window && window->isVisible(); }
    void pressEsc() { testing_support::pressKey(window, Qt::Key_Escape); }
    // The ways out of one window, each on a fresh opening with its work typed again.
    void walk(const WayOut& w)
    {
        using platform::MsgAnswer;
        const QString question = QString::fromUtf8(w.question);
        const QString closeBox = QString::fromUtf8(w.closeBox);

        // Esc, answered No where it asks.
        const QStringList typed = openAndType(w);
        ASSERT_TRUE(open()) << "opens and stays open";
        const QStringList escAsked = leave([&] { pressEsc(); }, MsgAnswer::No);
        if (w.esc == Esc::Closes) {
            EXPECT_EQ(escAsked, QStringList {}) << "Esc";
            EXPECT_FALSE(open()) << "Esc closes at once";
            // A window that closed is reopened. The fresh opening with the same typing must give
            // the same contents, which the later steps compare against.
            ASSERT_EQ(openAndType(w), typed);
        } else {
            EXPECT_EQ(escAsked, w.esc == Esc::Asks ? QStringList { question } : QStringList {}) << "Esc";
            ASSERT_TRUE(open()) << (w.esc == Esc::Asks ? "Esc, No" : "Esc does nothing");
            EXPECT_EQ(kept(), typed) << "Esc";
        }

        // The close box, answered No where it asks.
        if (w.closeBox) {
            EXPECT_EQ(leave([&] { EXPECT_FALSE(testing_support::pressCloseBox(window)); }, MsgAnswer::No),
                QStringList { closeBox })
                << "close box";
            ASSERT_TRUE(open()) << "close box, No";
            EXPECT_EQ(kept(), typed) << "close box, No";
        } else {
            EXPECT_EQ(
                leave([&] { EXPECT_TRUE(testing_support::pressCloseBox(window)); }, MsgAnswer::No), QStringList {})
                << "the close box closes at once";
            EXPECT_FALSE(open()) << "close box";
        }

        // Esc's Yes closes, and asks once only.
        if (w.esc == Esc::Asks) {
            if (!open()) {
                ASSERT_EQ(openAndType(w), typed);
            }
            // One Yes must close the window after a single question.
            EXPECT_EQ(leave([&] { pressEsc(); }, MsgAnswer::Yes), QStringList { question }) << "Esc, Yes";
            EXPECT_FALSE(open()) << "Esc, Yes";
        }

        // 離開, on a fresh window with its work typed again.
        ASSERT_EQ(openAndType(w), typed);
        switch (w.exit) {
        case Exit::None:
            // clickToolbar returns false when the toolbar has no button of that name.
            EXPECT_FALSE(testing_support::clickToolbar(window, "exit")) << "no 離開 on a toolbar";
            break;
        case Exit::Closes:
            EXPECT_EQ(leave([&] { EXPECT_TRUE(testing_support::clickToolbar(window, "exit")); }, MsgAnswer::No),
                QStringList {})
                << "離開 closes at once";
            EXPECT_FALSE(open()) << "離開";
            break;
        case Exit::Asks:
            EXPECT_EQ(leave([&] { EXPECT_TRUE(testing_support::clickToolbar(window, "exit")); }, MsgAnswer::No),
                QStringList { question })
                << "離開";
            ASSERT_TRUE(open()) << "離開, No";
            EXPECT_EQ(kept(), typed) << "離開, No";
            // After No, the same question comes again and Yes closes the window.
            EXPECT_EQ(leave([&] { testing_support::clickToolbar(window, "exit"); }, MsgAnswer::Yes),
                QStringList { question });
            EXPECT_FALSE(open()) << "離開, Yes";
            break;
        }
    }
    QPointer<QWidget> window;
    testing_support::ModalCloser modals;
};

// Rows and registrations must match both ways. Only registered rows are walked, so a stray row is
// reported but never opened.
TEST_F(WayOutTest, everyWindowLeavesByEscItsExitAndTheCloseBoxAsItsOwnRulesSayAndKeepsWhatWasTypedWhenItStays)
{
    const QStringList registered = platform::registeredWindows();
    QStringList rows;
    for (const WayOut& w : waysOut)
        rows << QString::fromUtf8(w.unit);
    for (const QString& unit : registered)
        EXPECT_TRUE(rows.contains(unit)) << unit.toStdString()
                                         << " has no row: say how its Esc, 離開 and close box leave";
    for (const QString& unit : rows)
        EXPECT_TRUE(registered.contains(unit)) << unit.toStdString() << " is not a registered window";

    for (const WayOut& w : waysOut)
        if (registered.contains(QString::fromUtf8(w.unit))) {
            SCOPED_TRACE(w.unit);
            walk(w);
            // Each row's last window is deleted before the next row opens its own.
            delete window.data();
        }
}

} // namespace
