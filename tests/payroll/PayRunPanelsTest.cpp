// The pay-run window's search and print panels: the search grid over a pay-date range and an
// employee, the payslips of a pay date over a code range, and the toolbar's payslip preview.

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "payroll/PayrollTestData.h"
#include "payroll/frm薪資發放系統.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "sales/邊界設定.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace platform::report;
using namespace testing_support;

namespace {

class PayRunPanelsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::setFixedNow(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
        addPayMonth(db());
        addPersonnel(db(), "E002", "李大華");
        addPersonnel(db(), "E003", "張三");
        payroll::PayRecordStore store(db());
        // Stored pay records: E001 and E002 on 1140305, and E002 again on 1140205, so the search
        // has two dates and the print panel has a second employee.
        store.save(marchOfE001());
        store.save(payValues("1140305", "E002", { "本薪", "25000", "實發金額", "25000" }));
        store.save(payValues("1140205", "E002", { "實發金額", "24000" }));
        store.save(payValues("1140305", "X999", { "實發金額", "1" })); // no personnel row
        platform::registerWindow("frm人事輔助視窗", [this] {
            return new StandIn([this] {
                ++pickerOpened;
                mod一般::PickResult.fill(QString());
                if (!pick.isEmpty()) {
                    mod一般::PickResult[0] = pick;
                    mod一般::PickResult[1] = QStringLiteral("張三");
                }
            });
        });
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm薪資發放系統>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    // Grid rows count from 1. Column 5 holds the pay record number (pay date followed by code),
    // which makes a row's identity easy to compare.
    QStringList gridKeys()
    {
        platform::ResultGrid* grid = window->queryPanelControl().grid();
        QStringList keys;
        for (int r = 1; r <= grid->rowCount(); ++r)
            keys << grid->text(r, 5);
        return keys;
    }
    // Both helpers find print-panel widgets by object name.
    QLineEdit* printBox(const char* name) { return window->printPanelControl().findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QLabel* printLabel(const char* name) { return window->printPanelControl().findChild<QLabel*>(QString::fromUtf8(name)); }
    std::unique_ptr<frm薪資發放系統> window;
    FakePreview backstop; // a preview a test did not expect never blocks
    int pickerOpened = 0;
    QString pick;
};

TEST_F(PayRunPanelsTest, searchListsTheRangeNewestFirstAndOpensARecord)
{
    open();
    QComboBox* employees = window->employeeCombo();
    // Four entries for three personnel rows. Entry 1 pads the code before the name.
    ASSERT_EQ(employees->count(), 4);
    EXPECT_EQ(employees->itemText(1), "E001        王小明");

    window->clickButton("search");
    EXPECT_EQ(window->CurrentMode, "查詢");
    // The 5th of the month 180 days ago to the end of this month; X999 has no personnel row.
    EXPECT_EQ(window->queryPanelControl().box(0)->text(), "1130905");
    EXPECT_EQ(window->queryPanelControl().box(1)->text(), "1140331");
    // The newest pay date comes first, and codes ascend within 1140305.
    EXPECT_EQ(gridKeys(), QStringList({ "1140305E001", "1140305E002", "1140205E002" }));
    platform::ResultGrid* grid = window->queryPanelControl().grid();
    EXPECT_EQ(grid->text(1, 2), "E001  王小明");
    EXPECT_EQ(grid->text(1, 3), "0123456789");
    // Column 3 carries E001's transfer account from its personnel row, and column 4 carries the
    // stored net pay.
    EXPECT_EQ(grid->text(1, 4), "33989");

    employees->setCurrentIndex(2); // E002, cut to its code
    window->queryPanelControl().box(0)->setText("1140301");
    // With the start moved to 1140301 and E002 chosen, only one record is left, and it becomes the
    // current row.
    window->queryPanelControl().RunMasterQuery();
    EXPECT_EQ(gridKeys(), QStringList({ "1140305E002" }));
    EXPECT_EQ(window->queryPanelControl().grid()->currentRow(), 1);

    // Opening the current row switches to edit mode and loads that record into the pay boxes.
    window->queryPanelControl().openCurrentRow();
    EXPECT_EQ(window->CurrentMode, "修改");
    EXPECT_EQ(window->payBox("txt薪資單號")->text(), "1140305E002");
    EXPECT_EQ(window->payBox("txt實發金額")->text(), "25000");

    // Back in search mode the criteria of the last run stand.
    window->clickButton("search");
    EXPECT_EQ(window->queryPanelControl().box(0)->text(), "1140301");
    EXPECT_EQ(gridKeys(), QStringList({ "1140305E002" }));
}

TEST_F(PayRunPanelsTest, printPanelProposesTheRangeAndPrintsPayslips)
{
    open();
    window->clickButton("print");
    EXPECT_EQ(window->CurrentMode, "列印");
    // The proposed code range runs from E001 to E003, the first and last personnel codes. X999 has
    // no personnel row and is not proposed.
    EXPECT_EQ(printBox("txt發薪日期列印")->text(), "1140305");
    EXPECT_EQ(printBox("txt員工代號_列印0")->text(), "E001");
    EXPECT_EQ(printLabel("lbl員工姓名_列印0")->text(), "王小明");
    EXPECT_EQ(printBox("txt員工代號_列印1")->text(), "E003");
    EXPECT_EQ(printLabel("lbl員工姓名_列印1")->text(), "張三");

    // A typed code empties its name; Enter finds the code, else the picker.
    printBox("txt員工代號_列印1")->setText("李大華");
    EXPECT_EQ(printLabel("lbl員工姓名_列印1")->text(), "");
    // The typed text matches E002 by name, so the lookup fills the code and its label without
    // opening the picker.
    window->LookupPrintEmployee(1);
    EXPECT_EQ(printBox("txt員工代號_列印1")->text(), "E002");
    EXPECT_EQ(printLabel("lbl員工姓名_列印1")->text(), "李大華");
    EXPECT_EQ(pickerOpened, 0);
    printBox("txt員工代號_列印1")->setText("NOBODY");
    // NOBODY matches no code or name, so the picker opens. With `pick` empty it returns nothing
    // and the box keeps its text.
    window->LookupPrintEmployee(1);
    EXPECT_EQ(pickerOpened, 1);
    EXPECT_EQ(printBox("txt員工代號_列印1")->text(), "NOBODY");
    pick = "E003";
    window->PickPrintEmployee(1);
    EXPECT_EQ(printBox("txt員工代號_列印1")->text(), "E003");
    EXPECT_EQ(printLabel("lbl員工姓名_列印1")->text(), "張三");

    // A FakePreview records the previews shown while it exists. `backstop` covers the other tests.
    FakePreview shown;
    QPushButton* previewButton = window->printPanelControl().findChild<QPushButton*>("ssc預覽列印");
    previewButton->click();
    // The range E001..E002 on 1140305 holds exactly two pay records.
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].pages.size(), 2u); // E001 and E002 of 1140305
    EXPECT_EQ(window->CurrentMode, "列印");

    // An empty last code prints up to the end.
    printBox("txt員工代號_列印1")->clear();
    // Cleared, the range takes in E001, E002 and X999 on 1140305, giving three pages. Printing
    // does not need the personnel row that the search grid requires.
    previewButton->click();
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown[1].pages.size(), 3u);

    struct Case {
        const char* date;
        const char* message;
    };
    // 11403 is too short, 1140230 is February 30, and 1150305 is a valid date with no records.
    // Each case shows a message and no preview, which is why the count at the end is still 2.
    for (const Case& c : { Case { "11403", "「發薪日期」日期輸入錯誤!" }, Case { "1140230", "「發薪日期」日期輸入錯誤!" },
             Case { "1150305", "查無任何資料!" } }) {
        printBox("txt發薪日期列印")->setText(QString::fromUtf8(c.date));
        previewButton->click();
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message)) << c.date;
    }
    EXPECT_EQ(shown.shown.size(), 2u);
}

TEST_F(PayRunPanelsTest, previewButtonShowsTheRecordsPayslipOnHalfLetter)
{
    // A shared setting, cleared so that another test's value cannot change the page checked below.
    sales::HalfSheetPaperCode = QString();
    open();
    QAction* preview = window->button("preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isEnabled()); // nothing shown in add mode
    window->clickButton("edit"); // the greatest number: 1140305X999
    window->EditAtCode("1140305E001");
    EXPECT_TRUE(preview->isEnabled());
    // The page checks and the golden file below are for the panel with dot matrix turned off.
    window->printPanelControl().setDotMatrix(false);
    FakePreview shown;
    window->clickButton("preview");
    ASSERT_EQ(shown.shown.size(), 1u);
    const PageModel& model = shown.shown[0];
    ASSERT_EQ(model.pages.size(), 1u);
    const Page& page = model.pages[0];
    EXPECT_EQ(page.paperCode, 256);
    EXPECT_EQ(page.height.value(), 7920);
    // The page prints amounts with thousands separators (1,500 and 33,989), leave days with two
    // decimals (1.50), and units as separate texts.
    for (const char* text : { "甲公司 員工薪資表", "加班費１：", "634", "3.17", "時", "事　　假：", "1,500", "1.50", "天",
             "交通費：", "實領金額：", "NT$", "33,989" })
        EXPECT_TRUE(page.hasText(QString::fromUtf8(text))) << text;
    expectGolden("rpt員工薪資表_xp", model);
}

} // namespace
