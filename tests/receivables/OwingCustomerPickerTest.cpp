/*
 * Checks the customer picker, which lists only customers with an open month, and the write-off's
 * customer lookup, which finds any customer directly and otherwise falls back to that picker. The
 * fixture covers owing, paid-up, overpaid, never-billed and tax-paid customers. listed() opens the
 * picker by name with a search text, reads its first column and closes it with Escape. The
 * picker's customers are also compared with those the 訂單未銷明細 view shows as owing.
 */
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/OpenMonths.h"
#include "receivables/frm客戶輔助視窗_帳款.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QTest>
#include <QTimer>

using namespace testing_support;

namespace {

class OwingCustomerPickerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "A01", "大華", 0); // owes 100
        addBilledOrder(db(), "110010001", "A01", "11001", { "100" });
        addAccount(db(), "A01", "11001", 0);
        addCustomer(db(), "B02", "東亞", 0); // paid up
        addBilledOrder(db(), "110010002", "B02", "11001", { "100" });
        addAccount(db(), "B02", "11001", 100);
        addCustomer(db(), "C03", "永豐", 0); // overpaid: a month without orders
        addAccount(db(), "C03", "11002", 50);
        addCustomer(db(), "D04", "新光", 0); // never billed
        addCustomer(db(), "E05", "國泰", 5); // paid up with its tax: 30 + 1.5 rounded to 2
        addBilledOrder(db(), "110010005", "E05", "11001", { "30" });
        addAccount(db(), "E05", "11001", 32);
    }
    // The picker opened by unit name with the search text, its first column listed.
    QString listed(const QString& search)
    {
        // The search text goes into the lookup global before the window opens.
        lookups::PickSearchText = search;
        auto* w = dynamic_cast<lookups::PickerWindow*>(platform::openWindow("frm客戶輔助視窗_帳款"));
        EXPECT_NE(w, nullptr);
        if (!w)
            return "?";
        EXPECT_TRUE(testing_support::waitActive(w));
        w->activate();
        QStringList codes;
        // Grid rows are read from 1 through rowCount.
        for (int row = 1; row <= w->grid()->rowCount(); ++row)
            codes << w->grid()->text(row, 0);
        // Escape closes the picker without a choice, and processEvents lets the close finish
        // before the next open.
        QTest::keyClick(w->grid(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        return codes.join(',');
    }
};

TEST_F(OwingCustomerPickerTest, listsOnlyCustomersWithAnOpenMonthOrEveryOneOfThem)
{
    // A01 owes 100 and C03 shows -50, so both are listed; B02 and E05 owe 0, and D04 has no month
    // at all.
    EXPECT_EQ(listed(""), "A01,C03") << "the paid-up and the never billed are left out, the overpaid is listed";
    // 華 narrows the list to 大華.
    EXPECT_EQ(listed("華"), "A01");
    EXPECT_EQ(listed("B0"), "A01,C03") << "only a paid-up customer matches: every owing customer";
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty()) << "Esc chooses nothing";

    // The picker's one-pass reading finds the customers the view's months say owe.
    auto codes = [&](const QString& sql) {
        QSqlQuery q = db().exec(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(',');
    };
    // Customers with a nonzero 未收金額 in the view must be exactly those of owingCustomersSql.
    EXPECT_EQ(codes("SELECT DISTINCT 客戶代號 FROM 訂單未銷明細 WHERE 未收金額 <> 0 ORDER BY 1"),
        codes(receivables::owingCustomersSql() + " ORDER BY 1"));
    // The view keeps the paid-up months at 0 and the overpaid month of C03 at -50.
    EXPECT_EQ(codes("SELECT 客戶代號 || 請款年月 || ':' || 未收金額 FROM 訂單未銷明細 ORDER BY 1"),
        "A0111001:100,B0211001:0,C0311002:-50,E0511001:0");
}

TEST_F(OwingCustomerPickerTest, nobodyOwingListsNothing)
{
    // Paying A01's 100 and taking back C03's 50 leave every month at 0.
    db().exec("UPDATE 客戶帳款 SET 已收金額 = 100 WHERE 客戶代號 = 'A01'");
    db().exec("UPDATE 客戶帳款 SET 已收金額 = 0 WHERE 客戶代號 = 'C03'");
    EXPECT_EQ(listed(""), "");
    // Even a search that matches a code lists nobody.
    EXPECT_EQ(listed("A01"), "");
}

TEST_F(OwingCustomerPickerTest, theWriteOffFindsAnyCustomerDirectlyAndElsePicksAmongTheOwing)
{
    // A paid-up customer typed by its short name is found without the picker.
    EXPECT_TRUE(receivables::lookUpWriteOffCustomer(db(), "東亞"));
    EXPECT_EQ(mod一般::PickResult[0], "B02");

    QString search;
    int rows = -1;
    // Queued before the lookup so that it runs while the picker the lookup opens is waiting; it
    // records the search text and the row count, then picks row 1 with Return.
    QTimer::singleShot(0, [&] {
        auto* w = dynamic_cast<lookups::PickerWindow*>(platform::findOpenWindow("frm客戶輔助視窗_帳款"));
        ASSERT_NE(w, nullptr);
        search = lookups::PickSearchText;
        EXPECT_TRUE(testing_support::waitActive(w));
        w->activate();
        rows = w->grid()->rowCount();
        w->grid()->setCurrentRow(1);
        QTest::keyClick(w->grid(), Qt::Key_Return);
    });
    // The spaces around the search are trimmed, 豐 matches only 永豐 among the owing customers, and
    // the pick returns its code and short name.
    EXPECT_TRUE(receivables::lookUpWriteOffCustomer(db(), " 豐 "));
    EXPECT_EQ(search, "豐");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(mod一般::PickResult[0], "C03");
    EXPECT_EQ(mod一般::PickResult[1], "永豐");
}

} // namespace
