/*
 * Opens the account and phrase list windows on a seeded database and previews their reports
 * through FakePreview, which records each page model instead of printing. The account report's
 * debit and credit marks are checked by their left edges and the whole page against a golden file.
 * accountListQuery is driven directly through four mod一般 globals to pin how its criteria combine.
 * The phrase window's print panel is checked for its starting range and locking, and for which
 * codes each scope prints.
 */
#include "accounting/frm摘要基本資料.h"
#include "accounting/frm會計科目資料.h"
#include "accounting/rpt會計科目資料表.h"
#include "accounting/rpt摘要說明資料表.h"
#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform::report;
using testing_support::DatabaseTest;
using testing_support::FakePreview;

namespace {

// The company name feeds the report header. Accounts are inserted with the credit one first, so a
// listing in code order proves the report sorts them.
class ChartListTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
        db().exec("DELETE FROM 會計科目資料");
        db().exec("INSERT INTO 會計科目資料 VALUES ('2101', '應付票據', '21', '流動負債', '貸方'),"
                  " ('1101', '現金', '11', '流動資產', '借方')");
        for (const char* code : { "00001", "00002", "00003", "00004" })
            db().exec("INSERT INTO 摘要資料 VALUES (?, ?, '')",
                { QString::fromUtf8(code), QStringLiteral("摘要") + QString::fromUtf8(code) });
    }
    // The fixture owns the window, so a test can use the returned pointer without deleting it.
    template <class W> W* open()
    {
        auto* w = new W;
        window.reset(w);
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w));
        return w;
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Returns the first placed text equal to text, or nullptr when the page has none.
    static const PageText* textAt(const Page& page, const QString& text)
    {
        for (const PageText& t : page.texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // Walks page 0 in reading order and keeps each 0000-prefixed code placed at the given left
    // edge once. Duplicates, and codes at other edges such as a range box echo, are ignored.
    static QStringList codesAt(const PageModel& model, int left)
    {
        QStringList out;
        for (const QString& t : model.pages.at(0).textsInReadingOrder())
            for (const PageText& p : model.pages.at(0).texts)
                if (p.text == t && p.rect.left.value() == left && t.startsWith(QStringLiteral("0000")) && !out.contains(t))
                    out << t;
        return out;
    }
    std::unique_ptr<core::RecordWindowBase> window;
};

TEST_F(ChartListTest, theAccountListMarksEachSideInItsHalfGolden)
{
    FakePreview preview;
    auto* w = open<frm會計科目資料>();
    w->clickButton("print");
    auto& panel = w->printPanelControl();
    // Focus lands on the first range box when the panel opens.
    EXPECT_EQ(QApplication::focusWidget(), panel.box(0));
    ASSERT_NE(panel.list(), nullptr);
    // The list box offers two entries and starts with none chosen.
    EXPECT_EQ(panel.list()->count(), 2);
    EXPECT_TRUE(panel.list()->currentText().isEmpty());
    w->findChild<QPushButton*>("ssc預覽列印")->click();
    ASSERT_EQ(preview.shown.size(), 1u);
    const Page& page = preview.shown[0].pages.at(0);
    const PageText* debit = textAt(page, "借");
    const PageText* credit = textAt(page, "貸");
    ASSERT_TRUE(debit && credit);
    // Each side's mark sits in its own column, so a debit row and a credit row differ in their
    // left edge.
    EXPECT_EQ(debit->rect.left.value(), 9450 + 400);
    EXPECT_EQ(credit->rect.left.value(), 9990 + 400);
    EXPECT_TRUE(page.hasText("合　　計："));
    EXPECT_TRUE(page.hasText("2"));
    // The footer reads the total with the count 2 and its unit as separate texts.
    EXPECT_TRUE(page.hasText("件"));
    testing_support::expectGolden("rpt會計科目資料表", preview.shown[0]);
}

struct AccountFilterCase {
    const char* name;
    const char* code;
    const char* accountName;
    const char* klass;
    const char* side;
    const char* listed;
};
void PrintTo(const AccountFilterCase& c, std::ostream* os) { *os << c.name; }

class AccountFilterTest : public ChartListTest, public ::testing::WithParamInterface<AccountFilterCase> { };

TEST_P(AccountFilterTest, theFourCriteriaNarrowTogether)
{
    // An account whose other columns are all NULL must still be listed when every criterion is
    // empty.
    db().exec("INSERT INTO 會計科目資料 VALUES ('9001', NULL, NULL, NULL, NULL)");
    const AccountFilterCase& c = GetParam();
    // The four criteria reuse the report globals; the date pair carries the code and name parts.
    mod一般::ReportDateFrom = QString::fromUtf8(c.code);
    mod一般::ReportDateTo = QString::fromUtf8(c.accountName);
    mod一般::ReportFilter1 = QString::fromUtf8(c.klass);
    mod一般::ReportFilter2 = QString::fromUtf8(c.side);
    const masters::RosterQuery q = accounting::accountListQuery();
    QSqlQuery rows = db().exec(q.sql, q.params);
    QStringList codes;
    while (rows.next())
        codes << rows.value(0).toString();
    EXPECT_EQ(codes.join(','), QString::fromUtf8(c.listed));
}

// Each criterion matches any part of its field, and the class criterion matches either class code
// or class name. The criteria combine with AND, and a percent sign matches only literally, so here
// nothing is listed.
INSTANTIATE_TEST_SUITE_P(Criteria, AccountFilterTest,
    ::testing::Values(AccountFilterCase { "emptyListsEveryAccountNullsIncluded", "", "", "", "", "1101,2101,9001" },
        AccountFilterCase { "codePart", "10", "", "", "", "1101,2101" },
        AccountFilterCase { "namePart", "", "票", "", "", "2101" },
        AccountFilterCase { "classCodeOrName", "", "", "負債", "", "2101" },
        AccountFilterCase { "side", "", "", "", "借", "1101" },
        AccountFilterCase { "allTogether", "1", "現", "11", "借方", "1101" },
        AccountFilterCase { "wildcardIsOnlyText", "%", "", "", "", "" }),
    CaseName());

TEST_F(ChartListTest, theSummaryListPrintsOneAllOrARangeGolden)
{
    FakePreview preview;
    auto* w = open<frm摘要基本資料>();
    // Editing 00003 makes it the shown record that the print panel starts from.
    w->EditAtCode("00003");
    w->clickButton("print");
    auto& panel = w->printPanelControl();
    EXPECT_EQ(panel.box(0)->text(), "00003");
    // The upper box starts as a run of z that sorts after every phrase code.
    EXPECT_EQ(panel.box(1)->text(), "zzzzz");
    EXPECT_TRUE(panel.box(0)->isReadOnly()) << "the range boxes are locked on entry";
    auto* preview_ = w->findChild<QPushButton*>("ssc預覽列印");

    // Three previews in order: the single record, the range 00003 to the end, and the same range
    // with its upper box emptied.
    panel.chooseScope(core::PrintScope::Single);
    preview_->click();
    panel.chooseScope(core::PrintScope::Range);
    EXPECT_FALSE(panel.box(0)->isReadOnly());
    preview_->click();
    panel.box(1)->clear();
    preview_->click();
    ASSERT_EQ(preview.shown.size(), 3u);
    // 180 + 400 is the left edge where the phrase codes are printed.
    EXPECT_EQ(codesAt(preview.shown[0], 180 + 400), QStringList({ "00003" }));
    EXPECT_EQ(codesAt(preview.shown[1], 180 + 400), QStringList({ "00003", "00004" }));
    EXPECT_EQ(codesAt(preview.shown[2], 180 + 400), QStringList({ "00003", "00004" }))
        << "an emptied upper box prints to the end";
    EXPECT_TRUE(preview.shown[1].pages.at(0).hasText("2"));
    testing_support::expectGolden("rpt摘要說明資料表", preview.shown[1]);
}

} // namespace
