// What every window on the record frame shares, tried in one window of each family: a master
// (customers), a document with lines (stock issues), a write-off (collections) and a voucher.
// The walk when another PC has deleted the record on screen, and 回前畫面 after search or
// print was entered by a function key or by the toolbar.

#include "accounting/VoucherTestData.h"
#include "accounting/frm傳票輸入作業.h"
#include "core/RecordWindowBase.h"
#include "masters/frm客戶管理系統.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/frm收款銷帳作業.h"
#include "stock/frm物料出庫作業.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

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

struct FrameCase {
    const char* name;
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
    QString shownKey() const { return window->keyBox()->text().trimmed(); }
    // Another PC, with its own connection to the same file.
    void otherPc(const QString& sql, const QVariantList& params = {})
    {
        platform::Db other(databasePath());
        other.exec(sql, params);
    }
    void press(Qt::Key k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k);
    }
    std::unique_ptr<core::RecordWindowBase> window;
};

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
    EXPECT_EQ(shownKey(), key(2));
}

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
                    ASSERT_EQ(window->CurrentMode, QString::fromUtf8(panel.mode));
                    window->findChild<QPushButton*>(QString::fromUtf8(panel.back))->click();
                    EXPECT_EQ(window->CurrentMode, QString::fromUtf8(start.mode));
                    EXPECT_TRUE(window->recordPanel()->isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus goes back where it was";
                    EXPECT_TRUE(window->button("save")->isEnabled());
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
    EXPECT_EQ(window->box(column), first);
    EXPECT_EQ(window->field(column), first);
    first->setObjectName(QStringLiteral("txt舊欄"));
    auto* second = new QLineEdit(window->recordPanel());
    second->setObjectName(QStringLiteral("txt") + column);
    EXPECT_EQ(window->box(column), second);
    EXPECT_EQ(window->field(column), second);
    delete second;
    EXPECT_EQ(window->box(column), nullptr);
    EXPECT_EQ(window->field(column), nullptr);
    EXPECT_EQ(window->box(QStringLiteral("舊欄")), first);
    // The walk still shows records in the boxes it finds.
    window->FirstRecord();
    EXPECT_EQ(shownKey(), key(0));
    window->NextRecord();
    EXPECT_EQ(shownKey(), key(1));
}

INSTANTIATE_TEST_SUITE_P(Families, RecordFrameTest, ::testing::ValuesIn(cases), CaseName());

// The windows that ask before they close: the question of Esc, the close box's, and whether
// 離開 asks too (most close at once on 離開, as a close by the window's own code).
struct ExitCase {
    const char* unit;
    const char* leaving;
    const char* closeBox;
    bool exitButtonAsks;
};

const ExitCase exitCases[] = {
    { "frm訂單作業系統", "確定離開訂單作業系統嗎？", "確定離開訂單作業系統？", true },
    { "frm燙版儲位資料", "確定離開燙版儲位資料？", "確定離開燙版儲位資料？", false },
    { "frm報價作業系統", "確定離開報價作業系統嗎？", "確定離開報價作業系統嗎？", true },
    { "frm備註預設值", "確定離開備註預設值嗎？", "確定離開備註預設值嗎？", false },
    { "frm發票月份資料", "確定離開發票月份資料嗎？", "確定離開發票月份資料嗎？", false },
    { "frm品名基本資料", "確定離開品名基本資料嗎？", "確定離開品名基本資料嗎？", false },
    { "frm科目分類資料", "確定離開科目分類資料嗎？", "確定離開科目分類資料嗎？", false },
    { "frm會計科目資料", "確定離開會計科目資料嗎？", "確定離開會計科目資料嗎？", false },
    { "frm摘要基本資料", "確定離開摘要基本資料嗎？", "確定離開摘要基本資料嗎？", false },
    { "frm傳票輸入作業", "確定離開傳票輸入作業嗎？", "確定離開傳票輸入作業嗎？", true },
    { "frm現金支出傳票", "確定離開現金支出傳票嗎？", "確定離開現金支出傳票嗎？", false },
    { "frm現金收入傳票", "確定離開現金收入傳票嗎？", "確定離開現金收入傳票嗎？", false },
    { "frm人事管理系統", "確定離開人事管理系統嗎？", "確定離開人事管理系統嗎？", false },
    { "frm薪資發放系統", "確定離開薪資發放系統嗎？", "確定離開薪資發放系統嗎？", true },
    { "frm加項自訂項目", "確定離開加項自訂項目嗎？", "確定離開加項自訂項目嗎？", false },
    { "frm減項自訂項目", "確定離開減項自訂項目嗎？", "確定離開減項自訂項目嗎？", false },
    { "frm加班作業系統", "確定離開加班作業系統嗎？", "確定離開加班作業系統嗎？", false },
    { "frm請假作業系統", "確定離開請假作業系統嗎？", "確定離開請假作業系統嗎？", false },
    { "frm遲到扣款作業", "確定離開遲到扣款作業嗎？", "確定離開遲到扣款作業嗎？", false },
};

class WayOutTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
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
    // Opens `unit` afresh and types something not saved where the window put the focus; the
    // boxes' texts afterwards.
    QStringList openAndType(const QString& unit)
    {
        delete window.data();
        window = testing_support::openRegistered(unit);
        if (!window)
            return {};
        QWidget* focus = QApplication::focusWidget();
        if (auto* box = qobject_cast<QLineEdit*>(focus); box && !box->isReadOnly())
            QTest::keyClicks(box, "1");
        else if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly())
            QTest::keyClicks(text, "1");
        return testing_support::boxTexts(window);
    }
    QPointer<QWidget> window;
    testing_support::ModalCloser modals;
};

TEST_F(WayOutTest, eachWindowAsksOnEscTheCloseBoxAndLeavingAsItsOwnRulesSayAndNoKeepsItsWork)
{
    using platform::MsgAnswer;
    using testing_support::boxTexts;
    QStringList expected;
    for (const ExitCase& c : exitCases)
        expected << QString::fromUtf8(c.unit);
    QStringList asking;
    for (const QString& unit : platform::registeredWindows()) {
        const QStringList typed = openAndType(unit);
        if (!window)
            continue;
        SCOPED_TRACE(unit.toStdString());

        const QStringList escAsked = leave([&] { testing_support::pressKey(window, Qt::Key_Escape); }, MsgAnswer::No);
        const bool asks = std::any_of(escAsked.begin(), escAsked.end(),
            [](const QString& t) { return t.startsWith(QStringLiteral("確定離開")); });
        const auto c = std::find_if(std::begin(exitCases), std::end(exitCases),
            [&](const ExitCase& e) { return unit == QString::fromUtf8(e.unit); });
        if (!asks || c == std::end(exitCases)) {
            if (asks)
                ADD_FAILURE() << unit.toStdString() << " asks " << escAsked.join(" / ").toStdString();
            delete window.data();
            continue;
        }
        asking << unit;
        const QString leaving = QString::fromUtf8(c->leaving);
        const QString closeBox = QString::fromUtf8(c->closeBox);
        EXPECT_EQ(escAsked, QStringList { leaving }) << "Esc";
        ASSERT_TRUE(window && window->isVisible()) << "Esc, No";
        EXPECT_EQ(boxTexts(window), typed) << "Esc, No";

        EXPECT_EQ(leave([&] { EXPECT_FALSE(testing_support::pressCloseBox(window)); }, MsgAnswer::No),
            QStringList { closeBox })
            << "close box";
        ASSERT_TRUE(window && window->isVisible()) << "close box, No";
        EXPECT_EQ(boxTexts(window), typed) << "close box, No";

        // Esc's Yes closes, and asks once only.
        EXPECT_EQ(leave([&] { testing_support::pressKey(window, Qt::Key_Escape); }, MsgAnswer::Yes),
            QStringList { leaving });
        EXPECT_TRUE(!window || !window->isVisible()) << "Esc, Yes";

        // 離開, on a fresh window with its work typed again.
        ASSERT_EQ(openAndType(unit), typed);
        if (c->exitButtonAsks) {
            EXPECT_EQ(leave([&] { EXPECT_TRUE(testing_support::clickToolbar(window, "exit")); }, MsgAnswer::No),
                QStringList { leaving })
                << "離開";
            ASSERT_TRUE(window && window->isVisible()) << "離開, No";
            EXPECT_EQ(boxTexts(window), typed) << "離開, No";
            EXPECT_EQ(leave([&] { testing_support::clickToolbar(window, "exit"); }, MsgAnswer::Yes),
                QStringList { leaving });
        } else {
            EXPECT_EQ(leave([&] { EXPECT_TRUE(testing_support::clickToolbar(window, "exit")); }, MsgAnswer::No),
                QStringList {})
                << "離開 closes at once";
        }
        EXPECT_TRUE(!window || !window->isVisible()) << "離開";
        delete window.data();
    }
    asking.sort();
    expected.sort();
    EXPECT_EQ(asking, expected) << "every window that asks before closing, and no other";
}

} // namespace
