// The preview as the clerk works it, on a portrait and a landscape sheet: it opens on the screen
// with the page's whole width in view, zooms by keys and buttons drawing the page anew each
// time, fits the whole width or page as the window changes, and turns pages by keys.

#include "platform/reportui/PreviewWindow.h"
#include "platform/report/PagePainter.h"
#include "platform/reportui/PageView.h"
#include "support/Deadlines.h"
#include "support/NamedCases.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// One sheet the preview is tried on, its name used as the test case name; width and height are in
// twips, 1440 to the inch, so portrait A4's 11906 × 16838 is about 8.27 × 11.69 inches.
struct SheetCase {
    const char* name;
    int widthTwips, heightTwips;
};
// Google Test prints a parameter with PrintTo in test names and failure messages; printing only
// the name keeps them readable.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

// Three pages of the sheet, each with its number at the top left, a hairline across and the
// last column's heading against the right margin, where a too narrow view cuts it off.
PageModel threePages(const SheetCase& sheet)
{
    PageModel model;
    for (int n = 1; n <= 3; ++n) {
        Page page;
        page.width = Twips(sheet.widthTwips);
        page.height = Twips(sheet.heightTwips);
        // Landscape follows from the proportions alone: half letter given as 12240 × 7920 has
        // width > height, so its pages are marked landscape.
        page.landscape = sheet.widthTwips > sheet.heightTwips;
        // Half an inch in from the right edge; the heading's 2000-wide box ends here, so on
        // landscape A4 (16838) it spans 14118 to 16118.
        const Twips right = page.width - Twips(720);
        page.texts.push_back(
            { { Twips(720), Twips(720), Twips(2000), Twips(300) }, QStringLiteral("第%1頁").arg(n), {} });
        page.texts.push_back({ { right - Twips(2000), Twips(1440), Twips(2000), Twips(300) },
            QStringLiteral("期末貸方金額"), TextStyle { .align = Align::Right } });
        page.lines.push_back({ { Twips(720), Twips(1800) }, { right, Twips(1800) }, Twips(1) });
        // A frame from margin to margin, 1440 high, drawn with a 15-twip line.
        page.boxes.push_back({ { Twips(720), Twips(2000), right - Twips(720), Twips(1440) }, Twips(15) });
        model.pages.push_back(std::move(page));
    }
    return model;
}

class PreviewZoom : public testing::TestWithParam<SheetCase> {
protected:
    // Each test starts with the window shown and active, so key presses reach its focus; if
    // waitActive reports false the test stops here.
    void SetUp() override
    {
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(testing_support::waitActive(&m_window));
    }

    // The helpers assume the window holds exactly the controls they look up by type or object
    // name.
    PageView* view() { return m_window.findChild<PageView*>(); }
    QPixmap shown() { return m_window.findChild<QLabel*>(QStringLiteral("pageView"))->pixmap(); }
    QString zoomText() { return m_window.findChild<QLabel*>(QStringLiteral("lblZoom"))->text(); }
    // A missing button fails the test, and the fatal assertion returns from click only, without
    // clicking or settling.
    void click(const char* button)
    {
        auto* b = m_window.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    // A key pressed where the focus is, as the clerk presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        // A focus outside the window, or none at all, falls back to the window itself, so the key
        // still reaches the preview.
        QTest::keyClick(focus && m_window.isAncestorOf(focus) ? focus : &m_window, key, modifiers);
        settle();
    }
    // The view lays itself out anew (scroll bars come and go) from posted events, as the
    // window does before the clerk sees it.
    static void settle() { QCoreApplication::processEvents(); }

    // The page on screen is the page drawn afresh at the view's zoom, pixel for pixel, as wide
    // as the sheet's inches at that zoom's dots per inch; and the label says that zoom.
    void expectDrawnAtTheZoom()
    {
        // For example, zoom 1.0 at 96 logical dpi and a pixel ratio of 2 gives 192 dots per inch,
        // so portrait A4's 11906 twips become qRound(11906 / 1440 × 192) = 1587 pixels.
        const double dotsPerInch = view()->zoom() * view()->logicalDpiX() * view()->devicePixelRatioF();
        const QImage image = shown().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.width(), qRound(GetParam().widthTwips / 1440.0 * dotsPerInch));
        EXPECT_EQ(image.height(), qRound(GetParam().heightTwips / 1440.0 * dotsPerInch));
        // A pixmap scaled from another zoom instead of drawn again would differ here even when its
        // size matched.
        EXPECT_TRUE(image == pageImage(m_model.pages[size_t(m_window.pageIndex())], dotsPerInch))
            << "not drawn anew at " << dotsPerInch << " dpi";
        // The label shows the zoom rounded to a whole percent, so a zoom of 1.25 reads "125%".
        EXPECT_EQ(zoomText(), QStringLiteral("%1%").arg(qRound(view()->zoom() * 100)));
    }

    void expectWholeWidth()
    {
        // With a viewport 800 wide the page must be wider than 720 and no wider than 800, with no
        // horizontal scroll bar.
        EXPECT_FALSE(view()->horizontalScrollBar()->isVisible());
        EXPECT_LE(shown().width(), view()->viewport()->width());
        EXPECT_GT(shown().width(), view()->viewport()->width() * 9 / 10) << "the width fills the view";
    }

    void expectWholePage()
    {
        // Only upper bounds here, since whichever side is the tighter fit leaves room along the
        // other.
        EXPECT_FALSE(view()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(view()->verticalScrollBar()->isVisible());
        EXPECT_LE(shown().width(), view()->viewport()->width());
        EXPECT_LE(shown().height(), view()->viewport()->height());
    }

    // Declared before m_window so the model is built first; the window is constructed from it.
    const PageModel m_model = threePages(GetParam());
    PreviewWindow m_window { m_model, QStringLiteral("試算表") };
};

TEST_P(PreviewZoom, opensWithinTheScreenWithThePagesWholeWidthInView)
{
    // The available geometry leaves out the parts of the screen the desktop reserves, and the
    // frame geometry includes the title bar.
    const QRect room = m_window.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(m_window.frameGeometry()))
        << "window " << m_window.frameGeometry().width() << "x" << m_window.frameGeometry().height() << " on "
        << room.width() << "x" << room.height();
    expectWholeWidth();
    expectDrawnAtTheZoom();
}

TEST_P(PreviewZoom, zoomKeysAndButtonsDrawThePageAnewAtEachStep)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        bool larger;
    };
    // The steps run in order from the opening zoom: four that must enlarge the page, then three
    // that must shrink it.
    const Step steps[] = {
        { "Ctrl++", [&] { press(Qt::Key_Plus, Qt::ControlModifier); }, true },
        { "Ctrl+=", [&] { press(Qt::Key_Equal, Qt::ControlModifier); }, true },
        { "keypad +", [&] { press(Qt::Key_Plus, Qt::KeypadModifier); }, true },
        { "放大", [&] { click("btnZoomIn"); }, true },
        { "Ctrl+-", [&] { press(Qt::Key_Minus, Qt::ControlModifier); }, false },
        { "keypad -", [&] { press(Qt::Key_Minus, Qt::KeypadModifier); }, false },
        { "縮小", [&] { click("btnZoomOut"); }, false },
    };
    for (const Step& step : steps) {
        const int before = shown().width();
        step.act();
        // Both checks are needed: a step that leaves the width unchanged passes the direction
        // check when larger is false, but fails the next one.
        EXPECT_EQ(shown().width() > before, step.larger) << step.what << ": " << before << " -> " << shown().width();
        EXPECT_NE(shown().width(), before) << step.what;
        expectDrawnAtTheZoom();
    }
    // Twenty presses are taken to run past the largest step, after which the zoom must sit at
    // maxZoom with the zoom-in button disabled.
    for (int i = 0; i < 20; ++i)
        press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view()->zoom(), PageView::maxZoom) << "zooming in stops at the largest step";
    EXPECT_FALSE(m_window.findChild<QPushButton*>(QStringLiteral("btnZoomIn"))->isEnabled());
    for (int i = 0; i < 20; ++i)
        press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view()->zoom(), PageView::minZoom) << "zooming out stops at the smallest step";
    EXPECT_FALSE(m_window.findChild<QPushButton*>(QStringLiteral("btnZoomOut"))->isEnabled());
    expectDrawnAtTheZoom();
}

TEST_P(PreviewZoom, wholePageAndWholeWidthFitAndKeepFittingTheResizedWindowUntilAZoomIsChosen)
{
    // Fitting is tried both ways: button for whole page, Ctrl+2 for whole width, Ctrl+0 for whole
    // page again, then the button for whole width.
    click("btnWholePage");
    expectWholePage();
    expectDrawnAtTheZoom();
    press(Qt::Key_2, Qt::ControlModifier);
    expectWholeWidth();
    press(Qt::Key_0, Qt::ControlModifier);
    expectWholePage();
    click("btnWholeWidth");
    expectWholeWidth();

    // Narrower and lower, as far as the window goes, then back.
    const QSize opened = m_window.size();
    // The narrowest width the window allows and three quarters of the opened height; the assertion
    // keeps the test from passing on a window that cannot shrink.
    const QSize smaller(m_window.minimumSizeHint().width(), opened.height() * 3 / 4);
    ASSERT_LT(smaller.width(), opened.width());
    // Returns whether the view's size actually changed, so a resize the window does not take fails
    // the assertion instead of passing unnoticed.
    const auto resize = [&](QSize size) {
        const QSize view = this->view()->size();
        m_window.resize(size);
        settle();
        return this->view()->size() != view;
    };
    ASSERT_TRUE(resize(smaller));
    expectWholeWidth();
    expectDrawnAtTheZoom();
    click("btnWholePage");
    // The whole page as it fits the small window, kept to show the page grows once the window is
    // back at its opened size.
    const QSize smallPage = shown().size();
    ASSERT_TRUE(resize(opened));
    expectWholePage();
    EXPECT_GT(shown().height(), smallPage.height()) << "the page grew with the window";

    // Choosing a zoom ends fitting: the zoom after Ctrl++ must survive the shrink unchanged.
    press(Qt::Key_Plus, Qt::ControlModifier);
    const double chosen = view()->zoom();
    ASSERT_TRUE(resize(smaller));
    EXPECT_EQ(view()->zoom(), chosen) << "a chosen zoom stays when the window changes";
}

TEST_P(PreviewZoom, pageKeysTurnPagesAndStopAtBothEnds)
{
    QLabel* label = m_window.findChild<QLabel*>(QStringLiteral("lblPage"));
    // Zooming in first puts the zoom apart from the fitted opening one, so each page turn is seen
    // to keep a chosen zoom.
    press(Qt::Key_Plus, Qt::ControlModifier);
    const double zoom = view()->zoom();
    struct Turn {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    // From page 0, PageDown twice reaches the last index, 2, and a third stays there; PageUp goes
    // back to 0 and stays; End and Home, plain or with Ctrl, jump to the ends.
    for (const Turn& turn : { Turn { Qt::Key_PageDown, {}, 1 }, Turn { Qt::Key_PageDown, {}, 2 },
             Turn { Qt::Key_PageDown, {}, 2 }, Turn { Qt::Key_PageUp, {}, 1 }, Turn { Qt::Key_PageUp, {}, 0 },
             Turn { Qt::Key_PageUp, {}, 0 }, Turn { Qt::Key_End, {}, 2 }, Turn { Qt::Key_Home, {}, 0 },
             Turn { Qt::Key_End, Qt::ControlModifier, 2 }, Turn { Qt::Key_Home, Qt::ControlModifier, 0 } }) {
        press(turn.key, turn.modifiers);
        EXPECT_EQ(m_window.pageIndex(), turn.page)
            << QKeySequence(QKeyCombination(turn.modifiers, turn.key)).toString().toStdString();
        // The label counts from one: index 1 reads 第 2 頁，共 3 頁.
        EXPECT_EQ(label->text(), QStringLiteral("第 %1 頁，共 3 頁").arg(turn.page + 1));
        EXPECT_EQ(view()->zoom(), zoom) << "a page keeps the zoom";
        expectDrawnAtTheZoom();
    }
    // Going to the last page disables btnNext; btnPrevious then steps back one page.
    click("btnLast");
    EXPECT_EQ(m_window.pageIndex(), 2);
    EXPECT_FALSE(m_window.findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled());
    click("btnPrevious");
    EXPECT_EQ(m_window.pageIndex(), 1);
}

// Landscape half letter is 12240 × 7920 twips, 8.5 × 5.5 inches, the widest-for-its-height sheet
// of the four.
INSTANTIATE_TEST_SUITE_P(Sheets, PreviewZoom,
    testing::Values(SheetCase { "portraitA4", 11906, 16838 }, SheetCase { "landscapeA4", 16838, 11906 },
        SheetCase { "portraitLetter", 12240, 15840 }, SheetCase { "landscapeHalfLetter", 12240, 7920 }),
    CaseName());

} // namespace
