/*
 * Opens the class, account and phrase picker windows by their registered names on a seeded
 * database, with the search text set beforehand through lookups::PickSearchText. The cases pin
 * which field each picker searches, whether it matches anywhere in the field or only at the start,
 * that a search without any match lists every row, and that percent and quote signs are taken
 * literally. Choosing a row with Return fills mod一般::PickResult, including columns the grid hides,
 * and Esc erases it. A failed list query is reported under the picker's own title.
 */
#include "accounting/ChartPickers.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"
#include "support/Deadlines.h"

#include <QTest>

using testing_support::DatabaseTest;

namespace {

struct ListCase {
    const char* name;
    const char* unit;
    const char* search;
    const char* listed; // column 0 of every row, in order
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ChartPickerTest : public DatabaseTest {
protected:
    // Rows are inserted out of order, so every list below shows the picker's own ordering. Code
    // A%1 contains a percent sign, and the phrase remarks cover a value, NULL and the empty
    // string.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        db().exec("DELETE FROM 會計科目資料");
        db().exec("DELETE FROM 科目分類資料");
        db().exec("INSERT INTO 科目分類資料 VALUES ('21', '流動負債'), ('11', '流動資產'), ('51', '銷貨成本')");
        db().exec("INSERT INTO 會計科目資料 VALUES ('2101', '應付票據', '21', '流動負債', '貸方'),"
                  " ('1101', '現金', '11', '流動資產', '借方'), ('6111', '雜費', '61', '營業費用', '借方'),"
                  " ('5201', '進貨11號', '51', '銷貨成本', '借方'), ('A%1', '百分', '11', '流動資產', '借方')");
        db().exec("INSERT INTO 摘要資料 VALUES ('00002', '支付房租', '每月'), ('00001', '收到貨款', NULL),"
                  " ('00003', '支付薪資', '')");
    }
    // The search text must be set before the window opens, because the picker uses it when it
    // builds its list. The caller deletes the returned window.
    lookups::PickerWindow* open(const char* unit, const char* search)
    {
        lookups::PickSearchText = QString::fromUtf8(search);
        auto* w = dynamic_cast<lookups::PickerWindow*>(platform::openWindow(QString::fromUtf8(unit)));
        EXPECT_NE(w, nullptr) << unit;
        if (w) {
            EXPECT_TRUE(testing_support::waitActive(w));
            w->activate();
        }
        return w;
    }
    // Grid rows start at 1; the codes of column 0 are joined with commas.
    static QString firstColumn(const platform::ResultGrid& grid)
    {
        QStringList codes;
        for (int row = 1; row <= grid.rowCount(); ++row)
            codes << grid.text(row, 0);
        return codes.join(',');
    }
};

class ChartPickerListTest : public ChartPickerTest, public ::testing::WithParamInterface<ListCase> { };

TEST_P(ChartPickerListTest, listsTheMatchingRowsOrEveryRow)
{
    lookups::PickerWindow* w = open(GetParam().unit, GetParam().search);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(firstColumn(*w->grid()), QString::fromUtf8(GetParam().listed));
    delete w;
}

// Account search matches code or name anywhere: "11" finds 5201 through its name. Phrase search
// matches only the start of the phrase and lists phrases in phrase-text order. Any search without
// a match lists every row, so the quote and the unsearched fields fall back to the full list.
INSTANTIATE_TEST_SUITE_P(Pickers, ChartPickerListTest,
    ::testing::Values(ListCase { "classEmptyTextAll", "frm分類輔助視窗", "", "11,21,51" },
        ListCase { "classCodeContains", "frm分類輔助視窗", "1", "11,21,51" },
        ListCase { "classNameIsNotSearched", "frm分類輔助視窗", "負債", "11,21,51" },
        ListCase { "classOneCode", "frm分類輔助視窗", "2", "21" },
        ListCase { "accountCodeOrNameContains", "frm會計科目輔助視窗", "11", "1101,5201,6111" },
        ListCase { "accountByName", "frm會計科目輔助視窗", "票據", "2101" },
        ListCase { "accountNoMatchListsAll", "frm會計科目輔助視窗", "無此", "1101,2101,5201,6111,A%1" },
        ListCase { "accountPercentIsOnlyText", "frm會計科目輔助視窗", "%", "A%1" },
        ListCase { "accountQuoteIsOnlyText", "frm會計科目輔助視窗", "'", "1101,2101,5201,6111,A%1" },
        ListCase { "summaryBeginsWith", "frm摘要輔助視窗", "支付", "00002,00003" },
        ListCase { "summaryLaterInThePhraseListsAll", "frm摘要輔助視窗", "房租", "00002,00003,00001" },
        ListCase { "summaryCodeIsNotSearched", "frm摘要輔助視窗", "0000", "00002,00003,00001" },
        ListCase { "summaryEmptyInPhraseOrder", "frm摘要輔助視窗", "", "00002,00003,00001" }),
    CaseName());

TEST_F(ChartPickerTest, aChoiceReturnsTheHiddenColumnsAndEscReturnsNothing)
{
    lookups::PickerWindow* w = open("frm會計科目輔助視窗", "現金");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "會計科目輔助視窗");
    // Column 2 exists but has zero width, yet its class code still comes back in slot 2.
    EXPECT_EQ(w->grid()->columnWidth(2), 0);
    // Return picks the current row, and deleting the window lets the test read the result.
    QTest::keyClick(w->grid(), Qt::Key_Return);
    delete w;
    EXPECT_EQ(mod一般::PickResult[0], "1101");
    EXPECT_EQ(mod一般::PickResult[1], "現金");
    EXPECT_EQ(mod一般::PickResult[2], "11");
    EXPECT_EQ(mod一般::PickResult[3], "流動資產");
    EXPECT_EQ(mod一般::PickResult[4], "借方");

    w = open("frm會計科目輔助視窗", "");
    ASSERT_NE(w, nullptr);
    // Esc closes without a choice and empties every slot, including the ones filled by the
    // previous pick.
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    delete w;
    for (const QString& element : mod一般::PickResult)
        EXPECT_TRUE(element.isEmpty()) << "an earlier choice is erased";

    w = open("frm摘要輔助視窗", "支付薪");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->grid(), Qt::Key_Return);
    delete w;
    EXPECT_EQ(mod一般::PickResult[1], "支付薪資");
    // Slot 2 carries the phrase's remark, which is empty for 00003.
    EXPECT_EQ(mod一般::PickResult[2], "") << "the remark comes back unseen";

    w = open("frm分類輔助視窗", "5");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->grid(), Qt::Key_Return);
    delete w;
    EXPECT_EQ(mod一般::PickResult[0], "51");
    EXPECT_EQ(mod一般::PickResult[1], "銷貨成本");
    // The class picker returns only code and name.
    EXPECT_TRUE(mod一般::PickResult[2].isEmpty());
}

TEST_F(ChartPickerTest, aFailedListIsShownUnderThePickersTitle)
{
    // Dropping the table makes the picker's list query fail as it opens.
    db().exec("DROP TABLE 會計科目資料");
    lookups::PickerWindow* w = open("frm會計科目輔助視窗", "");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, "取得所有會計目科資料錯誤");
    delete w;
}

} // namespace
