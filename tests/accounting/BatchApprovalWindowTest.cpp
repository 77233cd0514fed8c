// 整批審單作業: the year-month boxes, their checks and the run.

#include "accounting/VoucherTestData.h"
#include "accounting/frm整批審單作業.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::addTransferVoucher;
using testing_support::approvalOf;

namespace {

// Each test builds its window only after it has inserted its vouchers, so the window opens on the
// data the test prepared.
class BatchApprovalWindowTest : public testing_support::DatabaseTest {
protected:
    void open()
    {
        window = std::make_unique<frm整批審單作業>();
        window->show();
        // Fails the test at once if the window never becomes active, since the later clicks and
        // focus checks need it on screen.
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown runs, so it never outlives the
        // fixture's database.
        window.reset();
        DatabaseTest::TearDown();
    }
    std::unique_ptr<frm整批審單作業> window;
};

// The two vouchers dated 1000101 and 1001231 fall inside the boxes' 10001–10012 range, so they are
// marked. The one dated 1010101 lies outside it and stays unmarked.
TEST_F(BatchApprovalWindowTest, opensOnTheCurrentRocYearAndApprovesItsVouchers)
{
    addTransferVoucher(db(), "10001010001", "1000101");
    addTransferVoucher(db(), "10012310001", "1001231");
    addTransferVoucher(db(), "10101010001", "1010101");
    open();
    EXPECT_EQ(window->fromBox()->text(), "10001");
    EXPECT_EQ(window->toBox()->text(), "10012");
    window->findChild<QPushButton*>("scmd確定")->click();
    // Two messages appear: the confirmation question, then the result.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "確定要進行整批審單作業嗎?");
    EXPECT_EQ(messages.shown[1].text, "整批審單成功!!");
    EXPECT_EQ(messages.shown[1].title, "執行結果");
    EXPECT_EQ(approvalOf(db(), "10001010001"), "V");
    EXPECT_EQ(approvalOf(db(), "10012310001"), "V");
    EXPECT_EQ(approvalOf(db(), "10101010001"), "<null>");
    EXPECT_EQ(window->fromBox()->text(), "10001") << "the boxes keep their values";
}

TEST_F(BatchApprovalWindowTest, aRangeWithoutVouchersStillSucceeds)
{
    open();
    // Calls the run directly, bypassing the button. With no vouchers in range, the run still asks
    // for confirmation and reports success.
    window->BatchApproveVouchers();
    EXPECT_EQ(messages.texts(), QStringList({ "確定要進行整批審單作業嗎?", "整批審單成功!!" }));
}

struct RefusedCase {
    const char* name;
    const char* from;
    const char* to;
    bool focusOnEnd;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Reuses the window fixture, parameterised by the two box texts and the box that should take the
// focus.
class BatchApprovalRefusedTest : public BatchApprovalWindowTest, public testing::WithParamInterface<RefusedCase> { };

TEST_P(BatchApprovalRefusedTest, anImpossibleYearMonthIsRefusedWithTheFocusOnItsBox)
{
    addTransferVoucher(db(), "10001010001", "1000101");
    open();
    window->fromBox()->setText(QString::fromUtf8(GetParam().from));
    window->toBox()->setText(QString::fromUtf8(GetParam().to));
    window->BatchApproveVouchers();
    EXPECT_EQ(messages.texts(), QStringList({ "「年月」日期輸入錯誤！" }));
    // The focus goes to the box that failed. With an empty end box, that is the end box; otherwise
    // it is the start box.
    EXPECT_EQ(QApplication::focusWidget(), GetParam().focusOnEnd ? window->toBox() : window->fromBox());
    EXPECT_EQ(approvalOf(db(), "10001010001"), "<null>");
}

// A month of 13, an empty end and an empty start are each refused before anything is marked.
INSTANTIATE_TEST_SUITE_P(Boxes, BatchApprovalRefusedTest,
    testing::Values(RefusedCase { "thirteenthMonth", "10013", "10012", false },
        RefusedCase { "emptyEnd", "10001", "", true }, RefusedCase { "emptyStart", "", "10012", false }),
    CaseName());

TEST_F(BatchApprovalWindowTest, fourDigitsGainALeadingZeroAndLettersAreDropped)
{
    open();
    QLineEdit* from = window->fromBox();
    from->setFocus();
    from->selectAll();
    // Typing "9a912" keeps only "9912". Moving the focus away then pads the four digits to
    // "09912".
    testing_support::typeText(from, "9a912");
    window->toBox()->setFocus();
    EXPECT_EQ(from->text(), "09912");
}

} // namespace
