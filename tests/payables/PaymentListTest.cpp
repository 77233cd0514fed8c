/*
 * Tests the payment search statements and the two payment list reports against a database seeded
 * with two vendors, a company name and four payment headers. found() runs the statement built by
 * payables::paymentSearch and joins the ninth column of each row, which the cases compare with
 * payment numbers in the order the statement returns them. previewList runs a list job through
 * core::PrintRoutine and returns the first page model the fake preview captured. lineTexts then
 * regroups that page's texts into rows by top coordinate, each read left to right.
 */
#include "core/WriteOffLists.h"
#include "core/PrintRoutine.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "payables/PayablesTestData.h"
#include "payables/PaymentLists.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace platform::report;
using namespace testing_support;

namespace {

class PaymentListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addPurchaseVendor(db(), "V001", "甲廠");
        addPurchaseVendor(db(), "V002", "乙廠");
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
        // Four headers: V001 pays by cheque on 0405 and by cheque plus cash on 0410 with 1000 left
        // unapplied, V002 pays cash on 0406 with 500 left unapplied and by cheque on 0301; any
        // field not given is 0 or empty through paymentHeader.
        add({ { "付款單號", "1000405001" }, { "廠商代號", "V001" }, { "日期", "1000405" }, { "支票金額", "12000" },
            { "支票號碼", "AB123" }, { "到期日", "1000505" }, { "銀行代號", "B1" }, { "付款銀行", "台銀" },
            { "合計", "12000" }, { "付款年月", "09912" } });
        add({ { "付款單號", "1000406001" }, { "廠商代號", "V002" }, { "日期", "1000406" }, { "現金", "3500" },
            { "合計", "3500" }, { "付款未銷", "500" }, { "備註", "預付" } });
        add({ { "付款單號", "1000410001" }, { "廠商代號", "V001" }, { "日期", "1000410" }, { "支票金額", "8000" },
            { "支票號碼", "CD777" }, { "到期日", "1000420" }, { "付款銀行", "土銀" }, { "現金", "1000" },
            { "合計", "9000" }, { "付款未銷", "1000" }, { "付款年月", "10001" } });
        add({ { "付款單號", "1000301001" }, { "廠商代號", "V002" }, { "日期", "1000301" }, { "支票金額", "1500" },
            { "支票號碼", "EF9" }, { "合計", "1500" } });
    }
    void add(const std::map<QString, QVariant>& fields)
    {
        // paymentHeader orders the values by the same table's columns that insertSql lists, so the
        // placeholders line up.
        db().exec(payables::paymentTable().insertSql(), paymentHeader(fields));
    }
    QString found(int criterion, const QString& text, const QString& from, const QString& to)
    {
        const payables::Statement st = payables::paymentSearch(criterion, text, from, to);
        QSqlQuery q = db().exec(st.sql, st.params);
        QStringList numbers;
        while (q.next())
            numbers << q.value(8).toString();
        return numbers.join(',');
    }
    PageModel previewList(payables::PaymentList list, const QString& from, const QString& to, const QString& vendor = {})
    {
        // The fake preview records every page model shown while it lives, so it must exist before
        // the routine runs.
        FakePreview shown;
        const auto outcome = core::PrintRoutine(
            db(), core::writeOffListPolicy(), payables::paymentListJob(list, from, to, vendor), -1);
        EXPECT_EQ(outcome, core::PrintOutcome::Previewed);
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // The detail lines' texts of the first page, each line's texts left to right.
    static QStringList lineTexts(const PageModel& model, int from = 400 + 2085)
    {
        // Texts sharing a top coordinate form one line, and the map keeps lines top to bottom;
        // texts above `from` are skipped as the page heading.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : model.pages.front().texts)
            if (t.rect.top.value() >= from)
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : rows) {
            // Pairs sort by left coordinate first, so each line reads left to right.
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            // Cells are joined with '|', e.g. "100/04/06|乙廠|1000406001|0|3,500|3,500".
            out << line.join('|');
        }
        return out;
    }
};

struct SearchCase {
    const char* name;
    int criterion;
    const char* text;
    const char* from;
    const char* to;
    const char* found; // numbers, newest first
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PaymentSearchTest : public PaymentListTest, public ::testing::WithParamInterface<SearchCase> { };

TEST_P(PaymentSearchTest, findsByItsCriterion)
{
    const SearchCase& c = GetParam();
    EXPECT_EQ(found(c.criterion, QString::fromUtf8(c.text), c.from, c.to), c.found);
}

INSTANTIATE_TEST_SUITE_P(Criteria, PaymentSearchTest,
    ::testing::Values(SearchCase { "numberWithDates", 0, "0004", "1000401", "1000430", "1000410001,1000406001,1000405001" },
        SearchCase { "vendorCode", 1, "V002", "1000201", "1000430", "1000406001,1000301001" },
        SearchCase { "shortName", 2, "甲", "1000401", "1000430", "1000410001,1000405001" },
        SearchCase { "emptyLastDateFindsNothing", 2, "甲", "1000401", "", "" },
        SearchCase { "vendorAndMonthPart", 3, "甲", "0001", "", "1000410001" },
        SearchCase { "chequeNumberWithoutDates", 4, "EF", "", "", "1000301001" }),
    CaseName());

TEST_F(PaymentListTest, paymentsOfTheRangeWithTheirCountAndTheSumOfTheirTotals)
{
    const PageModel model = previewList(payables::PaymentList::Payments, "1000401", "1000430");
    expectGolden("rpt付款銷帳明細表", model);
    // The total line counts 3 payments and sums their totals: 12,000 + 3,500 + 9,000 = 24,500; the
    // cash-only payment has no cheque number, due date or bank, so its line has fewer cells.
    EXPECT_EQ(lineTexts(model),
        QStringList({ "100/04/05|甲廠|1000405001|AB123|12,000|0|100/05/05|台銀|12,000",
            "100/04/06|乙廠|1000406001|0|3,500|3,500", "100/04/10|甲廠|1000410001|CD777|8,000|1,000|100/04/20|土銀|9,000",
            "合　　計：|3|件|24,500" }));
}

TEST_F(PaymentListTest, theUnappliedListKeepsOnlyWhatIsLeftAndAnEmptyEndDateRunsToTheEnd)
{
    const PageModel model = previewList(payables::PaymentList::Unapplied, "1000401", "", "乙");
    expectGolden("rpt付款未銷明細表", model);
    // An empty end date is stored as 9999999, so the range has no upper bound.
    EXPECT_EQ(mod一般::ReportDateTo, "9999999");
    // Vendor 乙 leaves 1000406001 with its 500 unapplied and its note; the count line carries no
    // sum here.
    EXPECT_EQ(lineTexts(model), QStringList({ "1000406001|100/04/06|乙廠|0|3,500|500|預付", "合　　計：|1|件" }));
    EXPECT_TRUE(dumpPageModel(model).contains("999/99/99")) << "an empty end date heads 999/99/99";
}

TEST_F(PaymentListTest, anEmptyListSaysSoUnderItsOwnWords)
{
    FakePreview shown;
    // No payment falls in May, so the routine ends with NoRows and an information message instead
    // of a preview.
    const auto outcome = core::PrintRoutine(db(), core::writeOffListPolicy(),
        payables::paymentListJob(payables::PaymentList::Payments, "1000501", "1000531", ""), -1);
    EXPECT_EQ(outcome, core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "資料庫中沒有符合條件的資料!");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Information);
}

} // namespace
