/*
 * Tests the printed stock receipt lists and the material register by previewing them into a fake
 * preview. Each page model is compared both to a golden file and to the texts of each printed
 * line. SetUp stores a company name for the heading, and receipts() stores two receipt documents.
 * openWindow shows a window and clicks its print button before the test calls the window's print
 * method.
 */
#include "core/PrintPanel.h"
#include "core/公司基本資料.h"
#include "stock/StockTestData.h"
#include "stock/frm物料入庫作業.h"
#include "stock/frm物料管理系統.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/Deadlines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using stock::MovementLine;
using testing_support::addMaterial;

namespace {

class StockListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    void receipts()
    {
        stock::StockMovementStore store(db(), stock::MovementKind::receipt());
        store.add({ "100040001", "1000413", "" },
            { MovementLine { "M0001", "金箔", "2", "張" }, MovementLine { "M0002", "銀箔", "1234", "張" } });
        store.add({ "100040002", "1000414", "" },
            { MovementLine { "M0001", "金箔", "3", "張" }, MovementLine { "M0003", "銅箔", "0", "張" } });
    }
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
    // return void.
    template <class Window> std::unique_ptr<Window> openWindow()
    {
        auto w = std::make_unique<Window>();
        w->show();
        EXPECT_TRUE(testing_support::waitActive(w.get()));
        w->clickButton("print");
        return w;
    }
    // The texts below the heading of the first page, a line each, left to right.
    static QStringList lineTexts(const PageModel& model, int headingHeight)
    {
        // Groups the first page's texts below the given height by their top coordinate. std::map
        // keeps the groups sorted, so the lines come out top to bottom.
        std::map<int, std::vector<std::pair<int, QString>>> rows;
        for (const PageText& t : model.pages.front().texts)
            if (t.rect.top.value() > 400 + headingHeight)
                rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
        QStringList out;
        for (auto& [top, texts] : rows) {
            // Pairs sort by left coordinate first, so each line reads left to right, as
            // "cell|cell|...".
            std::sort(texts.begin(), texts.end());
            QStringList line;
            for (auto& [left, text] : texts)
                line << text;
            out << line.join('|');
        }
        return out;
    }
};

TEST_F(StockListTest, detailListPrintsNumberAndDateOnADocumentsFirstLine)
{
    receipts();
    auto w = openWindow<frm物料入庫作業>();
    testing_support::FakePreview shown;
    EXPECT_EQ(w->PrintMovementList(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(shown.shown.size(), 1u);
    testing_support::expectGolden("rpt物料入庫明細表", shown.shown.front());
    // The number and date print only on each document's first line. 1000413 prints as 100/04/13,
    // 1234 as 1,234, and the total counts the 4 lines.
    EXPECT_EQ(lineTexts(shown.shown.front(), 2280),
        QStringList({ "100040001|100/04/13|M0001|金箔|2|張", "M0002|銀箔|1,234|張", "100040002|100/04/14|M0001|金箔|3|張",
            "M0003|銅箔|0|張", "合　　計：|4|件" }));
}

TEST_F(StockListTest, summaryTotalsPerMaterialAndLeavesZeroOut)
{
    receipts();
    auto w = openWindow<frm物料入庫作業>();
    // Chooses the summary report. Typing M as the upper code pads it with 14 z's to 15 characters.
    // M0001's 2 and 3 sum to 5, M0003's 0 is left out, and the total counts 2 materials.
    w->listPanel()->chooseReport(1);
    w->listPanel()->box(3)->setText("M");
    EXPECT_EQ(w->listCriteria().codeTo, "M" + QString(14, 'z'));
    testing_support::FakePreview shown;
    EXPECT_EQ(w->PrintMovementList(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(shown.shown.size(), 1u);
    testing_support::expectGolden("rpt物料入庫彙總表", shown.shown.front());
    EXPECT_EQ(lineTexts(shown.shown.front(), 2280), QStringList({ "M0001|金箔|5", "M0002|銀箔|1,234", "合　　計：|2|件" }));
}

TEST_F(StockListTest, noRowsSaysSo)
{
    // With no receipts stored, the print returns NoRows, shows its message and previews nothing.
    auto w = openWindow<frm物料入庫作業>();
    testing_support::FakePreview shown;
    EXPECT_EQ(w->PrintMovementList(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_TRUE(shown.shown.empty());
}

TEST_F(StockListTest, registerFollowsTheStockBoxes)
{
    addMaterial(db(), "A", "甲", "5", "V1", "甲廠", "10");
    addMaterial(db(), "B", "乙", "0", "V1", "甲廠", "1");
    addMaterial(db(), "C", "丙", "-2", "V1", "甲廠", "0");
    addMaterial(db(), "D", "丁", "", "V1", "甲廠", "");
    db().exec("UPDATE 物料資料 SET 成本 = '1234.5' WHERE 物料代號 = 'A'");
    auto w = openWindow<frm物料管理系統>();
    // With only the safety-stock box checked, A, B and C are listed, but not D with its blank
    // stock and safety stock. A's cost 1234.5 prints as 1,234.5. With the stock box also checked,
    // only A, the one with positive stock, remains.
    w->findChild<QCheckBox*>("schk安全存量")->setChecked(true);
    testing_support::FakePreview shown;
    EXPECT_EQ(w->PrintRegister(-1), core::PrintOutcome::Previewed);
    ASSERT_EQ(shown.shown.size(), 1u);
    testing_support::expectGolden("rpt物料名冊資料表", shown.shown.front());
    EXPECT_EQ(lineTexts(shown.shown.front(), 2265),
        QStringList({ "A|甲|1,234.5|5|甲廠", "B|乙|0|0|甲廠", "C|丙|0|-2|甲廠", "合　　計：|3|件" }));
    w->findChild<QCheckBox*>("schk庫存")->setChecked(true);
    EXPECT_EQ(w->PrintRegister(-1), core::PrintOutcome::Previewed);
    EXPECT_EQ(lineTexts(shown.shown.back(), 2265), QStringList({ "A|甲|1,234.5|5|甲廠", "合　　計：|1|件" }));
}

TEST_F(StockListTest, registerSaysWhenNothingMatchesAndPadsTheUpperCode)
{
    // With no materials at all, the register returns NoRows. With A typed in the first range box,
    // A and AZ9 are printed and B is not.
    auto w = openWindow<frm物料管理系統>();
    testing_support::FakePreview shown;
    EXPECT_EQ(w->PrintRegister(-1), core::PrintOutcome::NoRows);
    EXPECT_EQ(messages.last().text, "查無任何資料!");
    EXPECT_TRUE(shown.shown.empty());

    addMaterial(db(), "A", "甲", "5", "V1", "甲廠", "10");
    addMaterial(db(), "AZ9", "乙", "1", "V1", "甲廠", "1");
    addMaterial(db(), "B", "丙", "1", "V1", "甲廠", "1");
    w->findChild<QLineEdit*>("txt列印範圍1")->setText("A");
    ASSERT_EQ(w->PrintRegister(-1), core::PrintOutcome::Previewed);
    QStringList codes;
    for (const QString& line : lineTexts(shown.shown.back(), 2265))
        codes << line.section(u'|', 0, 0);
    EXPECT_EQ(codes, QStringList({ "A", "AZ9", "合　　計：" })) << "an upper code A reaches every code that begins with it";
}

} // namespace
