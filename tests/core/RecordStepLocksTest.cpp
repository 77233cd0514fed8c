// Every registered record window, with a record on screen: PgUp at the first record and PgDn
// at the last stay on it, and every field keeps the lock the record's display gave it. A step
// that unlocked the fields and showed nothing left boxes the record keeps locked typable (an
// order's shipped quantity, a printed invoice, a payment's vendor), and the save then stored
// what the screen should never have taken.

#include "accounting/VoucherTestData.h"
#include "core/RecordWindowBase.h"
#include "invoices/InvoiceTestData.h"
#include "payables/PayablesTestData.h"
#include "platform/db/Schema.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Windows.h"
#include "purchasing/PurchaseTestData.h"
#include "quotations/QuotationTestData.h"
#include "receivables/ReceivablesTestData.h"
#include "sales/DeliveryTestData.h"
#include "sales/OrderTestData.h"
#include "support/ClerkWindows.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using Seed = std::function<void(platform::Db&, const core::MasterPolicy&)>;

// Two rows of the window's own table: the key and blank values, which every window shows, and
// any `fields` given.
void blankRows(platform::Db& db, const core::MasterPolicy& data, const QStringList& keys,
    const std::map<QString, QString>& fields = {})
{
    for (const QString& key : keys) {
        QVariantList values;
        for (const platform::Column& c : data.table->columns()) {
            if (c.name == data.keyColumn)
                values << key;
            else if (fields.count(c.name))
                values << fields.at(c.name);
            else if (c.type == platform::ColumnType::Text || c.type == platform::ColumnType::Memo
                || c.type == platform::ColumnType::DateTime)
                values << QString();
            else
                values << 0;
        }
        db.exec(data.table->insertSql(), values);
    }
}

Seed blank(QStringList keys)
{
    return [keys](platform::Db& db, const core::MasterPolicy& data) { blankRows(db, data, keys); };
}

// Records in the states whose display locks more than the key box.
const std::map<QString, Seed>& particularSeeds()
{
    static const std::map<QString, Seed> seeds = {
        { QStringLiteral("frm訂單作業系統"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addCustomer(db, QStringLiteral("A01"), QStringLiteral("大華"));
                // Shipped in part: the customer, 送清 and 已出數量 stay locked.
                testing_support::addOrder(db, QStringLiteral("100040001"), QStringLiteral("1000401"),
                    QStringLiteral("A01"), { { QStringLiteral("數量"), 10 }, { QStringLiteral("已出數量"), 4 } });
                testing_support::addOrder(db, QStringLiteral("100040002"), QStringLiteral("1000402"),
                    QStringLiteral("A01"), { { QStringLiteral("數量"), 10 }, { QStringLiteral("已出數量"), 4 } });
            } },
        { QStringLiteral("frm發票列印作業"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addInvoiceCustomer(db, QStringLiteral("C01"), QStringLiteral("大華"));
                // Printed: every box but 作廢 stays locked.
                testing_support::addInvoice(db, { .number = "AB00000001", .printed = "Y" });
                testing_support::addInvoice(db, { .number = "AB00000002", .printed = "Y" });
            } },
        { QStringLiteral("frm付款銷帳作業"),
            [](platform::Db& db, const core::MasterPolicy& data) {
                testing_support::addPurchaseVendor(db, QStringLiteral("V002"), QStringLiteral("乙廠"));
                for (const char* number : { "1000413001", "1000413002" })
                    db.exec(data.table->insertSql(),
                        testing_support::paymentHeader({ { QStringLiteral("付款單號"), QString::fromUtf8(number) },
                            { QStringLiteral("廠商代號"), QStringLiteral("V002") },
                            { QStringLiteral("日期"), QStringLiteral("1000413") } }));
            } },
        { QStringLiteral("frm收款銷帳作業"),
            [](platform::Db& db, const core::MasterPolicy& data) {
                testing_support::addCustomer(db, QStringLiteral("C01"), QStringLiteral("大華"));
                for (const char* number : { "1000413001", "1000413002" })
                    db.exec(data.table->insertSql(),
                        testing_support::collectionHeader({ { QStringLiteral("銷帳單號"), QString::fromUtf8(number) },
                            { QStringLiteral("客戶代號"), QStringLiteral("C01") },
                            { QStringLiteral("日期"), QStringLiteral("1000413") } }));
            } },
        { QStringLiteral("frm報價作業系統"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addCustomer(db, QStringLiteral("A01"), QStringLiteral("陳記"));
                for (const char* number : { "100040001", "100040002" })
                    quotations::QuotationStore(db).add(
                        testing_support::quotationHeader(QString::fromUtf8(number), QStringLiteral("A01")),
                        testing_support::quotationLines(1));
            } },
        { QStringLiteral("frm採購作業系統"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addPurchaseVendor(db, QStringLiteral("V001"), QStringLiteral("甲廠"));
                testing_support::addPurchaseMaterial(
                    db, QStringLiteral("M0001"), QStringLiteral("金箔"), QStringLiteral("2"), QStringLiteral("0"));
                for (const char* number : { "100040001", "100040002" })
                    purchasing::PurchaseStore(db).add(testing_support::purchaseHeader(QString::fromUtf8(number)),
                        { testing_support::purchaseLine(QStringLiteral("M0001"), QStringLiteral("1")) });
            } },
        { QStringLiteral("frm送貨作業系統"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addCustomer(db, QStringLiteral("A01"), QStringLiteral("大華"));
                testing_support::addOrder(db, QStringLiteral("100040001"), QStringLiteral("1000401"),
                    QStringLiteral("A01"), { { QStringLiteral("數量"), 1000 } });
                for (const char* number : { "100041301", "100041302" }) // nine characters, as the box shows them
                    sales::DeliveryStore(db).add(
                        testing_support::deliveryHeader(QString::fromUtf8(number), QStringLiteral("A01")),
                        { testing_support::deliveryLine(
                            QStringLiteral("100040001"), QStringLiteral("1"), QStringLiteral("N")) });
            } },
        { QStringLiteral("frm傳票輸入作業"),
            [](platform::Db& db, const core::MasterPolicy&) {
                testing_support::addTransferVoucher(db, QStringLiteral("10004130001"), QStringLiteral("1000413"));
                testing_support::addTransferVoucher(db, QStringLiteral("10004130002"), QStringLiteral("1000413"));
            } },
    };
    return seeds;
}

using LockState = std::map<QString, bool>;

LockState locksOf(const QWidget* window)
{
    LockState locks;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (platform::isEntryField(w) && !w->objectName().isEmpty())
            locks[w->objectName()] = platform::isLocked(w);
    return locks;
}

QStringList differences(const LockState& before, const LockState& after)
{
    QStringList changed;
    for (const auto& [name, locked] : before)
        if (after.at(name) != locked)
            changed << QStringLiteral("%1 %2").arg(
                name, locked ? QStringLiteral("unlocked") : QStringLiteral("locked"));
    return changed;
}

// Every record window by its unit, with what its previous and next do after a failed step:
// most follow the failure's message with the end message, as at the first or last record;
// some say the failure alone. A window added later is named here by the check below.
enum class AfterFailedStep { EndMessageFollows, ErrorAlone };

struct StepCase {
    QString unit;
    AfterFailedStep afterFailure;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.unit.toStdString(); }

constexpr auto Follows = AfterFailedStep::EndMessageFollows;
constexpr auto Alone = AfterFailedStep::ErrorAlone;

const std::vector<StepCase> recordWindows = {
    { "frm人事管理系統", Follows },
    { "frm付款銷帳作業", Alone },
    { "frm備忘錄及公告", Follows },
    { "frm傳票輸入作業", Follows },
    { "frm加班作業系統", Follows },
    { "frm品名基本資料", Follows },
    { "frm員工管理系統", Follows },
    { "frm報價作業系統", Follows },
    { "frm客戶發票登錄", Follows },
    { "frm客戶管理系統", Alone },
    { "frm廠商發票登錄", Follows },
    { "frm廠商管理系統", Alone },
    { "frm採購作業系統", Alone },
    { "frm摘要基本資料", Follows },
    { "frm收款銷帳作業", Alone },
    { "frm會計科目資料", Follows },
    { "frm燙版儲位資料", Follows },
    { "frm片語基本資料", Follows },
    { "frm物料入庫作業", Follows },
    { "frm物料出庫作業", Follows },
    { "frm物料管理系統", Follows },
    { "frm現金支出傳票", Follows },
    { "frm現金收入傳票", Follows },
    { "frm發票列印作業", Alone },
    { "frm科目分類資料", Follows },
    { "frm薪資發放系統", Alone },
    { "frm訂單作業系統", Follows },
    { "frm請假作業系統", Follows },
    { "frm送貨作業系統", Follows },
    { "frm遲到扣款作業", Follows },
    { "frm銀行基本資料", Follows },
};

bool walked(const QString& unit)
{
    return std::any_of(recordWindows.begin(), recordWindows.end(), [&](const StepCase& c) { return c.unit == unit; });
}

class RecordStepLocksTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    core::RecordWindowBase* openRecordWindow()
    {
        platform::registerAllWindows();
        window.reset(platform::openWindow(GetParam().unit));
        return qobject_cast<core::RecordWindowBase*>(window.get());
    }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // The window opened as the main screen opens it, on two records of its table, in edit mode.
    core::RecordWindowBase* openInEditMode()
    {
        auto* record = openRecordWindow();
        if (!record)
            return nullptr;
        const auto particular = particularSeeds().find(GetParam().unit);
        (particular != particularSeeds().end()
                ? particular->second
                : blank({ QStringLiteral("1000413001"), QStringLiteral("1000413002") }))(db(), record->masterPolicy());
        if (!testing_support::waitActive(record))
            return nullptr;
        record->clickButton(QStringLiteral("edit"));
        messages.shown.clear();
        return record;
    }
    struct End {
        int showKey;
        int stepKey;
        const char* message;
    };
    static constexpr End ends[] = { { Qt::Key_Home, Qt::Key_PageUp, "目前的資料錄位置在第一筆!" },
        { Qt::Key_End, Qt::Key_PageDown, "目前的資料錄位置在最後一筆!" } };
    std::unique_ptr<QWidget> window;
};

TEST_P(RecordStepLocksTest, aStepAtEitherEndLeavesEveryFieldLockedAsTheRecordWasShown)
{
    SCOPED_TRACE(GetParam().unit.toStdString());
    core::RecordWindowBase* record = openInEditMode();
    ASSERT_NE(record, nullptr);
    for (const End& end : ends) {
        SCOPED_TRACE(end.message);
        press(end.showKey, Qt::ControlModifier);
        ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();
        const QString shown = record->keyBox()->text();
        ASSERT_FALSE(shown.trimmed().isEmpty()) << "a record on screen";
        const LockState before = locksOf(record);

        press(end.stepKey);
        ASSERT_EQ(messages.texts(), QStringList { QString::fromUtf8(end.message) });
        messages.shown.clear();
        EXPECT_EQ(record->keyBox()->text(), shown);
        const QStringList changed = differences(before, locksOf(record));
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
    }

    // A step that fails (another PC dropped the table) stays on the record as well.
    const LockState before = locksOf(record);
    platform::Db(databasePath()).exec(QStringLiteral("DROP TABLE [%1]").arg(record->masterPolicy().table->name()));
    for (const End& end : ends) {
        press(end.stepKey);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].title, "移動資料錯誤");
        messages.shown.clear();
        const QStringList changed = differences(before, locksOf(record));
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral(", ")).toStdString();
    }
}

// A confirmed key change, a key typed, then a step that stays at an end (PgDn at the last
// record, Ctrl+End there, PgUp and Ctrl+Home at the first): the record shown stays, so its key
// box goes back to the stored key, read-only, the confirmation withdrawn, and F8 then saves the
// record under its stored key. A typed key left in the read-only box made F8 rename the record
// without the confirmation its rename needs.
TEST_P(RecordStepLocksTest, aKeyTypedAfterAConfirmedChangeGoesBackWhenAStepStaysAtAnEnd)
{
    auto* record = openRecordWindow();
    ASSERT_NE(record, nullptr);
    SCOPED_TRACE(GetParam().unit.toStdString());
    const core::MasterPolicy& data = record->masterPolicy();
    const auto particular = particularSeeds().find(GetParam().unit);
    if (particular != particularSeeds().end()) {
        particular->second(db(), data);
    } else {
        // Keys as wide as the box takes, so it shows the stored key whole, and the fields the
        // save requires filled where a plain text fills them, so that F8 stores the record.
        const int width = record->keyBox()->maxLength();
        std::map<QString, QString> required;
        for (const QString& column : record->policy().requiredColumns)
            if (column != data.keyColumn)
                required[column]
                    = column.contains(QStringLiteral("日期")) ? QStringLiteral("1000413") : QStringLiteral("甲");
        if (required.count(QStringLiteral("類別")))
            required[QStringLiteral("類別")] = QStringLiteral("01-單位"); // an item of the phrase's category list
        blankRows(db(), data, { QStringLiteral("1000413001").right(width), QStringLiteral("1000413002").right(width) },
            required);
    }
    ASSERT_TRUE(testing_support::waitActive(record));
    record->clickButton(QStringLiteral("edit"));
    if (record->policy().unlockQuestion.isEmpty()) {
        // A window whose key never changes (the pay run): a click on the box unlocks nothing.
        QTest::mouseClick(record->keyBox(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(record->CodeUnlocked);
        EXPECT_TRUE(record->keyBox()->isReadOnly());
        return;
    }
    const testing_support::ModalCloser closer; // a save that opens a dialog of its own
    auto storedKeys = [&](const QString& key) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = ?").arg(data.table->name(), data.keyColumn),
                { key })
            ->toInt();
    };

    struct End {
        int showKey;
        int stepKey;
        Qt::KeyboardModifiers stepModifiers;
        const char* message; // empty: the step shows the record again
    };
    for (const End& end : { End { Qt::Key_End, Qt::Key_PageDown, Qt::NoModifier, "目前的資料錄位置在最後一筆!" },
             End { Qt::Key_End, Qt::Key_End, Qt::ControlModifier, "" },
             End { Qt::Key_Home, Qt::Key_PageUp, Qt::NoModifier, "目前的資料錄位置在第一筆!" },
             End { Qt::Key_Home, Qt::Key_Home, Qt::ControlModifier, "" } }) {
        SCOPED_TRACE(end.message[0] ? end.message : end.stepKey == Qt::Key_End ? "Ctrl+End" : "Ctrl+Home");
        press(end.showKey, Qt::ControlModifier);
        const QString shown = record->keyBox()->text();
        ASSERT_FALSE(shown.trimmed().isEmpty()) << "a record on screen";
        messages.answers = { platform::MsgAnswer::Yes };
        QTest::mouseClick(record->keyBox(), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!record->CodeUnlocked) {
            // This record keeps its key (a printed invoice): nothing typed can reach the box.
            EXPECT_TRUE(record->keyBox()->isReadOnly());
            continue;
        }
        ASSERT_FALSE(record->keyBox()->isReadOnly());
        record->keyBox()->selectAll();
        for (QChar c : QStringLiteral("9999999999")) // no seeded key begins with 9
            QTest::sendKeyEvent(
                QTest::KeyAction::Click, record->keyBox(), Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
        const QString typed = record->keyBox()->text().trimmed();
        ASSERT_NE(typed, shown.trimmed());
        messages.shown.clear();

        press(end.stepKey, end.stepModifiers);
        EXPECT_EQ(messages.texts(), end.message[0] ? QStringList { QString::fromUtf8(end.message) } : QStringList {});
        EXPECT_EQ(record->keyBox()->text(), shown) << "the box shows the stored key again";
        EXPECT_TRUE(record->keyBox()->isReadOnly());
        EXPECT_FALSE(record->CodeUnlocked);

        messages.answers.clear(); // Yes to every question of the save
        messages.shown.clear();
        press(Qt::Key_F8);
        EXPECT_EQ(storedKeys(typed), 0) << "F8 renamed the record: " << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(storedKeys(shown.trimmed()), 1);
    }
}

// PgUp and PgDn on a record whose table another PC renamed: the step's own error, and the end
// message after it only in a window that says so; the record on screen stays.
TEST_P(RecordStepLocksTest, aFailedStepSaysItsErrorAndTheEndMessageOnlyWhereTheWindowSaysSo)
{
    SCOPED_TRACE(GetParam().unit.toStdString());
    core::RecordWindowBase* record = openInEditMode();
    ASSERT_NE(record, nullptr);
    press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(messages.shown.empty()) << messages.texts().join(" / ").toStdString();
    const QString shown = record->keyBox()->text();
    const QString table = record->masterPolicy().table->name();
    platform::Db(databasePath()).exec(QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_elsewhere]").arg(table));

    for (const End& end : ends) {
        SCOPED_TRACE(end.message);
        press(end.stepKey);
        ASSERT_FALSE(messages.shown.empty()) << "the failure is told";
        EXPECT_EQ(messages.shown[0].title, "移動資料錯誤");
        EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Critical);
        EXPECT_FALSE(messages.shown[0].text.isEmpty()) << "the failure's own words";
        QStringList after;
        for (size_t i = 1; i < messages.shown.size(); ++i)
            after << messages.shown[i].text;
        const QStringList expected
            = GetParam().afterFailure == Follows ? QStringList { QString::fromUtf8(end.message) } : QStringList();
        EXPECT_EQ(after, expected);
        messages.shown.clear();
        EXPECT_EQ(record->keyBox()->text(), shown) << "the record on screen stays";
        EXPECT_TRUE(record->keyBox()->isReadOnly());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRecordWindow, RecordStepLocksTest, ::testing::ValuesIn(recordWindows),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::to_string(info.index); });

class RecordWindowListTest : public testing_support::DatabaseTest { };

TEST_F(RecordWindowListTest, everyRegisteredRecordWindowIsWalkedAbove)
{
    platform::registerAllWindows();
    QStringList missing;
    for (const QString& unit : platform::registeredWindows()) {
        std::unique_ptr<QWidget> window(platform::openWindow(unit));
        if (qobject_cast<core::RecordWindowBase*>(window.get()) && !walked(unit))
            missing << unit;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace
