// A word still being composed when the clerk clicks into another box goes into its own box
// once: the input method's second copy of it never reaches the box entered. Replayed with the
// events ibus-chewing sends under X (support/InputMethod.h).

#include "core/mod一般.h"
#include "platform/forms/Fields.h"
#include "platform/forms/KeyRouting.h"
#include "platform/grids/SheetGrid.h"
#include "support/Deadlines.h"
#include "support/GridKeys.h"
#include "support/InputMethod.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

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

// A box kind as a test's name: its letters alone.
std::string nameOf(const Source& source)
{
    std::string name;
    for (const char c : std::string(source.kind))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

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
    [](const testing::TestParamInfo<Source>& info) { return nameOf(info.param); });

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

// ---- Commands: a word still being composed is in its box before the command reads it ----

enum class Command {
    ToolbarButton,
    FunctionKey, // seen by the window's key preview first
    FunctionKeyToTheWindow, // come up to the window from the box, as an unrouted dialog takes it
};

// The window above with a toolbar whose 儲存 stores what the boxes hold, and F8 doing the same,
// as the program's windows do; the save asks nothing.
class CommandWindow : public Window {
public:
    CommandWindow(std::function<QString(const Window&)> read, Command command)
        : m_read(std::move(read))
    {
        auto* bar = new QToolBar(this);
        save = bar->addAction(QStringLiteral("儲存"));
        save->setObjectName(QStringLiteral("save"));
        layout()->setMenuBar(bar);
        QObject::connect(save, &QAction::triggered, this, [this] { store(); });
        if (command == Command::FunctionKeyToTheWindow)
            return;
        platform::KeyRouter::install(this, { .preview = [this](QKeyEvent* key) {
            if (key->key() != Qt::Key_F8)
                return false;
            store();
            return true;
        } });
    }
    void store()
    {
        sheet->endEdit(); // a save ends the edit of its sheet first
        stored << m_read(*this);
    }
    QAction* save = nullptr;
    QStringList stored;

protected:
    void keyPressEvent(QKeyEvent* key) override
    {
        if (key->key() == Qt::Key_F8)
            store();
        else
            Window::keyPressEvent(key);
    }

private:
    std::function<QString(const Window&)> m_read;
};

const char* commandName(Command command)
{
    switch (command) {
    case Command::ToolbarButton:
        return "ToolbarButton";
    case Command::FunctionKey:
        return "F8";
    case Command::FunctionKeyToTheWindow:
        return "F8ToTheWindow";
    }
    return "";
}
void PrintTo(Command command, std::ostream* os) { *os << commandName(command); }
} // namespace
namespace testing_support {
void PrintTo(Engine engine, std::ostream* os) { *os << engineName(engine); }
void PrintTo(Stroke stroke, std::ostream* os) { *os << strokeName(stroke); }
} // namespace testing_support
namespace {

class CommandTest : public testing::TestWithParam<std::tuple<Source, Command, Engine>> { };

TEST_P(CommandTest, storesTheWordBeingComposedOnceAndTheEngineKeepsNothing)
{
    const auto& [source, command, kind] = GetParam();
    CommandWindow window(source.text, command);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitActive(&window));
    ReplayedEngine engine(kind);

    source.enterAtTheEnd(window);
    compose(composing好());
    if (command == Command::ToolbarButton) {
        QWidget* button = window.findChild<QToolBar*>()->widgetForAction(window.save);
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    }
    letTheEngineCatchUp();

    const QString composed = QString::fromUtf8(source.composed);
    EXPECT_EQ(window.stored, QStringList { composed }) << "the save saw the word, once";
    EXPECT_EQ(source.text(window), composed) << "the engine's copy went nowhere";
    EXPECT_EQ(engine.resets(), 1) << "the engine was left holding nothing";

    // The next word composed is that word alone.
    if (QString(source.kind) == "cell being edited")
        pressKey(window.sheet, Qt::Key_F2);
    compose(composing燙金());
    commitWithEnter(QStringLiteral("燙金"));
    window.store();
    EXPECT_EQ(window.stored.last(), composed + QStringLiteral("燙金"));
}

// Closed from its title bar, a window whose leaving question saves reads the word composed.
TEST(ClosingTest, theWindowsCloseReadsTheWordBeingComposed)
{
    for (const Engine kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        class Closing : public QWidget {
        public:
            Closing() { (new QVBoxLayout(this))->addWidget(box); }
            QLineEdit* box = new QLineEdit(QStringLiteral("燙金"));
            QString read;

        protected:
            void closeEvent(QCloseEvent*) override { read = box->text(); }
        } window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitActive(&window));
        ReplayedEngine engine(kind);
        click(window.box);
        QTest::keyClick(window.box, Qt::Key_End);
        compose(composing好());
        window.close();
        letTheEngineCatchUp();
        EXPECT_EQ(window.read, "燙金好");
        EXPECT_EQ(window.box->text(), "燙金好");
    }
}

TEST_F(InputMethodCommitsTest, aModifierAloneLeavesTheWordBeingComposed)
{
    ReplayedEngine engine(Engine::Fcitx5);
    compose好InTheRemark();
    QTest::keyPress(window.remark, Qt::Key_Shift);
    QTest::keyRelease(window.remark, Qt::Key_Shift);
    EXPECT_EQ(platform::composingIn(), window.remark) << "Shift switches the engine's mode";
    EXPECT_EQ(engine.resets(), 0);
    commitWithEnter(QStringLiteral("好"), Engine::Fcitx5);
    EXPECT_EQ(window.remark->text(), "燙金好");
}

INSTANTIATE_TEST_SUITE_P(BoxesAndCommands, CommandTest,
    testing::Combine(testing::ValuesIn(sources), testing::Values(Command::ToolbarButton, Command::FunctionKey, Command::FunctionKeyToTheWindow),
        testing::Values(Engine::Ibus, Engine::Fcitx5)),
    [](const testing::TestParamInfo<CommandTest::ParamType>& info) {
        return nameOf(std::get<0>(info.param)) + "_" + commandName(std::get<1>(info.param)) + "_"
            + engineName(std::get<2>(info.param));
    });

// ---- A key the engine passes on: the word goes in once, whatever order the engine answers in ----

const Stroke strokes[] = { Stroke::IbusReleaseFirst, Stroke::IbusResetFirst, Stroke::IbusResetFirstShownAgain,
    Stroke::IbusReleaseFirstAsAQuestionOpens, Stroke::IbusResetFirstShownAgainAsAQuestionOpens, Stroke::Fcitx5 };

// The clerk composes 好 after the text of a box of the window above and taps F8, answered as the
// engine recorded.
class PassedKeyTest : public testing::TestWithParam<std::tuple<Source, Command, Stroke>> {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitActive(&window));
        source.enterAtTheEnd(window);
        compose(composing好());
    }

    // The save ended the cell's edit; the clerk opens it again to type on.
    void goOnTyping()
    {
        if (QString(source.kind) == "cell being edited")
            pressKey(window.sheet, Qt::Key_F2);
    }

    const Source& source = std::get<0>(GetParam());
    const Stroke stroke = std::get<2>(GetParam());
    const QString composed = QString::fromUtf8(source.composed);
    CommandWindow window { source.text, std::get<1>(GetParam()) };
    ReplayedEngine engine { engineOf(stroke) };
};

TEST_P(PassedKeyTest, storesTheWordOnceAndTheNextWordAlone)
{
    engine.passOn(Qt::Key_F8, stroke);
    letTheEngineCatchUp();

    EXPECT_EQ(window.stored, QStringList { composed }) << "the save saw the word, once";
    EXPECT_EQ(source.text(window), composed) << "the word shown again went nowhere";
    EXPECT_EQ(platform::composingIn(), nullptr) << "nothing is left composed for the next command";
    window.store();
    EXPECT_EQ(window.stored.last(), composed) << "a second save finds nothing more";
    EXPECT_EQ(engine.resets(), 1);

    // The clerk's next word, the same word again, is typed as usual.
    goOnTyping();
    compose(composing好());
    commitWithEnter(QStringLiteral("好"), engineOf(stroke));
    window.store();
    EXPECT_EQ(window.stored.last(), composed + QStringLiteral("好"));
}

// Once the engine has answered, what it commits alone (in its English mode) is the clerk typing,
// even the very text just stored.
TEST_P(PassedKeyTest, whatTheEngineCommitsOnceItAnsweredIsTyped)
{
    engine.passOn(Qt::Key_F8, stroke);
    letTheEngineCatchUp();
    goOnTyping();
    typeThroughTheEngine(QStringLiteral("好"));
    window.store();
    EXPECT_EQ(window.stored.last(), composed + QStringLiteral("好"));
}

// A second F8 right behind the first (a program busy when the keys came gets them together):
// whatever the engine has sent back by then is no word composed for that command to store.
TEST_P(PassedKeyTest, aSecondKeyRightBehindStoresNothingMore)
{
    engine.passOn(Qt::Key_F8, stroke, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); });
    letTheEngineCatchUp();

    EXPECT_EQ(window.stored, QStringList({ composed, composed }));
    EXPECT_EQ(source.text(window), composed);
}

INSTANTIATE_TEST_SUITE_P(BoxesAndKeys, PassedKeyTest,
    testing::Combine(testing::ValuesIn(sources), testing::Values(Command::FunctionKey, Command::FunctionKeyToTheWindow),
        testing::ValuesIn(strokes)),
    [](const testing::TestParamInfo<PassedKeyTest::ParamType>& info) {
        return nameOf(std::get<0>(info.param)) + "_" + commandName(std::get<1>(info.param)) + "_"
            + strokeName(std::get<2>(info.param));
    });

// Whatever key the engine passes on, the word goes in once (the boxes and F8 above).
TEST_F(InputMethodCommitsTest, anyKeyTheEnginePassesOnPutsTheWordInOnce)
{
    for (const Qt::Key key : { Qt::Key_F9, Qt::Key_F3, Qt::Key_Escape }) {
        for (const Stroke stroke :
            { Stroke::IbusReleaseFirst, Stroke::IbusResetFirstShownAgainAsAQuestionOpens, Stroke::Fcitx5 }) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString() + " " + strokeName(stroke));
            ReplayedEngine engine(engineOf(stroke));
            window.remark->setText(QStringLiteral("燙金"));
            compose好InTheRemark();
            engine.passOn(key, stroke);
            letTheEngineCatchUp();
            EXPECT_EQ(window.remark->text(), "燙金好");
            EXPECT_EQ(platform::composingIn(), nullptr);
        }
    }
}

// A full-width comma is whole from its first key: composed again right after it was stored, it
// is the clerk's next word, not the engine's answer to the save.
TEST_F(InputMethodCommitsTest, aWordWholeFromItsFirstKeyGoesInAgainAfterItsSave)
{
    for (const Stroke stroke : strokes) {
        SCOPED_TRACE(strokeName(stroke));
        ReplayedEngine engine(engineOf(stroke));
        window.remark->setText(QStringLiteral("燙金"));
        click(window.remark);
        QTest::keyClick(window.remark, Qt::Key_End);
        for (int save = 0; save < 2; ++save) {
            compose({ QStringLiteral("，") });
            engine.passOn(Qt::Key_F8, stroke);
            letTheEngineCatchUp();
        }
        EXPECT_EQ(window.remark->text(), "燙金，，");
    }
}

TEST_F(InputMethodCommitsTest, aClickOnAnotherCellPutsTheWordIntoTheCellBeingEdited)
{
    for (const Engine kind : { Engine::Ibus, Engine::Fcitx5 }) {
        SCOPED_TRACE(engineName(kind));
        ReplayedEngine engine(kind);
        window.sheet->setCellText(1, 2, QStringLiteral("急件"));
        window.sheet->setCellText(3, 1, QStringLiteral("喜帖"));
        clickCell(window.sheet, 1, 2);
        pressKey(window.sheet, Qt::Key_F2);
        compose(composing好());
        clickCell(window.sheet, 3, 1);
        letTheEngineCatchUp();

        EXPECT_EQ(window.sheet->cellText(1, 2), "急件好");
        EXPECT_EQ(window.sheet->cellText(3, 1), "喜帖") << "the cell clicked is untouched";
        EXPECT_FALSE(window.sheet->isEditing());
        EXPECT_EQ(engine.resets(), 1);
    }
}

} // namespace

// ---- A box's key rule judges a word from the input method as it judges typed keys ----

namespace {

enum class Placed { SelectedWhole, CaretAtTheEnd };
enum class WordEnds { Enter, Abandoned, ClickOnAnotherBox };

struct RuleCase {
    const char* name;
    std::function<int(int)> rule;
    QString held;
    Placed placed;
    WordEnds ends;
    QString expected; // what the box holds after the word; the held text where it is refused
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

int digitsOnly(int key) { return mod一般::KeyFilter(key, 1); }
int figures(int key) { return mod一般::KeyFilter(key, 3); }

const RuleCase ruleCases[] = {
    { "a selected figure, the word committed", digitsOnly, QStringLiteral("45800"), Placed::SelectedWhole,
        WordEnds::Enter, QStringLiteral("45800") },
    { "a selected date, the word committed", digitsOnly, QStringLiteral("1100301"), Placed::SelectedWhole,
        WordEnds::Enter, QStringLiteral("1100301") },
    { "a selected amount, the word abandoned", figures, QStringLiteral("1250.5"), Placed::SelectedWhole,
        WordEnds::Abandoned, QStringLiteral("1250.5") },
    { "a selected figure, a click on another box", digitsOnly, QStringLiteral("2000"), Placed::SelectedWhole,
        WordEnds::ClickOnAnotherBox, QStringLiteral("2000") },
    { "the caret after a figure, the word committed", digitsOnly, QStringLiteral("45800"), Placed::CaretAtTheEnd,
        WordEnds::Enter, QStringLiteral("45800") },
    { "the caret after a date, a click on another box", digitsOnly, QStringLiteral("1151201"),
        Placed::CaretAtTheEnd, WordEnds::ClickOnAnotherBox, QStringLiteral("1151201") },
    // A rule that takes the word: it replaces the selection as a typed key would.
    { "a selected code in an upper-case box", mod一般::UpperCaseKey, QStringLiteral("C03"), Placed::SelectedWhole,
        WordEnds::Enter, QStringLiteral("好") },
};

class BoxRuleTest : public testing::TestWithParam<std::tuple<RuleCase, Engine>> {
protected:
    void SetUp() override
    {
        QApplication::setCursorFlashTime(0); // the caret drawn always, so two pictures compare
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        platform::selectAllOnFocus(box);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitActive(&window));
    }
    void TearDown() override { QApplication::setCursorFlashTime(m_flashTime); }

    QWidget window;
    QLineEdit* box = new QLineEdit;
    QLineEdit* other = new QLineEdit(QStringLiteral("備註"));

private:
    int m_flashTime = QApplication::cursorFlashTime();
};

TEST_P(BoxRuleTest, aWordTheRuleRefusesLeavesTheBoxAsItWas)
{
    const auto& [c, kind] = GetParam();
    ReplayedEngine engine(kind);
    platform::applyCharFilter(box, c.rule);
    box->setText(c.held);
    click(box);
    if (c.placed == Placed::CaretAtTheEnd)
        QTest::keyClick(box, Qt::Key_End);
    const QString selected = box->selectedText();
    const int selectionStart = box->selectionStart();
    const QImage before = box->grab().toImage();
    QStringList changes;
    QObject::connect(box, &QLineEdit::textChanged, box, [&changes](const QString& t) { changes << t; });

    compose(composing好());
    EXPECT_EQ(box->text(), c.held) << "the composition removes nothing";
    switch (c.ends) {
    case WordEnds::Enter:
        commitWithEnter(QStringLiteral("好"), kind);
        break;
    case WordEnds::Abandoned:
        engineHolds().clear();
        sendInputMethod(QString());
        break;
    case WordEnds::ClickOnAnotherBox:
        click(other);
        letTheEngineCatchUp();
        EXPECT_EQ(other->text(), "備註") << "the box clicked is untouched";
        break;
    }

    EXPECT_EQ(box->text(), c.expected);
    if (c.expected != c.held) {
        EXPECT_EQ(changes, QStringList { c.expected });
        return;
    }
    EXPECT_TRUE(changes.isEmpty()) << "the text never changed on the way: " << changes.join('|').toStdString();
    if (c.ends == WordEnds::ClickOnAnotherBox)
        return; // the box left shows no selection
    EXPECT_EQ(box->selectedText(), selected);
    EXPECT_EQ(box->selectionStart(), selectionStart);
    EXPECT_EQ(box->grab().toImage(), before) << "nothing of the word is still shown";
}

// An engine whose buffer is full commits its first characters while the rest stays composed.
TEST_F(BoxRuleTest, aWordCommittedInPartsMeetsTheRulePartByPart)
{
    // Refused: the figure and its selection come back once nothing is composed any more.
    platform::applyCharFilter(box, digitsOnly);
    box->setText(QStringLiteral("45800"));
    click(box);
    compose(composing好());
    sendInputMethod(QStringLiteral("燙"), QStringLiteral("好"));
    EXPECT_EQ(box->text(), "45800");
    commitWithEnter(QStringLiteral("燙"));
    EXPECT_EQ(box->text(), "45800");
    EXPECT_EQ(box->selectedText(), "45800");

    // Taken: the first part replaces the selection, the rest goes on after it.
    platform::applyCharFilter(other, mod一般::UpperCaseKey);
    other->setText(QStringLiteral("C03"));
    click(other);
    other->selectAll();
    compose(composing好());
    sendInputMethod(QStringLiteral("燙"), QStringLiteral("好"));
    commitWithEnter(QStringLiteral("燙"));
    EXPECT_EQ(other->text(), "好燙");
    EXPECT_FALSE(other->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(Rules, BoxRuleTest,
    testing::Combine(testing::ValuesIn(ruleCases), testing::Values(Engine::Ibus, Engine::Fcitx5)),
    [](const testing::TestParamInfo<BoxRuleTest::ParamType>& info) {
        std::string name;
        for (const char c : std::string(std::get<0>(info.param).name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name + "_" + engineName(std::get<1>(info.param));
    });

} // namespace
