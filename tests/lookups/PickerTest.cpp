/*
 * Tests the master-data pickers opened by unit name: what each lists for a search text and
 * employee mode, the fallback list when nothing matches, and what Enter, right-click, double-click
 * and Esc leave in mod一般::PickResult. The fixture's open() sets the globals
 * lookups::PickSearchText and lookups::EmployeePickerMode, which the pickers read, then shows the
 * window the way a caller does. Grid rows are numbered from 1. Results are compared as '|'-joined
 * elements of the shared result array.
 */
#include "core/mod一般.h"
#include "lookups/LookupFixtures.h"
#include "lookups/LookupGlobals.h"
#include "lookups/MasterPickers.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QHeaderView>
#include <QTest>

using namespace testing_support;
using lookups::PickerWindow;

namespace {

class PickerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        seedLookupRows(db());
    }
    // Shows the picker the way a caller does (by unit name) and lets its list load.
    PickerWindow* open(const QString& unit, const QString& search, const QString& mode = {})
    {
        // Both globals are set before openWindow because the picker reads them when it is made. A
        // null return means the unit is not a PickerWindow.
        lookups::PickSearchText = search;
        lookups::EmployeePickerMode = mode;
        auto* w = dynamic_cast<PickerWindow*>(platform::openWindow(unit));
        EXPECT_NE(w, nullptr) << unit.toStdString();
        if (w) {
            EXPECT_TRUE(testing_support::waitActive(w));
            w->activate();
        }
        return w;
    }
    static QString firstColumn(const platform::ResultGrid& grid)
    {
        QStringList codes;
        // Rows run from 1 to rowCount; an empty grid gives "".
        for (int row = 1; row <= grid.rowCount(); ++row)
            codes << grid.text(row, 0);
        return codes.join(',');
    }
    static QString answer(int count)
    {
        QStringList elements;
        for (int i = 0; i < count; ++i)
            elements << mod一般::PickResult[size_t(i)];
        return elements.join('|');
    }
    static QColor headingPixel(platform::ResultGrid& grid)
    {
        // Samples the pixel three pixels into the header's viewport, mapped into grid coordinates,
        // from a grab of the whole grid.
        const QImage image = grid.grab().toImage();
        return QColor(image.pixel(grid.horizontalHeader()->viewport()->mapTo(&grid, QPoint(3, 3))));
    }
    static bool restEmpty(int from)
    {
        // Checks every element from index from to the end of the result array.
        for (size_t i = size_t(from); i < mod一般::PickResult.size(); ++i)
            if (!mod一般::PickResult[i].isEmpty())
                return false;
        return true;
    }
};

struct ListCase {
    const char* name;
    const char* unit;
    const char* search;
    const char* mode;
    const char* listed; // column 0 of every row, in order
};

TEST_F(PickerTest, eachPickerListsItsRowsAndFallsBackWhereItHasAFallback)
{
    const ListCase cases[] = {
        { "empty text lists every customer in code order", "frm客戶輔助視窗", "", "", "A01,A02,B01,C%1,N1,Q1" },
        { "text found in short names", "frm客戶輔助視窗", "大", "", "A01,B01" },
        { "code matched without regard to case", "frm客戶輔助視窗", "a0", "", "A01,A02" },
        { "nothing matches: the whole table", "frm客戶輔助視窗", "無此", "", "A01,A02,B01,C%1,N1,Q1" },
        { "a typed % matches only itself", "frm客戶輔助視窗", "%", "", "C%1" },
        { "a typed quote is only text", "frm客戶輔助視窗", "O'N", "", "Q1" },
        { "vendor by short name", "frm廠商輔助視窗", "甲", "", "V1" },
        { "vendor: nothing matches", "frm廠商輔助視窗", "zz", "", "V1,V2" },
        { "phrase category only", "frm片語輔助視窗", "03-燙金種類", "", "P02,P03" },
        { "phrase: empty category lists every phrase", "frm片語輔助視窗", "", "", "P01,P02,P03,P04" },
        { "phrase: category without phrases stays empty", "frm片語輔助視窗", "09-無", "", "" },
        { "employee: serving only", "frm員工輔助視窗", "", "", "E01,E02,E04" },
        { "employee: a departed code lists every serving one", "frm員工輔助視窗", "E03", "", "E01,E02,E04" },
        { "employee by name", "frm員工輔助視窗", "王", "", "E01,E04" },
        { "driver mode: serving drivers", "frm員工輔助視窗", "", "司機", "E02,E04" },
        { "driver mode: a non-driver lists every serving driver", "frm員工輔助視窗", "王大明", "x", "E02,E04" },
        { "bank: the text is not read", "frm銀行輔助視窗", "台銀", "", "K1,K2" },
        { "customer banks in sequence", "frm銀行輔助視窗_客戶", "A01", "", "乙銀,甲銀" },
        { "customer without banks stays empty", "frm銀行輔助視窗_客戶", "B01", "", "" },
        { "product: blanks around the text ignored", "frm品名輔助視窗", "  P0 ", "", "P01,P02" },
        { "product: nothing matches", "frm品名輔助視窗", "無", "", "P01,P02,X9" },
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        PickerWindow* w = open(QString::fromUtf8(c.unit), QString::fromUtf8(c.search), QString::fromUtf8(c.mode));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(firstColumn(*w->grid()), QString::fromUtf8(c.listed));
        // The first row is current when there are rows; an empty list leaves the current row at 0.
        EXPECT_EQ(w->grid()->currentRow(), w->grid()->rowCount() > 0 ? 1 : 0);
        EXPECT_EQ(lookups::PickSearchText, QString::fromUtf8(c.search)) << "the picker never changes it";
        EXPECT_TRUE(messages.shown.empty());
        // Each case deletes its picker before the next opens.
        delete w;
    }
}

struct ChoiceCase {
    const char* name;
    const char* unit;
    const char* search;
    int row;
    int columns;
    const char* answer; // PickResult 0 .. columns-1
};

TEST_F(PickerTest, enterHandsBackEveryColumnOfTheRowHiddenOnesIncluded)
{
    const ChoiceCase cases[] = {
        { "customer", "frm客戶輔助視窗", "A01", 1, 12, "A01|大同|02-1|02-9|王|5|123|25|台北|d1|d2|d3" },
        { "vendor, telephone hidden", "frm廠商輔助視窗", "", 1, 12, "V1|甲廠|04-1|||||||||" },
        { "phrase", "frm片語輔助視窗", "03-燙金種類", 2, 3, "P03|亮金|金" },
        { "employee", "frm員工輔助視窗", "李", 1, 2, "E02|李司機" },
        { "bank, code hidden", "frm銀行輔助視窗", "", 2, 4, "K2|台銀|本公司|222" },
        { "customer bank", "frm銀行輔助視窗_客戶", "A01", 2, 1, "甲銀" },
        { "product name", "frm品名輔助視窗", "", 2, 3, "P02|燙金加工|1.5" },
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        PickerWindow* w = open(QString::fromUtf8(c.unit), QString::fromUtf8(c.search));
        ASSERT_NE(w, nullptr);
        // Row numbers are 1-based; product row 2 of P01, P02 and X9 is P02.
        w->grid()->setCurrentRow(c.row);
        QTest::keyClick(w->grid(), Qt::Key_Return);
        EXPECT_EQ(answer(c.columns), QString::fromUtf8(c.answer));
        EXPECT_TRUE(restEmpty(c.columns));
        EXPECT_FALSE(w->isVisible());
        delete w;
    }
}

TEST_F(PickerTest, rightButtonTakesTheHighlightedRowAndDoubleClickTheClickedOne)
{
    PickerWindow* w = open("frm客戶輔助視窗", "");
    w->grid()->setCurrentRow(2);
    // Converts a 1-based grid row to the centre of the matching 0-based view row. It captures w by
    // reference and so measures whichever picker is open.
    const auto rowCentre = [&](int row) {
        return QPoint(10, w->grid()->rowViewportPosition(row - 1) + w->grid()->rowHeight(row - 1) / 2);
    };
    // A right click on row 4 takes the highlighted row 2 (A02), not the clicked one.
    QTest::mouseClick(w->grid()->viewport(), Qt::RightButton, {}, rowCentre(4));
    EXPECT_EQ(mod一般::PickResult[0], "A02");
    EXPECT_FALSE(w->isVisible());
    delete w;

    w = open("frm客戶輔助視窗", "");
    // A double-click takes the row under the pointer: row 3 is B01.
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, rowCentre(3));
    EXPECT_EQ(mod一般::PickResult[0], "B01");
    delete w;
}

TEST_F(PickerTest, escAndAnEmptyListCloseWithNothingChosen)
{
    mod一般::PickResult[0] = "left over";
    PickerWindow* w = open("frm客戶輔助視窗", "");
    // The left-over value is gone as soon as the picker exists.
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty()) << "emptied when the picker is made";
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(restEmpty(0));
    delete w;

    // B01 has no banks; Enter on the empty list closes with nothing chosen.
    w = open("frm銀行輔助視窗_客戶", "B01");
    EXPECT_EQ(w->grid()->rowCount(), 0);
    QTest::keyClick(w->grid(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(restEmpty(0));
    delete w;
}

TEST_F(PickerTest, aFailedReadIsReportedUnderThePickersTitleAndThePickerStaysOpen)
{
    // Without the vendor table the list read fails. The single Critical message carries the
    // picker's own title.
    db().exec("DROP TABLE 廠商資料");
    PickerWindow* w = open("frm廠商輔助視窗", "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "取得所有廠商資料錯誤");
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty());
    delete w;
}

TEST_F(PickerTest, membersShowTheirOwnCaptionLayoutAndHeading)
{
    PickerWindow* phrase = open("frm片語輔助視窗", "01-單位");
    EXPECT_EQ(phrase->windowTitle(), "片語輔助視窗 ( 01-單位 )");
    EXPECT_EQ(phrase->grid()->heading(1), "內容");
    delete phrase;

    PickerWindow* customer = open("frm客戶輔助視窗", "");
    EXPECT_EQ(customer->grid()->heading(2), "聯絡電話");
    EXPECT_TRUE(customer->grid()->isColumnHidden(3));
    EXPECT_EQ(customer->statusText(), "選取時請按[ENTER]或滑鼠右鍵一下!!");
    // The colour is read from rendered pixels.
    EXPECT_EQ(headingPixel(*customer->grid()), QColor(0, 0, 217)) << "GridColour3";
    delete customer;

    PickerWindow* banks = open("frm銀行輔助視窗_客戶", "A01");
    EXPECT_NE(headingPixel(*banks->grid()), QColor(0, 0, 217)) << "its heading keeps the grid's own colours";
    delete banks;

    PickerWindow* products = open("frm品名輔助視窗", "");
    // Model column 2 is the price, expected right-aligned.
    const QModelIndex price = products->grid()->model()->index(0, 2);
    EXPECT_TRUE(price.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_EQ(products->statusText(), "選取時請按[ENTER]或滑鼠右鍵一下!!");
    delete products;
}

TEST_F(PickerTest, besideTwoOpenWindowsThePickerStandsAtTheRight)
{
    // With one other window shown, the employee picker is not put at the right-hand position.
    QWidget mainScreen;
    mainScreen.show();
    PickerWindow* centred = open("frm員工輔助視窗", "");
    EXPECT_NE(centred->x(), platform::px(11858) - centred->frameGeometry().width());
    delete centred;

    QWidget caller;
    caller.show();
    // The picker built directly, not through open(), gets an empty search text.
    lookups::PickSearchText.clear();
    frm員工輔助視窗 beside;
    // With two windows already shown, the picker's right edge lands at px(11858) and its top at
    // px(1150).
    EXPECT_EQ(beside.x(), platform::px(11858) - beside.frameGeometry().width());
    EXPECT_EQ(beside.y(), platform::px(1150));
}

} // namespace
