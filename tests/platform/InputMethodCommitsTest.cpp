// A word still being composed when the clerk clicks into another box goes into its own box
// once: the input method's second copy of it never reaches the box entered. Replayed with the
// events ibus-chewing sends under X (support/InputMethod.h).

#include "platform/forms/Fields.h"
#include "platform/grids/SheetGrid.h"
#include "support/Deadlines.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A window with a box of every kind, each with the text a workshop keeps there, the boxes
// selecting their whole text on entering as the program's windows do.
class Window : public QWidget {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        remark->setText(QStringLiteral("燙金"));
        list->setEditable(true);
        list->setEditText(QStringLiteral("紙盒"));
        address->setPlainText(QStringLiteral("台北市"));
        product->setText(QStringLiteral("喜帖燙金"));
        sheet->setHeadings({ QStringLiteral("品名"), QStringLiteral("備註") });
        sheet->setRowCount(10);
        sheet->setCellText(1, 1, QStringLiteral("燙金"));
        sheet->setCellText(1, 2, QStringLiteral("急件"));
        for (QWidget* w : std::initializer_list<QWidget*> { remark, list, address, sheet, product })
            layout->addWidget(w);
        for (QWidget* w : std::initializer_list<QWidget*> { remark, list, product })
            platform::selectAllOnFocus(w);
        resize(500, 600);
    }
    QLineEdit* remark = new QLineEdit;
    QComboBox* list = new QComboBox;
    QPlainTextEdit* address = new QPlainTextEdit;
    platform::SheetGrid* sheet = new platform::SheetGrid;
    QLineEdit* product = new QLineEdit;
};

void click(QWidget* w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QCoreApplication::processEvents(); // the selection made once the click is done
}

struct Source {
    const char* kind;
    std::function<void(Window&)> enterAtTheEnd; // the clerk puts the caret after the text
    std::function<QString(const Window&)> text;
    const char* composed; // what the box holds once the word went in
};

void PrintTo(const Source& source, std::ostream* os) { *os << source.kind; }

const Source sources[] = {
    { "one-line box",
        [](Window& w) {
            click(w.remark);
            QTest::keyClick(w.remark, Qt::Key_End);
        },
        [](const Window& w) { return w.remark->text(); }, "燙金好" },
    { "list box's edit line",
        [](Window& w) {
            click(w.list->lineEdit());
            QTest::keyClick(w.list, Qt::Key_End);
        },
        [](const Window& w) { return w.list->currentText(); }, "紙盒好" },
    { "box of several lines",
        [](Window& w) {
            click(w.address);
            QTest::keyClick(w.address, Qt::Key_End, Qt::ControlModifier);
        },
        [](const Window& w) { return w.address->toPlainText(); }, "台北市好" },
    { "cell being edited",
        [](Window& w) {
            clickCell(w.sheet, 1, 1);
            pressKey(w.sheet, Qt::Key_F2); // the edit goes on from the end of the cell's text
        },
        [](const Window& w) { return w.sheet->cellText(1, 1); }, "燙金好" },
};

class ComposedWordTest : public testing::TestWithParam<Source> {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitActive(&window));
    }
    Window window;
};

TEST_P(ComposedWordTest, goesIntoItsOwnBoxOnceWhenTheClerkClicksAnotherBox)
{
    const Source& source = GetParam();
    source.enterAtTheEnd(window);
    compose(composing好());

    commitAtTheFocusChange(QStringLiteral("好"));
    click(window.product);
    ibusCommitsAgain(QStringLiteral("好"));

    EXPECT_EQ(source.text(window), QString::fromUtf8(source.composed));
    EXPECT_EQ(window.product->text(), "喜帖燙金") << "the box entered keeps its text";
    EXPECT_EQ(window.product->selectedText(), "喜帖燙金") << "selected whole, as the click left it";

    // The same word composed in the box entered is typed there, over the selected text.
    compose(composing好());
    commitWithEnter(QStringLiteral("好"));
    EXPECT_EQ(window.product->text(), "好");
    EXPECT_EQ(source.text(window), QString::fromUtf8(source.composed));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ComposedWordTest, testing::ValuesIn(sources),
    [](const testing::TestParamInfo<Source>& info) {
        std::string name;
        for (const char c : std::string(info.param.kind))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

class InputMethodCommitsTest : public ComposedWordTest {
protected:
    // The clerk composes 好 after the text of 備註.
    void compose好InTheRemark()
    {
        click(window.remark);
        QTest::keyClick(window.remark, Qt::Key_End);
        compose(composing好());
    }
};

TEST_F(InputMethodCommitsTest, aSecondCopyIntoTheSheetOpensNoEditThere)
{
    compose好InTheRemark();
    commitAtTheFocusChange(QStringLiteral("好"));
    clickCell(window.sheet, 1, 2);
    ibusCommitsAgain(QStringLiteral("好"));

    EXPECT_EQ(window.remark->text(), "燙金好");
    EXPECT_FALSE(window.sheet->isEditing());
    EXPECT_EQ(window.sheet->cellText(1, 2), "急件");
}

TEST_F(InputMethodCommitsTest, wordsCommittedWithEnterAndKeysTypedInTheNewBoxAllArrive)
{
    // Committed with Enter, a word is no leftover of a focus change: typed again in the next
    // box, through the engine's English mode or as keys, it arrives.
    compose好InTheRemark();
    commitWithEnter(QStringLiteral("好"));
    click(window.product);
    QTest::keyClick(window.product, Qt::Key_End);
    typeThroughTheEngine(QStringLiteral("好"));
    EXPECT_EQ(window.remark->text(), "燙金好");
    EXPECT_EQ(window.product->text(), "喜帖燙金好");

    // Left by a focus change, then typed on in the box entered before the copy came: the copy
    // is no longer the engine's leftover, and is taken as typed.
    compose好InTheRemark();
    commitAtTheFocusChange(QStringLiteral("好"));
    click(window.product);
    QTest::keyClick(window.product, Qt::Key_End);
    QTest::keyClick(window.product, Qt::Key_Backspace);
    ibusCommitsAgain(QStringLiteral("好"));
    EXPECT_EQ(window.remark->text(), "燙金好好");
    EXPECT_EQ(window.product->text(), "喜帖燙金好");
}

} // namespace
