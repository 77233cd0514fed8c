#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "payables/PayableViews.h"
#include "payables/PayablesTestData.h"
#include "payables/frm廠商輔助視窗_帳款.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"

#include <QSqlQuery>
#include <QTest>

using namespace testing_support;

namespace {

class OwedVendorPickerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPurchaseVendor(db(), "V002", "乙廠"); // owed in two months
        addPayableOrder(db(), "099110001", "V002", "09911", 500);
        addPayableOrder(db(), "099120001", "V002", "09912", 300);
        addVendorAccount(db(), "V002", "09911", 100);
        addPurchaseVendor(db(), "V003", "丙廠"); // paid
        addPayableOrder(db(), "099110002", "V003", "09911", 300);
        addVendorAccount(db(), "V003", "09911", 300);
        addPurchaseVendor(db(), "V004", "丁廠"); // overpaid: a month without orders
        addVendorAccount(db(), "V004", "09912", 50);
        addPurchaseVendor(db(), "V005", "戊廠"); // never bought from
    }
    // The picker opened by unit name with the search text, its first column listed.
    QString listed(const QString& search)
    {
        lookups::PickSearchText = search;
        auto* w = dynamic_cast<lookups::PickerWindow*>(platform::openWindow("frm廠商輔助視窗_帳款"));
        EXPECT_NE(w, nullptr);
        if (!w)
            return "?";
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->activate();
        QStringList codes;
        for (int row = 1; row <= w->grid()->rowCount(); ++row)
            codes << w->grid()->text(row, 0) + ":" + w->grid()->text(row, 1);
        QTest::keyClick(w->grid(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        return codes.join(',');
    }
    QString codes(const QString& sql)
    {
        QSqlQuery q = db().exec(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(',');
    }
};

TEST_F(OwedVendorPickerTest, listsEachOwedVendorOnceOrEveryOneOfThem)
{
    EXPECT_EQ(listed(""), "V002:乙廠,V004:丁廠") << "the paid and the never bought from are left out";
    EXPECT_EQ(listed("丁"), "V004:丁廠") << "a part of the short name";
    EXPECT_EQ(listed("V003"), "V002:乙廠,V004:丁廠") << "only a paid vendor matches: every owed vendor";
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty()) << "Esc chooses nothing";

    // The picker's one-pass reading finds the vendors the view's months say are owed.
    EXPECT_EQ(codes("SELECT DISTINCT 廠商代號 FROM 採購未付明細 WHERE 未付金額 <> 0 ORDER BY 1"),
        codes(payables::owingVendorsSql() + " ORDER BY 1"));
    EXPECT_EQ(codes("SELECT 廠商代號 || 付款年月 || ':' || 未付金額 FROM 採購未付明細 ORDER BY 1"),
        "V00209911:400,V00209912:300,V00309911:0,V00409912:-50");
}

// The owed vendors read from the orders and accounts apart agree with the view's months: a
// month of orders without an account row, orders without a payment month (alone, or paid by
// an account row without one), an account row without orders, several orders paid together.
TEST_F(OwedVendorPickerTest, theOwedVendorsAreTheViewsVendorsWithAnUnpaidMonth)
{
    addPayableOrder(db(), "099120006", "V006", "09912", 70);
    addPayableOrder(db(), "099120007", "V007", "", 100);
    addPayableOrder(db(), "099120008", "V008", "", 20);
    addVendorAccount(db(), "V008", "", 20);
    addPayableOrder(db(), "099120009", "V009", "09912", 60);
    addPayableOrder(db(), "099120010", "V009", "09912", 40);
    addVendorAccount(db(), "V009", "09912", 100);
    addVendorAccount(db(), "V010", "09912", 0);
    const QString owed = codes(payables::owingVendorsSql() + " ORDER BY 1");
    EXPECT_EQ(owed, "V002,V004,V006");
    EXPECT_EQ(owed, codes("SELECT DISTINCT 廠商代號 FROM 採購未付明細 WHERE 未付金額 <> 0 ORDER BY 1"));
}

} // namespace
