/*
 * Previews three delivery lists (status, daily and customer stock) against a seeded database and
 * compares the laid-out page texts row by row. SetUp adds customers C01 and AB2 and saves a
 * company name. lines() rebuilds detail rows from a page by grouping the texts below a cut-off by
 * their top and ordering each group by left edge. preview() fills named boxes, asks the window for
 * a preview while a FakePreview collects what is shown, and returns the first shown model, or an
 * empty one when nothing was shown.
 */
#include "core/mod一般.h"
#include "core/公司基本資料.h"
#include "platform/db/Db.h"
#include "platform/forms/Windows.h"
#include "sales/DeliveryLists.h"
#include "sales/DeliveryNoteTestData.h"
#include "sales/OrderTestData.h"
#include "sales/frm客戶庫存表.h"
#include "sales/frm每日送貨明細.h"
#include "sales/frm送貨狀況表.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/InputMethod.h"
#include "support/StandIn.h"
#include "support/Deadlines.h"

#include "lookups/LookupGlobals.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using testing_support::addDeliveryNote;
using testing_support::addNoteLine;
using testing_support::addOrder;

namespace {

// A list page's detail lines: the texts of each line, keyed by the line's top.
std::vector<std::vector<QString>> lines(const Page& page, Twips below)
{
    // The std::map keeps rows ordered top to bottom; texts at or above `below` are the heading and
    // are dropped.
    std::map<int, std::vector<std::pair<int, QString>>> rows;
    for (const PageText& t : page.texts)
        if (t.rect.top > below)
            rows[t.rect.top.value()].push_back({ t.rect.left.value(), t.text });
    std::vector<std::vector<QString>> out;
    for (auto& [top, texts] : rows) {
        // The pairs sort by left edge first, so each row reads left to right; equal lefts fall
        // back to text order.
        std::sort(texts.begin(), texts.end());
        std::vector<QString> line;
        for (auto& [left, text] : texts)
            line.push_back(text);
        out.push_back(line);
    }
    return out;
}

class DeliveryListTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testing_support::addCustomer(db(), QStringLiteral("C01"), QStringLiteral("大華"));
        testing_support::addCustomer(db(), QStringLiteral("AB2"), QStringLiteral("東亞"));
        core::CompanyData company;
        company.公司名稱 = QStringLiteral("燙金工作室");
        core::saveCompanyData(db(), company);
    }
    // The window's preview with the given criteria (an empty upper date stays empty).
    PageModel preview(core::CriteriaWindow& w, const std::map<QString, QString>& boxes)
    {
        for (const auto& [name, text] : boxes)
            w.box(name)->setText(text);
        testing_support::FakePreview shown;
        // The argument -1 is passed to request a preview; printOrPreview's return value is used
        // only in the invalid-date test.
        w.printOrPreview(-1);
        // When nothing was shown, for example after a no-data message, the empty model has no
        // pages.
        return shown.shown.empty() ? PageModel {} : shown.shown.front();
    }
    // Detail texts must start below this top; everything above counts as the page heading.
    static constexpr Twips headingBottom { 400 + 1995 };
};

TEST_F(DeliveryListTest, statusListShowsEachOrderOnceWithItsRunningQuantityOnItsLastDelivery)
{
    addOrder(db(), QStringLiteral("O1"), QStringLiteral("1000301"), QStringLiteral("C01"),
        { { QStringLiteral("數量"), QStringLiteral("5000") }, { QStringLiteral("品名"), QStringLiteral("紙盒") } });
    addOrder(db(), QStringLiteral("O2"), QStringLiteral("1000302"), QStringLiteral("AB2"),
        { { QStringLiteral("數量"), QStringLiteral("300") }, { QStringLiteral("品名"), QStringLiteral("卡片") } });
    addDeliveryNote(db(), QStringLiteral("D1"), QStringLiteral("C01"), QStringLiteral("1000401"));
    addNoteLine(db(), QStringLiteral("D1"), 1, QStringLiteral("O1"), QStringLiteral("1000.5"));
    addDeliveryNote(db(), QStringLiteral("D2"), QStringLiteral("C01"), QStringLiteral("1000405"));
    addNoteLine(db(), QStringLiteral("D2"), 1, QStringLiteral("O1"), QStringLiteral("1200"));
    addDeliveryNote(db(), QStringLiteral("D5"), QStringLiteral("AB2"), QStringLiteral("1000405"));
    addNoteLine(db(), QStringLiteral("D5"), 1, QStringLiteral("O2"), QStringLiteral("300"));
    addDeliveryNote(db(), QStringLiteral("D3"), QStringLiteral("C01"), QStringLiteral("1000410"));
    addNoteLine(db(), QStringLiteral("D3"), 1, QStringLiteral("O1"), QStringLiteral("800"));
    addDeliveryNote(db(), QStringLiteral("D4"), QStringLiteral("C01"), QStringLiteral("1000501"));
    addNoteLine(db(), QStringLiteral("D4"), 1, QStringLiteral("O1"), QStringLiteral("999"));

    frm送貨狀況表 w;
    w.activate();
    EXPECT_EQ(w.text(QStringLiteral("txt日期_起")), QStringLiteral("1000401"));
    EXPECT_EQ(w.text(QStringLiteral("txt日期_末")), QStringLiteral("1000430"));
    const PageModel model = preview(w, {});
    ASSERT_EQ(model.pages.size(), 1u);
    // O1 shows three April deliveries: 1000.5 + 1200 + 800 = 3000.5, printed rounded as 3,001 on
    // its last delivery row. D4 lies after the default range, so it is left out.
    const std::vector<std::vector<QString>> expected = {
        { "O1", "03/01", "大華", "紙盒", "A4", "5,000", "100/04/01", "1,000.5" },
        { "100/04/05", "1,200" },
        { "100/04/10", "800", "3,001" },
        { "O2", "03/02", "東亞", "卡片", "A4", "300", "100/04/05", "300", "300" },
        { "合　　計：", "4", "件" },
    };
    EXPECT_EQ(lines(model.pages[0], headingBottom), expected);
    EXPECT_TRUE(model.pages[0].hasText(mod一般::RocTodayText())) << "print date";

    // The filters narrow the rows and so the running quantity; an open end date reads 999/99/99.
    const PageModel narrowed = preview(
        w, { { QStringLiteral("txt日期_末"), QString() }, { QStringLiteral("txt客戶代號"), QStringLiteral("大") } });
    ASSERT_EQ(narrowed.pages.size(), 1u);
    EXPECT_TRUE(narrowed.pages[0].hasText(QStringLiteral("999/99/99")));
    EXPECT_TRUE(narrowed.pages[0].hasText(QStringLiteral("4,000")));
    EXPECT_FALSE(narrowed.pages[0].hasText(QStringLiteral("東亞")));
}

TEST_F(DeliveryListTest, dailyListShowsEachDeliveryOnceAndLeavesUnheldColumnsEmpty)
{
    addDeliveryNote(db(), QStringLiteral("D1"), QStringLiteral("C01"), QStringLiteral("1000402"));
    addNoteLine(db(), QStringLiteral("D1"), 1, QStringLiteral("O1"), QStringLiteral("1200"), QStringLiteral("0"));
    addNoteLine(db(), QStringLiteral("D1"), 2, QStringLiteral("O2"), QStringLiteral("0"), QStringLiteral("4"),
        QStringLiteral("卡片"));
    addNoteLine(
        db(), QStringLiteral("D1"), 3, QStringLiteral("O3"), QString(), QStringLiteral("2"), QStringLiteral("標籤"));
    addDeliveryNote(db(), QStringLiteral("D2"), QStringLiteral("AB2"), QStringLiteral("1000401"));
    addNoteLine(db(), QStringLiteral("D2"), 1, QStringLiteral("O4"), QStringLiteral("7"), QStringLiteral("1"),
        QStringLiteral("貼紙"));

    frm每日送貨明細 w;
    w.activate();
    const PageModel model = preview(w, {});
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].paperCode, PaperCode::Letter);
    // Deliveries are ordered by date, so the earlier D2 comes first; D1's later lines show only
    // their own columns. The third line shows that an empty quantity leaves its column blank.
    const std::vector<std::vector<QString>> expected = {
        { "D2", "04/01", "東亞", "貼紙", "7", "1" },
        { "D1", "04/02", "大華", "紙盒", "1,200" },
        { "卡片", "0", "4" },
        { "標籤", "2" },
        { "合　　計：", "4", "件" },
    };
    EXPECT_EQ(lines(model.pages[0], headingBottom), expected);
    for (const char* heading : { "規　格", "材　質", "總  數", "車  數" })
        EXPECT_TRUE(model.pages[0].hasText(QString::fromUtf8(heading))) << heading;

    // A product text matches a part of the name; nothing found says so.
    EXPECT_EQ(preview(w, { { QStringLiteral("txt品名"), QStringLiteral("卡") } }).pages.size(), 1u);
    // A "%" matches itself, not any name, so nothing is found and no page is shown.
    EXPECT_TRUE(preview(w, { { QStringLiteral("txt品名"), QStringLiteral("%") } }).pages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("查無任何資料!"));
}

TEST_F(DeliveryListTest, stockListChoicesSelectOrdersWithSomethingLeftToDeliver)
{
    const auto order
        = [&](const char* number, const char* quantity, const char* shipped, const char* done, const QVariant& closed) {
              addOrder(db(), QString::fromUtf8(number), QStringLiteral("1000405"), QStringLiteral("C01"),
                  { { QStringLiteral("數量"), QString::fromUtf8(quantity) },
                      { QStringLiteral("已出數量"), QString::fromUtf8(shipped) },
                      { QStringLiteral("完成日期"), QString::fromUtf8(done) }, { QStringLiteral("送清"), closed } });
          };
    // Each order is set up to test one case of the 完成 and 送清 choices.
    order("O1", "100", "40", "1000410", QStringLiteral("N")); // done, open
    // A null 送清 counts as not closed, since O2 appears under 未送清.
    order("O2", "100", "0", "", QVariant()); // not done, open (Null)
    order("O3", "100", "60", "1000411", QStringLiteral("Y")); // done, closed
    // Orders with nothing left (O4) or no quantity (O5) appear under no choice.
    order("O4", "100", "100", "1000411", QStringLiteral("N")); // nothing left
    order("O5", "0", "0", "1000411", QStringLiteral("N")); // no quantity
    // O6's odd flags make it appear only when both choices are set to 全部, or when 完成 is 0 and 送清
    // is 全部.
    order("O6", "50", "0", "x", QStringLiteral("?")); // odd closed flag

    struct Case {
        const char* name;
        int done, closed;
        QStringList listed;
    };
    const Case cases[] = {
        { "已完工 未送清 (defaults)", 0, 1, { "O1" } },
        { "未完工 未送清", 1, 1, { "O2" } },
        { "已完工 已送清", 0, 0, { "O3" } },
        { "全部 全部", 2, 2, { "O1", "O2", "O3", "O6" } },
    };
    frm客戶庫存表 w;
    w.activate();
    EXPECT_EQ(w.chosen(QStringLiteral("sopt完成")), 0);
    EXPECT_EQ(w.chosen(QStringLiteral("sopt送清")), 1);
    for (const Case& c : cases) {
        w.choose(QStringLiteral("sopt完成"), c.done);
        w.choose(QStringLiteral("sopt送清"), c.closed);
        const PageModel model = preview(w, {});
        ASSERT_EQ(model.pages.size(), 1u) << c.name;
        QStringList listed;
        for (const auto& line : lines(model.pages[0], headingBottom))
            if (line.front().startsWith(u'O'))
                listed << line.front();
        EXPECT_EQ(listed, c.listed) << c.name;
    }

    w.choose(QStringLiteral("sopt完成"), 0);
    w.choose(QStringLiteral("sopt送清"), 2);
    const auto rows = lines(preview(w, {}).pages.at(0), headingBottom);
    const std::vector<std::vector<QString>> expected = {
        { "O1", "04/05", "大華", "紙盒", "100", "40", "60", "04/10" },
        { "O3", "04/05", "大華", "紙盒", "100", "60", "40", "04/11", "Y" },
        { "O6", "04/05", "大華", "紙盒", "50", "0", "50" },
        { "合　　計：", "3", "件", "250", "100", "150" },
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(DeliveryListTest, anInvalidDateStopsThePrintWithItsMessage)
{
    frm送貨狀況表 w;
    w.activate();
    // Month 13 and day 32 make the date invalid.
    w.box(QStringLiteral("txt日期_末"))->setText(QStringLiteral("1001332"));
    // An invalid date makes printOrPreview return no value and show the message named after the
    // field.
    EXPECT_FALSE(w.printOrPreview(-1).has_value());
    EXPECT_EQ(messages.last().text, QStringLiteral("「送貨日期」輸入錯誤!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("錯誤"));

    frm客戶庫存表 stock;
    stock.activate();
    stock.box(QStringLiteral("txt日期_起"))->setText(QStringLiteral("990231"));
    EXPECT_FALSE(stock.printOrPreview(-1).has_value());
    EXPECT_EQ(messages.last().text, QStringLiteral("「訂單日期」輸入錯誤!"));
    // The six-digit start is padded to seven digits even though the date is refused.
    EXPECT_EQ(stock.text(QStringLiteral("txt日期_起")), QStringLiteral("0990231")) << "padded to seven digits";
}

TEST_F(DeliveryListTest, theCustomerButtonTakesTheShortNameAndEscCloses)
{
    QString searched;
    bool choose = true;
    platform::registerWindow(QStringLiteral("frm客戶輔助視窗"), [&] {
        return new testing_support::StandIn([&] {
            // The picker records the search text it was given and, when choose is set, fills
            // PickResult with a code and a name.
            searched = lookups::PickSearchText;
            if (choose) {
                mod一般::PickResult[0] = QStringLiteral("AB2");
                mod一般::PickResult[1] = QStringLiteral("東亞 ");
            }
        });
    });
    frm每日送貨明細 w;
    w.show();
    ASSERT_TRUE(testing_support::waitActive(&w));
    w.box(QStringLiteral("txt客戶代號"))->setText(QStringLiteral(" 東 "));
    auto* button = w.findChild<QPushButton*>(QStringLiteral("scmd客戶代號"));
    button->click();
    // The box text is trimmed before it is passed as the search text.
    EXPECT_EQ(searched, QStringLiteral("東"));
    // The box takes PickResult[1], trimmed, not the code.
    EXPECT_EQ(w.box(QStringLiteral("txt客戶代號"))->text(), QStringLiteral("東亞"));
    choose = false;
    w.box(QStringLiteral("txt客戶代號"))->setText(QStringLiteral("X"));
    button->click();
    // With nothing chosen in the picker, the box keeps what was typed.
    EXPECT_EQ(w.box(QStringLiteral("txt客戶代號"))->text(), QStringLiteral("X")) << "nothing chosen, nothing changes";

    QTest::keyClick(w.box(QStringLiteral("txt日期_起")), Qt::Key_Escape);
    // Escape in any box closes the window.
    EXPECT_FALSE(w.isVisible());
}

// The start date takes digits only: a word composed over the date a click selected is refused
// whole, with either engine, and the preview lists from that date.
TEST_F(DeliveryListTest, aWordFromTheInputMethodOverASelectedStartDateLeavesIt)
{
    addDeliveryNote(db(), QStringLiteral("D1"), QStringLiteral("C01"), QStringLiteral("1000402"));
    addNoteLine(db(), QStringLiteral("D1"), 1, QStringLiteral("O1"), QStringLiteral("1200"), QStringLiteral("0"));
    addDeliveryNote(db(), QStringLiteral("D2"), QStringLiteral("AB2"), QStringLiteral("1000401"));
    addNoteLine(db(), QStringLiteral("D2"), 1, QStringLiteral("O4"), QStringLiteral("7"), QStringLiteral("1"),
        QStringLiteral("貼紙"));
    // Each input-method engine gets its own window, so state from one engine run does not carry
    // into the next.
    for (const auto kind : { testing_support::Engine::Ibus, testing_support::Engine::Fcitx5 }) {
        SCOPED_TRACE(testing_support::engineName(kind));
        testing_support::ReplayedEngine engine(kind);
        frm每日送貨明細 w;
        w.show();
        ASSERT_TRUE(testing_support::waitActive(&w));
        QLineEdit* start = w.box(QStringLiteral("txt日期_起"));
        start->setText(QStringLiteral("1000402"));
        // The composed word lands on the selected date, and committing it with Enter must leave
        // both the text and the selection unchanged.
        testing_support::compose好OverTheFigureIn(start);
        testing_support::commitWithEnter(QStringLiteral("好"), kind);
        EXPECT_EQ(start->text(), QStringLiteral("1000402"));
        EXPECT_EQ(start->selectedText(), QStringLiteral("1000402"));

        const PageModel model = preview(w, {});
        ASSERT_EQ(model.pages.size(), 1u);
        const auto listed = lines(model.pages[0], headingBottom);
        ASSERT_FALSE(listed.empty());
        // The preview lists from the unchanged start date, so D2, delivered before it, is left
        // out.
        EXPECT_EQ(listed.front().front(), QStringLiteral("D1")) << "D2 of 04/01 lies before the start date";
        EXPECT_EQ(listed.size(), 2u) << "D1 and the total";
    }
}

} // namespace
