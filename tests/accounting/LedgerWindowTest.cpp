// The books' criteria windows: this month at the first activation, the voucher-date checks,
// the account boxes' lookup and picker, and the keys that close them.

#include "LedgerFixture.h"

#include "accounting/LedgerWindows.h"
#include "accounting/會計科目資料.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using testing_support::StandIn;

namespace {

// Opens each book's criteria window through its menu unit and drives its boxes, keys and picker
// button. SetUp fixes the clock to 10 February 2024 and loads the ledger fixture. It also replaces
// the account picker with a StandIn that records the search text it was opened with and, when
// pickerChoice is set, looks that account up. Tests call open before box or type, since both read
// the window it stores. TearDown deletes any window still alive and restores the real window
// registrations.
class LedgerWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A leap February: the proposed range ends on the 29th.
        platform::setFixedNow(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        testing_support::addLedgerFixture(db());
        platform::registerWindow("frm會計科目輔助視窗", [this] {
            return new StandIn([this] {
                pickedWith << lookups::PickSearchText;
                mod一般::PickResult.fill(QString());
                if (!pickerChoice.isEmpty())
                    accounting::LookupAccount(db(), pickerChoice);
            });
        });
    }
    void TearDown() override
    {
        delete window;
        platform::registerAllWindows();
        DatabaseTest::TearDown();
    }
    void open(const char* unit)
    {
        window = dynamic_cast<core::CriteriaWindow*>(platform::openWindow(QString::fromUtf8(unit)));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(testing_support::waitActive(window));
    }
    QLineEdit* box(const QString& name) { return window->box(name); }
    void type(const QString& name, const QString& text)
    {
        box(name)->setFocus();
        box(name)->selectAll();
        testing_support::typeText(box(name), text);
    }

    QPointer<core::CriteriaWindow> window;
    QStringList pickedWith;
    QString pickerChoice;
};

TEST_F(LedgerWindowTest, everyBookOpensOnThisMonthFromItsMenuItem)
{
    // Each book must propose this month, put the focus in the first date box, leave any account
    // box empty, and close on Escape.
    for (const char* unit : { "frm普通日記帳", "frm現金帳", "frm明細分類帳", "frm總分類帳", "frm試算表" }) {
        open(unit);
        EXPECT_EQ(box("txt傳票日期0")->text(), "1130201") << unit;
        EXPECT_EQ(box("txt傳票日期1")->text(), "1130229") << unit;
        EXPECT_TRUE(box("txt傳票日期0")->hasFocus()) << unit;
        if (QLineEdit* account = box("txt科目代號0")) {
            EXPECT_EQ(account->text(), "") << unit;
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Closing may either destroy the window or only hide it; both pass.
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << unit;
        delete window;
    }
}

struct DateCase {
    const char* name;
    QString from, to;
    bool refused;
    QString focused; // the box that takes the focus when refused
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class LedgerDateCheck : public LedgerWindowTest, public ::testing::WithParamInterface<DateCase> { };

TEST_P(LedgerDateCheck, refusesAnImpossibleVoucherDate)
{
    open("frm普通日記帳");
    box("txt傳票日期0")->setText(GetParam().from);
    box("txt傳票日期1")->setText(GetParam().to);
    testing_support::FakePreview shown;
    messages.shown.clear();
    const auto outcome = window->printOrPreview(-1);
    // A refused date previews nothing, returns no outcome, shows one error and moves the focus to
    // the offending box.
    if (GetParam().refused) {
        EXPECT_FALSE(outcome.has_value());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().text, "「傳票日期」日期輸入錯誤!");
        EXPECT_EQ(messages.last().title, "錯誤");
        EXPECT_TRUE(box(GetParam().focused)->hasFocus());
    } else {
        EXPECT_TRUE(outcome.has_value());
        EXPECT_EQ(shown.shown.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(LedgerWindowTest, LedgerDateCheck,
    ::testing::Values(DateCase { "fiveDigits", "11301", "1130228", true, "txt傳票日期0" },
        DateCase { "thirtiethOfFebruary", "1130101", "1130230", true, "txt傳票日期1" },
        DateCase { "sixDigitsGetALeadingZero", "990101", "1130228", false, {} },
        DateCase { "bothEmpty", "", "", false, {} }),
    CaseName());

TEST_F(LedgerWindowTest, anAccountBoxLooksItsCodeUpOrOpensThePicker)
{
    open("frm明細分類帳");
    // A known code confirmed with Return puts the account's name in the label without opening the
    // picker.
    type("txt科目代號0", "1101");
    QTest::keyClick(box("txt科目代號0"), Qt::Key_Return);
    EXPECT_EQ(window->label("txt科目代號0"), "現金");
    EXPECT_TRUE(pickedWith.isEmpty());

    type("txt科目代號0", "1");
    EXPECT_EQ(window->label("txt科目代號0"), "") << "a change empties the name";

    // A code no account has: the picker searches the typed text; no choice empties the box.
    type("txt科目代號1", "9z");
    EXPECT_EQ(box("txt科目代號1")->text(), "9Z") << "typed upper-case";
    QTest::keyClick(box("txt科目代號1"), Qt::Key_Return);
    // The picker opens with the typed text; with pickerChoice empty it picks nothing, and box and
    // label are cleared.
    EXPECT_EQ(pickedWith, QStringList({ "9Z" }));
    EXPECT_EQ(box("txt科目代號1")->text(), "");
    EXPECT_EQ(window->label("txt科目代號1"), "");

    // The picker button lists every account and fills box and label with the choice.
    pickerChoice = "4101";
    window->findChild<QPushButton*>("scmd科目代號1")->click();
    EXPECT_EQ(pickedWith.last(), "");
    EXPECT_EQ(box("txt科目代號1")->text(), "4101");
    EXPECT_EQ(window->label("txt科目代號1"), "銷貨收入");
}

TEST_F(LedgerWindowTest, aPrintSetsTheCriteriaAndKeepsTheBoxes)
{
    open("frm試算表");
    box("txt科目代號0")->setText("2");
    testing_support::FakePreview shown;
    EXPECT_EQ(window->printOrPreview(-1), core::PrintOutcome::Previewed);
    EXPECT_EQ(mod一般::ReportDateFrom, "1130201");
    EXPECT_EQ(mod一般::ReportDateTo, "1130229");
    EXPECT_EQ(mod一般::ReportFrom, "2");
    // An empty last-account box is stored as this run of z's.
    EXPECT_EQ(mod一般::ReportTo, "zzzzzzzzzz");
    EXPECT_EQ(box("txt傳票日期0")->text(), "1130201");
    window->findChild<QAction*>("exit")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

} // namespace
