// The payables lists on their page models: the monthly payment summary, the vendor payables
// detail, payables by payment month and the notes payable, and the saved queries they read.

#include "core/WriteOffStore.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "payables/PayablesTestData.h"
#include "payables/frm廠商應付明細.h"
#include "payables/frm應付帳齡分析.h"
#include "payables/frm應付票據明細.h"
#include "payables/frm每月付款總表.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using namespace testing_support;

namespace {

// Fixture for the payables report windows. Each test starts with a company record whose name is
// set, and reads the pages through a fake preview.
class PayablesPrintTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    // Shows the window, waits until it is active, then activates it. A failed wait is only an
    // expectation, so the test goes on.
    template <class Window> std::unique_ptr<Window> openWindow()
    {
        auto w = std::make_unique<Window>();
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        w->activate();
        return w;
    }
    PageModel preview(core::CriteriaWindow& w)
    {
        // The FakePreview collects the pages shown while it is in scope. printOrPreview(-1)
        // previews rather than prints.
        FakePreview shown;
        w.printOrPreview(-1);
        // When the window shows a message instead of pages, nothing is collected and an empty
        // PageModel is returned. Tests use this to detect rejected input.
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // The vendor box is set even when empty, so a vendor left from an earlier call does not carry
    // over.
    PageModel previewMonths(core::CriteriaWindow& w, const QString& from, const QString& to, const QString& vendor = {})
    {
        w.box(QStringLiteral("txt年月_起"))->setText(from);
        w.box(QStringLiteral("txt年月_末"))->setText(to);
        w.box(QStringLiteral("txt廠商代號"))->setText(vendor);
        return preview(w);
    }
    static QStringList texts(const Page& page)
    {
        const auto t = page.textsInReadingOrder();
        return QStringList(t.begin(), t.end());
    }
    static QString after(const QStringList& texts, const QString& caption)
    {
        const qsizetype i = texts.indexOf(caption);
        return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<none>");
    }
    // The lines below the heading, each line's texts left to right, without the totals line.
    static QStringList lines(const Page& page, int headingHeight)
    {
        // Rows are keyed by top, and the map keeps them ordered top to bottom. Only texts at or
        // below 400 + headingHeight count. With 2280, for example, a text must have its top at
        // 2680 or lower.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : page.texts)
            if (t.rect.top.value() >= 400 + headingHeight)
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, cells] : rows) {
            // The sort is by left position, so each line reads left to right.
            std::sort(cells.begin(), cells.end());
            QStringList l;
            for (auto& [left, text] : cells)
                l << text;
            out << l.join('|');
        }
        return out;
    }
    void addLine(const QString& order, int serial, const QString& material, const QString& quantity,
        const QString& price, const QString& subtotal)
    {
        // The unit is always 張, and the material name is its code followed by 名.
        db().exec("INSERT INTO 採購明細 (物料代號, 物料名稱, 數量, 單位, 單價, 小計, 序, 採購單號) "
                  "VALUES (?, ?, ?, '張', ?, ?, ?, ?)",
            { material, material + QStringLiteral("名"), quantity, price, subtotal, serial, order });
    }
};

// ---------------------------------------------------------------- monthly summary

TEST_F(PayablesPrintTest, eachPaymentMonthOnItsOwnPagesWithItsSums)
{
    addPurchaseVendor(db(), "V001", "甲廠");
    addPurchaseVendor(db(), "V002", "乙廠");
    // Month 09912 has 合計 1000 + 300 = 1,300 and 總計 1050 + 300 = 1,350. Month 10001 has 合計 200.
    addPayableOrder(db(), "099120001", "V001", "09912", 1050, 1000, 50);
    addPayableOrder(db(), "099120002", "V002", "09912", 300, 300, 0);
    addPayableOrder(db(), "100010001", "V001", "10001", 210, 200, 10);
    auto w = openWindow<frm每月付款總表>();
    EXPECT_EQ(w->text("txt年月_起"), "10004");
    const PageModel m = previewMonths(*w, "9912", "10001");
    // The typed 9912 was padded to five digits when the report ran.
    EXPECT_EQ(w->text("txt年月_起"), "09912");
    expectGolden("rpt每月付款總表", m);
    // There is one page per payment month, and page numbers restart at 1 in each month.
    ASSERT_EQ(m.pages.size(), 2u);
    const QString heads[] = { "99 年 12 月", "100 年 1 月" };
    const QString sums[] = { "1,300", "200" };
    for (size_t i = 0; i < 2; ++i) {
        const QStringList t = texts(m.pages[i]);
        EXPECT_EQ(after(t, "付款年月："), heads[i]) << i;
        EXPECT_EQ(after(t, "頁　　次："), "1") << i;
        EXPECT_EQ(after(t, "合　　計："), sums[i]) << i;
    }
    EXPECT_TRUE(m.pages[0].hasText("1,350")) << "the month's 總計";

    for (const char* wrong : { "09913", "" }) {
        // Messages are cleared so that last() is the one raised by this preview. Month 13 and an
        // empty start are both rejected before any query runs.
        messages.shown.clear();
        EXPECT_TRUE(previewMonths(*w, wrong, "10001").pages.empty()) << wrong;
        EXPECT_EQ(messages.last().text, "「付款年月」輸入錯誤!") << wrong;
    }
    // A start month after the end month is accepted but finds nothing, so the result is a warning
    // rather than an input error.
    EXPECT_TRUE(previewMonths(*w, "10002", "10001").pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Exclamation);
}

// ---------------------------------------------------------------- vendor detail

TEST_F(PayablesPrintTest, eachVendorOnItsOwnPagesClosedByItsTaxAtItsRate)
{
    addPurchaseVendor(db(), "V001", "甲廠", "5");
    addPurchaseVendor(db(), "V002", "乙廠", "");
    addPayableOrder(db(), "099120001", "V001", "09912", 0);
    // M1 is 2.5 × 400 = 1,000 and M2 is 1. The page sums to 1,001, tax at 5% is 50.05 and prints
    // as 50, and the total is 1,051.
    addLine("099120001", 1, "M1", "2.5", "400", "1000");
    addLine("099120001", 2, "M2", "1", "1", "1");
    addPayableOrder(db(), "099120002", "V002", "09912", 0);
    // 1000 × 0.3 = 300. V002's empty rate gives a tax of 0, so its total is 300.
    addLine("099120002", 1, "M3", "1000", "0.3", "300");
    auto w = openWindow<frm廠商應付明細>();
    const PageModel m = previewMonths(*w, "09912", "09912");
    expectGolden("rpt廠商應付明細", m);
    ASSERT_EQ(m.pages.size(), 2u);
    const QStringList first = texts(m.pages[0]);
    EXPECT_EQ(after(first, "廠商名稱："), "V001　甲廠股份有限公司");
    EXPECT_EQ(after(first, "頁　　次："), "1");
    EXPECT_EQ(after(first, "合　　計："), "1,001");
    EXPECT_EQ(after(first, "稅　　額："), "50") << "50.05 prints as 50";
    EXPECT_EQ(after(first, "總　　計："), "1,051");
    EXPECT_EQ(lines(m.pages[0], 2280).value(0), "099120001|12/01|99/12|M1|M1名|2.5|張|400|1,000");
    EXPECT_EQ(lines(m.pages[0], 2280).value(1), "M2|M2名|1|張|1|1") << "the order's fields on its first line only";
    const QStringList second = texts(m.pages[1]);
    EXPECT_EQ(after(second, "頁　　次："), "1") << "pages counted within the vendor";
    EXPECT_EQ(after(second, "稅　　額："), "0") << "an empty rate";
    EXPECT_EQ(after(second, "總　　計："), "300");
    EXPECT_TRUE(m.pages[1].hasText("1,000")) << "a quantity through FormatAmount";
}

// ---------------------------------------------------------------- payables by month

class PayablesByMonthTest : public PayablesPrintTest {
protected:
    void SetUp() override
    {
        PayablesPrintTest::SetUp();
        addPurchaseVendor(db(), "V002", "乙廠", "0");
        addPayableOrder(db(), "099110001", "V002", "09911", 500);
        addPayableOrder(db(), "099120001", "V002", "09912", 300);
        addPayableOrder(db(), "100010001", "V002", "10001", 200);
        for (const char* month : { "09911", "09912", "10001" })
            addVendorAccount(db(), "V002", month);
        db().exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 帳號) VALUES ('B1', '台銀', '123-45')");
        // The first payment: a 600 cheque on B1 spread oldest first.
        core::WriteOffStore payments(db(), payables::paymentSpec());
        std::vector<core::WriteOffLine> months = payments.openMonths("V002");
        // With months 500, 300 and 200, the 600 pays 500 in 09911 and 100 in 09912 and nothing in
        // 10001. That leaves unpaid amounts of 0, 200 and 200.
        core::batchWriteOff("600", months, 3);
        payments.add(paymentHeader({ { "付款單號", "1000413001" }, { "廠商代號", "V002" }, { "日期", "1000413" },
                         { "支票金額", "600" }, { "支票號碼", "AA001" }, { "到期日", "1000513" },
                         { "銀行代號", "B1" }, { "付款銀行", "台銀" }, { "合計", "600" }, { "付款年月", "" } }),
            months, 3);
    }
    PageModel print(int state, int layout)
    {
        auto w = openWindow<frm應付帳齡分析>();
        // The default choices are checked on every open, before the test's own choices replace
        // them.
        EXPECT_EQ(w->chosen("sopt付款"), 2) << "全部 when the window opens";
        EXPECT_EQ(w->chosen("sopt選擇報表"), 0) << "依廠商 when the window opens";
        w->choose("sopt付款", state);
        w->choose("sopt選擇報表", layout);
        return previewMonths(*w, "09911", "10001", "V002");
    }
};

TEST_F(PayablesByMonthTest, theViewKeepsPayableLessPaidUnpaidWithItsColumnsInOrder)
{
    // Reads 09912 back as 300 payable, 100 paid and 200 unpaid.
    auto q = db().exec("SELECT * FROM 應付帳齡分析 WHERE 付款年月 = '09912'");
    ASSERT_TRUE(q.next());
    QStringList names;
    for (int i = 0; i < q.record().count(); ++i)
        names << q.record().fieldName(i);
    EXPECT_EQ(names.join(','), "付款年月,廠商代號,廠商簡稱,電話1,應付金額,已付金額,折讓,未付金額");
    EXPECT_EQ(q.value("應付金額").toInt(), 300);
    EXPECT_EQ(q.value("已付金額").toInt(), 100);
    EXPECT_EQ(q.value("未付金額").toInt(), 200);
}

TEST_F(PayablesByMonthTest, byVendorTheSubtotalStandsOnTheVendorsLastMonth)
{
    const PageModel m = print(2, 0);
    expectGolden("rpt應付帳齡分析", m);
    // The totals are 500 + 300 + 200 = 1,000 payable, 500 + 100 = 600 paid and 0 + 200 + 200 = 400
    // unpaid. The extra 400 is the vendor's subtotal, shown on 10001.
    EXPECT_EQ(lines(m.pages[0], 2280),
        QStringList({ "09911|V002|乙廠|02-2222|500|500|0", "09912|300|100|200", "10001|200|200|400",
            "合　　計：|1,000|600|400|400" }))
        << "the vendor on its first line, the subtotal on its last, zero paid and discounts empty";
    EXPECT_TRUE(m.pages[0].hasText("全部"));
}

TEST_F(PayablesByMonthTest, theStateKeepsPaidOrUnpaidMonthsAndByMonthSumsThem)
{
    // "Paid" keeps 09911 and 09912, the two months with something paid. "Unpaid" keeps 09912 and
    // 10001, the two with something owed. Each list has the totals as its third line.
    EXPECT_EQ(lines(print(0, 0).pages[0], 2280).size(), 3u) << "已付款: two rows and the totals";
    EXPECT_EQ(lines(print(1, 0).pages[0], 2280).size(), 3u) << "未付款: two rows and the totals";
    const PageModel m = print(2, 1);
    expectGolden("rpt應付帳齡分析_依年月", m);
    // By month, the vendor columns and the vendor subtotal are left out.
    EXPECT_EQ(lines(m.pages[0], 2280),
        QStringList({ "09911|500|500|0", "09912|300|100|200", "10001|200|200", "合　　計：|1,000|600|400" }));
}

// ---------------------------------------------------------------- notes payable

TEST_F(PayablesByMonthTest, notesPayableByBankWithTheAccountOnTheFirstRowAndTheSubtotalOnTheLast)
{
    addPurchaseVendor(db(), "V003", "丙廠", "0");
    // This payment is a cheque of 150 on B1 with 付款年月 10001, which prints as 100/01.
    db().exec(payables::paymentTable().insertSql(),
        paymentHeader({ { "付款單號", "1000414001" }, { "廠商代號", "V003" }, { "日期", "1000414" },
            { "支票金額", "150" }, { "支票號碼", "AA002" }, { "到期日", "1000520" }, { "銀行代號", "B1" },
            { "付款銀行", "台銀" }, { "合計", "150" }, { "付款年月", "10001" } }));
    // This cheque is on B9, which has no row in 銀行資料, so no account number prints for it.
    db().exec(payables::paymentTable().insertSql(),
        paymentHeader({ { "付款單號", "1000415001" }, { "廠商代號", "V003" }, { "日期", "1000415" },
            { "支票金額", "70" }, { "支票號碼", "ZZ9" }, { "到期日", "1000601" }, { "銀行代號", "B9" },
            { "付款銀行", "無帳行" }, { "合計", "70" } }));
    // This cash-only payment has no cheque and must not appear in the notes list.
    db().exec(payables::paymentTable().insertSql(),
        paymentHeader({ { "付款單號", "1000416001" }, { "廠商代號", "V003" }, { "日期", "1000416" },
            { "現金", "90" }, { "合計", "90" } }));

    auto w = openWindow<frm應付票據明細>();
    // The default payment dates, 1000401 to 1000430, take in all the payments dated 1000413 to
    // 1000416.
    EXPECT_EQ(w->text("txt付款日期_起"), "1000401");
    EXPECT_EQ(w->text("txt到期日_末"), "1000430");
    const PageModel m = preview(*w);
    expectGolden("rpt應付票據明細", m);
    // B1 holds 600 + 150, with its subtotal of 750 on its last row. B9 holds 70, and 750 + 70 =
    // 820. The 90 cash payment is left out.
    EXPECT_EQ(lines(m.pages[0], 2100),
        QStringList({ "台銀|123-45|乙廠|AA001|100/05/13|600", "丙廠|100/01|AA002|100/05/20|150|750",
            "無帳行|丙廠|ZZ9|100/06/01|70|70", "合　　計：|820" }))
        << "cash-only payments are absent, a bank without its row prints no account";
    EXPECT_TRUE(texts(m.pages[0]).contains("付款日起迄："));

    // Switches to choosing by due date from 1000515 with no end. 1000513 drops out, so two cheques
    // and the totals remain, and the empty end prints as 999/99/99.
    w->choose("sopt條件設定", 1);
    w->box("txt到期日_起")->setText("1000515");
    w->box("txt到期日_末")->setText("");
    const PageModel due = preview(*w);
    EXPECT_EQ(lines(due.pages[0], 2100).size(), 3u) << "chosen by due date from 100/05/15 on";
    EXPECT_TRUE(texts(due.pages[0]).contains("到期日起迄："));
    EXPECT_TRUE(due.pages[0].hasText("999/99/99"));
}

} // namespace
