/*
 * Tests the purchase detail list window. The fixture seeds two vendors and a company name, and
 * each test stores orders through PurchaseStore, opens the window and reads its preview as one
 * flat list of texts. preview types into named boxes, asks the window to print or preview, and
 * returns the first model captured while a FakePreview is alive. after then reads the text that
 * follows a label, which is how the printed line count is checked. The tests cover default dates,
 * the covered range, the order number printed once, sorting, filters, date validation and the
 * employee picker.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "purchasing/PurchaseStore.h"
#include "purchasing/PurchaseTestData.h"
#include "purchasing/frm採購明細表.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"

#include <QLineEdit>
#include <QPushButton>

using namespace platform::report;
using purchasing::PurchaseStore;
using testing_support::purchaseHeader;
using testing_support::purchaseLine;

namespace {

class PurchaseListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // V002 is added before V001, so a list sorted by vendor code comes out in a different
        // order from insertion order.
        testing_support::addPurchaseVendor(db(), "V002", "乙廠");
        testing_support::addPurchaseVendor(db(), "V001", "甲廠");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    PageModel preview(core::CriteriaWindow& w, const std::map<QString, QString>& boxes = {})
    {
        for (const auto& [name, text] : boxes)
            w.box(name)->setText(text);
        // Models previewed while `shown` exists land in shown.shown. When nothing is previewed,
        // for instance when no rows match, the helper returns an empty PageModel.
        testing_support::FakePreview shown;
        w.printOrPreview(-1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    static QStringList all(const PageModel& model)
    {
        QStringList texts;
        for (const Page& p : model.pages)
            for (const QString& t : p.textsInReadingOrder())
                texts << t;
        return texts;
    }
    static QString after(const QStringList& texts, const QString& label, int n = 1)
    {
        const int at = int(texts.indexOf(label));
        return at >= 0 && at + n < texts.size() ? texts[at + n] : QString();
    }
};

TEST_F(PurchaseListTest, linesPrintTheirOrderOnceAndTheListEndsWithItsCount)
{
    std::vector<purchasing::PurchaseLine> lines;
    for (int i = 1; i <= 22; ++i)
        lines.push_back(purchaseLine(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')), "1234.5"));
    PurchaseStore(db()).add(purchaseHeader("100040001", "V002", "1000402"), lines);
    PurchaseStore(db()).add(purchaseHeader("100040002", "V001", "1000403"),
        { purchaseLine("A1", "1"), purchaseLine("A2", "2"), purchaseLine("A3", "3") });
    // This order is dated 100/12/31, outside the April range, so it only shows up once both date
    // boxes are cleared.
    PurchaseStore(db()).add(purchaseHeader("099120001", "V001", "1001231"), { purchaseLine("Z1", "1") });
    frm採購明細表 w;
    w.activate();
    // With no dates typed, the range runs from the first to the last day of the current month.
    EXPECT_EQ(w.text("txt日期_起"), "1000401");
    EXPECT_EQ(w.text("txt日期_末"), "1000430");
    const PageModel model = preview(w);
    ASSERT_FALSE(model.pages.empty());
    const QStringList texts = all(model);
    // 25 is 22 + 3, the lines of the two April orders.
    EXPECT_EQ(after(texts, "合　　計："), "25");
    EXPECT_EQ(after(texts, "合　　計：", 2), "件");
    EXPECT_EQ(texts.count("100040001"), 1) << "an order's number prints on its first line only";
    EXPECT_EQ(texts.count("王小明"), 2);
    EXPECT_TRUE(texts.contains("1,234.5"));
    testing_support::expectGolden(QStringLiteral("rpt採購明細表"), model);

    // The whole range: December's last day prints as 12/31 and an empty end heads 999/99/99.
    const QStringList open = all(preview(w, { { "txt日期_起", "" }, { "txt日期_末", "" } }));
    EXPECT_TRUE(open.contains("12/31"));
    EXPECT_TRUE(open.contains("999/99/99"));
    // 26 adds the single line of the December order.
    EXPECT_EQ(after(open, "合　　計："), "26");
}

TEST_F(PurchaseListTest, theVendorChoiceSortsByVendorCodeAndTheTextsFilter)
{
    PurchaseStore(db()).add(purchaseHeader("100040001", "V002", "1000401"), { purchaseLine("M1", "1") });
    PurchaseStore(db()).add(purchaseHeader("100040002", "V001", "1000402"), { purchaseLine("M2", "1") });
    frm採購明細表 w;
    w.activate();
    QStringList byDate = all(preview(w));
    EXPECT_LT(byDate.indexOf("100040001"), byDate.indexOf("100040002"));
    // Choice 1 sorts by vendor code, so V001's order 100040002 comes before V002's 100040001.
    w.choose("sopt排序", 1);
    QStringList byVendor = all(preview(w));
    EXPECT_LT(byVendor.indexOf("100040002"), byVendor.indexOf("100040001"));
    // "乙" leaves only the one line of the 乙廠 order.
    EXPECT_EQ(after(all(preview(w, { { "txt廠商代號", "乙" } })), "合　　計："), "1");
    EXPECT_EQ(after(all(preview(w, { { "txt廠商代號", "" }, { "txt員工", "E0" } })), "合　　計："), "2");
    // A "%" in the employee box matches no order, so nothing is previewed and the no-data message
    // is shown instead.
    EXPECT_TRUE(preview(w, { { "txt員工", "%" } }).pages.empty());
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(PurchaseListTest, februaryProposesItsLastDayAndAMissingDayIsRefused)
{
    // 2012 is year 101 on this calendar and a leap year, so February ends on the 29th.
    platform::setFixedNow(QDateTime(QDate(2012, 2, 10), QTime(9, 0)));
    frm採購明細表 w;
    w.activate();
    EXPECT_EQ(w.text("txt日期_起"), "1010201");
    EXPECT_EQ(w.text("txt日期_末"), "1010229");
    // 101/02/30 is not a real day, so printOrPreview returns no value and shows an error titled
    // 錯誤.
    w.box("txt日期_末")->setText("1010230");
    EXPECT_FALSE(w.printOrPreview(-1).has_value());
    EXPECT_EQ(messages.last().text, "「採購日期」輸入錯誤!");
    EXPECT_EQ(messages.last().title, "錯誤");
}

TEST_F(PurchaseListTest, thePickersPutTheNamesIntoTheBoxes)
{
    platform::registerWindow("frm員工輔助視窗", [] {
        return new testing_support::StandIn([] {
            mod一般::PickResult[0] = "E01";
            mod一般::PickResult[1] = "王小明 ";
        });
    });
    frm採購明細表 w;
    w.activate();
    w.findChild<QPushButton*>("scmd員工")->click();
    EXPECT_EQ(w.text("txt員工"), "王小明");
}

} // namespace
