#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "lookups/PickerSpec.h"
#include "payables/PayablesTestData.h"
#include "payables/frm廠商輔助視窗_帳款.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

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
        EXPECT_TRUE(testing_support::waitActive(w));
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
    // Each row's code and short name, in the statement's order.
    QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q = db().exec(sql, params);
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    }
    // The picker's list statement for a search text.
    QStringList picked(const QString& search)
    {
        const lookups::PickQuery q = lookups::listQuery(payables::owedVendorPicker(), search);
        return rows(q.sql, q.params);
    }
    // The owed vendors as the view's months name them: the vendors joined to 採購未付明細 with an
    // amount unpaid, each once, by code.
    QStringList throughTheView(const QString& search)
    {
        return rows("SELECT DISTINCT 廠商資料.廠商代號, 廠商資料.廠商簡稱 FROM 廠商資料 "
                    "INNER JOIN 採購未付明細 ON 採購未付明細.廠商代號 = 廠商資料.廠商代號 "
                    "WHERE (廠商資料.廠商代號 LIKE '%' || ? || '%' OR 廠商資料.廠商簡稱 LIKE '%' || ? || '%') "
                    "AND 採購未付明細.未付金額 <> 0 ORDER BY 廠商資料.廠商代號",
            { search, search });
    }
};

TEST_F(OwedVendorPickerTest, listsEachOwedVendorOnceOrEveryOneOfThem)
{
    EXPECT_EQ(listed(""), "V002:乙廠,V004:丁廠") << "the paid and the never bought from are left out";
    EXPECT_EQ(listed("丁"), "V004:丁廠") << "a part of the short name";
    EXPECT_EQ(listed("V003"), "V002:乙廠,V004:丁廠") << "only a paid vendor matches: every owed vendor";
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty()) << "Esc chooses nothing";

    // The picker's own reading finds the vendors the view's months say are owed.
    EXPECT_EQ(picked(""), throughTheView(""));
    EXPECT_EQ(codes("SELECT 廠商代號 || 付款年月 || ':' || 未付金額 FROM 採購未付明細 ORDER BY 1"),
        "V00209911:400,V00209912:300,V00309911:0,V00409912:-50");
}

// The owed vendors read vendor by vendor agree with the view's months: a month of orders without
// an account row, orders without a payment month (alone, or paid by an account row without one),
// an account row without orders, several orders paid together, a month only payment lines name,
// orders and account rows whose month is Null (two such rows for one vendor), a month without one
// whose paid amount is Null, a vendor without a tax rate, a month paid to the cent in tenths, an
// overpaid month, and orders and accounts under another case of the vendor's code.
TEST_F(OwedVendorPickerTest, theOwedVendorsAreTheViewsVendorsWithAnUnpaidMonth)
{
    const char* names[] = { "V006", "V007", "V008", "V009", "V010", "V011", "V012", "V013", "V014", "V015", "V016",
        "V017", "V018", "V019" };
    for (const char* code : names)
        addPurchaseVendor(db(), code, QStringLiteral("廠商") + QString::fromLatin1(code).right(2), QString());
    addPayableOrder(db(), "099120006", "V006", "09912", 70);
    addPayableOrder(db(), "099120007", "V007", "", 100);
    addPayableOrder(db(), "099120008", "V008", "", 20);
    addVendorAccount(db(), "V008", "", 20);
    addPayableOrder(db(), "099120009", "V009", "09912", 60);
    addPayableOrder(db(), "099120010", "V009", "09912", 40);
    addVendorAccount(db(), "V009", "09912", 100);
    addVendorAccount(db(), "V010", "09912", 0);
    db().exec("INSERT INTO 付款銷帳資料 (付款單號, 廠商代號, 日期) VALUES ('P0001', 'V011', '0991215')");
    db().exec("INSERT INTO 付款銷帳明細 (付款年月, 應付金額, 已付金額, 未付金額, 本次沖帳, 折讓金額, 序, 付款單號) "
              "VALUES ('09912', 80, 0, 80, 50, 30, 1, 'P0001')");
    db().exec("INSERT INTO 採購資料 (採購單號, 付款年月, 廠商代號, 總計) VALUES ('099120012', NULL, 'V012', 50)");
    db().exec("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES ('V013', NULL, 30), ('V013', NULL, 40)");
    addPayableOrder(db(), "099120014", "V014", "", 60);
    db().exec("INSERT INTO 廠商帳款 (廠商代號, 付款年月, 已付金額) VALUES ('V014', '', NULL)");
    addPayableOrder(db(), "099110015", "V015", "09911", 100);
    addVendorAccount(db(), "V015", "09911", 100);
    addPayableOrder(db(), "099120015", "V015", "09912", 100);
    addVendorAccount(db(), "V015", "09912", 130);
    addPayableOrder(db(), "099120016", "V016", "09912", 100);
    addVendorAccount(db(), "V016", "09912", 100);
    addPayableOrder(db(), "099120017", "v017", "09912", 100);
    addVendorAccount(db(), "V017", "09912", 100);
    addPayableOrder(db(), "099120018", "v018", "09912", 100);
    addPayableOrder(db(), "099120019", "V019", "09912", 0.1);
    addPayableOrder(db(), "099120020", "V019", "09912", 0.2);
    addVendorAccount(db(), "V019", "09912", 0.3);

    EXPECT_EQ(picked("").join(','), "V002:乙廠,V004:丁廠,V006:廠商06,V014:廠商14,V015:廠商15,V018:廠商18");
    for (const char* search : { "", "V01", "廠商1", "丁", "V0189" }) {
        SCOPED_TRACE(search);
        EXPECT_EQ(picked(search), throughTheView(search));
    }

    // The statement the picker ran before, which read every vendor's months in one pass, lists
    // the same but for the account rows whose month is Null, which the view reads as paid.
    const QString before = QStringLiteral(
        "SELECT 廠商代號, 廠商簡稱 FROM 廠商資料 WHERE 廠商代號 IN (SELECT o.廠商代號 FROM (SELECT 廠商代號, 付款年月, "
        "sum(money_micros(總計)) AS 應付 FROM 採購資料 WHERE 付款年月 <> '' GROUP BY 廠商代號, 付款年月) AS o "
        "LEFT JOIN 廠商帳款 AS a ON a.廠商代號 = o.廠商代號 AND a.付款年月 = o.付款年月 "
        "WHERE o.應付 - ifnull(money_micros(a.已付金額), 0) <> 0 "
        "UNION SELECT a.廠商代號 FROM 廠商帳款 AS a WHERE (a.付款年月 = '' OR NOT EXISTS "
        "(SELECT 1 FROM 採購資料 AS o WHERE o.廠商代號 = a.廠商代號 AND o.付款年月 = a.付款年月)) "
        "AND (SELECT ifnull(sum(money_micros(o.總計)), 0) FROM 採購資料 AS o WHERE o.廠商代號 = a.廠商代號 "
        "AND o.付款年月 = a.付款年月) - money_micros(a.已付金額) <> 0) ORDER BY 廠商代號");
    QStringList previous = rows(before);
    EXPECT_TRUE(previous.removeOne("V013:廠商13"));
    EXPECT_EQ(previous, picked(""));
}

} // namespace
