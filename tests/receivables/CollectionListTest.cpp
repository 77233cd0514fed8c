/*
 * Prints the collection lists through PrintRoutine and the cheque list through its window,
 * catching each preview in a FakePreview and checking it against golden pages and against the
 * detail lines read back from the first page. The fixture stores a company name and four
 * collection headers for two customers: cheque only, cash only, cheque plus cash, and one dated
 * 1000301 whose cheque falls due at 1000415. Further cases cover an empty list's message, the
 * cheque window's defaults, focus and date checks, and opening that window by name.
 */
#include "core/WriteOffLists.h"
#include "core/PrintRoutine.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Database.h"
#include "platform/forms/Windows.h"
#include "receivables/CollectionLists.h"
#include "receivables/ReceivablesTestData.h"
#include "receivables/frm應收票據明細.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using testing_support::addCustomer;
using testing_support::collectionHeader;

namespace {

class CollectionListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addCustomer(db(), "C01", "大華");
        addCustomer(db(), "C02", "東亞");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
        // Cheque only: 12000 by cheque AB123, due 1000505, with nothing left unapplied.
        add({ { "銷帳單號", "1000405001" }, { "客戶代號", "C01" }, { "日期", "1000405" }, { "支票金額", "12000" },
            { "支票號碼", "AB123" }, { "到期日", "1000505" }, { "票面銀行", "台銀" }, { "合計", "12000" } });
        // Cash only, with 500 left unapplied and a note; the cheque lists leave it out.
        add({ { "銷帳單號", "1000406001" }, { "客戶代號", "C02" }, { "日期", "1000406" }, { "現金", "3500" },
            { "合計", "3500" }, { "收款未銷", "500" }, { "備註", "預收" } });
        // An 8000 cheque plus 1000 cash make the total 9000, with 1000 unapplied.
        add({ { "銷帳單號", "1000410001" }, { "客戶代號", "C01" }, { "日期", "1000410" }, { "支票金額", "8000" },
            { "支票號碼", "CD777" }, { "到期日", "1000420" }, { "票面銀行", "土銀" }, { "現金", "1000" },
            { "合計", "9000" }, { "收款未銷", "1000" } });
        // Dated before the 1000401 to 1000430 ranges but due at 1000415, so only the by-due-date
        // cheque list includes it.
        add({ { "銷帳單號", "1000301001" }, { "客戶代號", "C02" }, { "日期", "1000301" }, { "支票金額", "1500" },
            { "支票號碼", "EF9" }, { "到期日", "1000415" }, { "票面銀行", "台銀" }, { "合計", "1500" } });
    }
    void add(const std::map<QString, QVariant>& fields)
    {
        // collectionHeader puts the fields into the table's column order and fills every other
        // amount with 0 and every other text with an empty string.
        db().exec(receivables::collectionTable().insertSql(), collectionHeader(fields));
    }
    PageModel previewList(receivables::CollectionList list, const QString& from, const QString& to,
        const QString& customer = {})
    {
        // Declared before the print so it gathers the pages shown; the first shown model is
        // returned, or an empty one when nothing was shown.
        testing_support::FakePreview shown;
        const auto outcome = core::PrintRoutine(db(), core::writeOffListPolicy(),
            receivables::collectionListJob(list, from, to, customer), -1);
        EXPECT_EQ(outcome, core::PrintOutcome::Previewed);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    std::unique_ptr<frm應收票據明細> openChequeWindow()
    {
        auto w = std::make_unique<frm應收票據明細>();
        // The window is shown, awaited until active and then activated, before any box is read or
        // typed into.
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        w->activate();
        return w;
    }
    PageModel previewCheques(frm應收票據明細& w)
    {
        testing_support::FakePreview shown;
        // Same capture as previewList: the FakePreview lives across the print and hands back the
        // first model shown.
        w.printOrPreview(-1);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // The detail lines' texts of the first page, each line's texts left to right.
    static QStringList lineTexts(const PageModel& model)
    {
        // Texts are keyed by their top, so rows come out top to bottom; within a row the pairs
        // sort by left, so texts read left to right.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : model.pages.front().texts)
            if (t.rect.top.value() > 400 + 2085)
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : rows) {
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            // Each row becomes one string joined with '|', the form of the expected lists below.
            out << line.join('|');
        }
        return out;
    }
};

TEST_F(CollectionListTest, collectionsOfTheRangeWithTheSumOfTheirTotals)
{
    // 1000301001 lies outside the range, so the sum is 12000 + 3500 + 9000 = 24500 over 3 件; the
    // cash-only row prints 0 as its cheque amount and no cheque number, due date or bank.
    const PageModel model = previewList(receivables::CollectionList::Collections, "1000401", "1000430");
    testing_support::expectGolden("rpt收款銷帳明細表", model);
    EXPECT_EQ(lineTexts(model),
        QStringList({ "1000405001|100/04/05|大華|AB123|12,000|0|100/05/05|台銀|12,000",
            "1000406001|100/04/06|東亞|0|3,500|3,500", "1000410001|100/04/10|大華|CD777|8,000|1,000|100/04/20|土銀|9,000",
            "合　　計：|3|件|24,500" }));
}

TEST_F(CollectionListTest, unappliedListLeavesOutFullyAppliedCollectionsAndRunsToTheEndWithoutAnEndDate)
{
    // An empty end date is stored as 9999999, and 東 matches part of 東亞's short name, so only
    // 1000406001 is listed, with its 500 and its note; 1000410001 also has an unapplied amount but
    // belongs to 大華.
    const PageModel model = previewList(receivables::CollectionList::Unapplied, "1000401", "", "東");
    testing_support::expectGolden("rpt收款未銷明細表", model);
    EXPECT_EQ(mod一般::ReportDateTo, "9999999");
    EXPECT_EQ(lineTexts(model), QStringList({ "1000406001|100/04/06|東亞|0|3,500|500|預收", "合　　計：|1|件" }));
}

TEST_F(CollectionListTest, anEmptyCollectionListSaysSoUnderItsOwnWords)
{
    testing_support::FakePreview shown;
    // No collection falls in 1000501 to 1000531, so the print ends with NoRows and an information
    // message.
    const auto outcome = core::PrintRoutine(db(), core::writeOffListPolicy(),
        receivables::collectionListJob(receivables::CollectionList::Collections, "1000501", "1000531", ""), -1);
    EXPECT_EQ(outcome, core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "資料庫中沒有符合條件的資料!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
    EXPECT_EQ(core::writeOffListPolicy().errorTitle, "錯誤印表");
}

TEST_F(CollectionListTest, chequesByReceiptDateOrByDueDateUnderTheirTitles)
{
    auto w = openChequeWindow();
    // The window opens with a date range filled in, focus on the first receipt date and option 0,
    // by receipt date.
    EXPECT_EQ(w->box("txt收款日期_起")->text(), "1000401");
    EXPECT_EQ(w->box("txt到期日_末")->text(), "1000430");
    EXPECT_EQ(QApplication::focusWidget(), w->box("txt收款日期_起"));
    EXPECT_EQ(w->chosen("sopt條件設定"), 0);

    PageModel model = previewCheques(*w);
    testing_support::expectGolden("rpt應收票據明細", model);
    // By receipt date the two cheques of the range print with their sum 20000; 1000301001 is dated
    // outside the range.
    EXPECT_EQ(lineTexts(model),
        QStringList({ "大華|AB123|100/05/05|12,000", "大華|CD777|100/04/20|8,000", "合　　計：|2|件|20,000" }))
        << "the cash-only collection is left out";

    // Option 1 switches to due dates and moves focus to the first due-date box; EF9 (due 1000415)
    // now comes before CD777 (due 1000420), AB123 falls due after the range, and the sum is 9500.
    w->findChild<QRadioButton*>("sopt條件設定_1")->click();
    EXPECT_EQ(QApplication::focusWidget(), w->box("txt到期日_起"));
    model = previewCheques(*w);
    testing_support::expectGolden("rpt應收票據明細_到期", model);
    EXPECT_EQ(lineTexts(model),
        QStringList({ "東亞|EF9|100/04/15|1,500", "大華|CD777|100/04/20|8,000", "合　　計：|2|件|9,500" }));

    // 台 matches 台銀 and C0 matches both customer codes, leaving only EF9, because CD777 is drawn on
    // 土銀.
    w->box("txt票面銀行")->setText("台");
    w->box("txt客戶代號")->setText("C0");
    EXPECT_EQ(lineTexts(previewCheques(*w)), QStringList({ "東亞|EF9|100/04/15|1,500", "合　　計：|1|件|1,500" }));
}

TEST_F(CollectionListTest, onlyTheChosenRangeIsCheckedWithItsOwnMessage)
{
    auto w = openChequeWindow();
    testing_support::FakePreview shown;
    // An invalid due-date start goes unchecked while receipt dates are chosen.
    w->box("txt到期日_起")->setText("1000231");
    EXPECT_EQ(w->printOrPreview(-1), core::PrintOutcome::Previewed) << "the due dates are not chosen";

    // Once due dates are chosen, the same value is refused with the 到期日 message.
    w->choose("sopt條件設定", 1);
    EXPECT_FALSE(w->printOrPreview(-1));
    EXPECT_EQ(messages.last().text, "「到期日」輸入錯誤!");
    EXPECT_EQ(messages.last().title, "錯誤");

    w->choose("sopt條件設定", 0);
    // A six-digit end date is padded to seven digits and is still refused, this time with the 收款日期
    // message.
    w->box("txt收款日期_末")->setText("100013");
    EXPECT_FALSE(w->printOrPreview(-1));
    EXPECT_EQ(w->box("txt收款日期_末")->text(), "0100013") << "six digits get their leading zero";
    EXPECT_EQ(messages.last().text, "「收款日期」輸入錯誤!");

    w->box("txt收款日期_起")->setText("1000501");
    // An empty end date passes, and customer X matches no cheque, so the result is NoRows with the
    // window's own message rather than the list's.
    w->box("txt收款日期_末")->setText("");
    w->box("txt客戶代號")->setText("X");
    EXPECT_EQ(w->printOrPreview(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
}

TEST_F(CollectionListTest, theMainScreenOpensTheChequeList)
{
    // platform::openWindow resolves the class name to a live frm應收票據明細.
    QWidget* w = platform::openWindow("frm應收票據明細");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(dynamic_cast<frm應收票據明細*>(w), nullptr);
    w->close();
}

} // namespace
