/*
 * Tests the mod一般 form helpers. KeyFilter and UpperCaseKey map a key code to itself, to its upper
 * case, or to 0 for a refused key, and applyCharFilter applies the same rule to typed and inserted
 * text. centredPosition places a form on the screen, and FindRowInArray copies the first matching
 * row into the PickResult global, reporting a table that is too wide. The Clear/Lock/Unlock
 * helpers walk a whole widget tree, including nested panels, and Unlock and Clear skip widgets
 * tagged "-1".
 */
#include "core/mod一般.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Twips.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace mod一般;

namespace {

// expected is the code KeyFilter returns, where 0 means the key is refused in that mode.
struct KeyCase {
    const char* name;
    int key;
    int mode;
    int expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
class KeyFilterTest : public ::testing::TestWithParam<KeyCase> { };
TEST_P(KeyFilterTest, passesOnlyTheModesKeys)
{
    EXPECT_EQ(KeyFilter(GetParam().key, GetParam().mode), GetParam().expected);
}
// In these cases, mode 1 passes digits and mode 2 passes letters upper-cased. '.' passes in modes
// 3, 4, 5 and 7; '-' in modes 6 and 7; '*' in mode 4; '+' in mode 5. Backspace and Enter pass in
// modes 1 and 2. Modes 0 and 9 pass any key, including 0x5BA2, which mode 1 refuses.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilterTest,
    ::testing::Values(KeyCase { "digitMode1", '5', 1, 53 }, KeyCase { "letterMode1", 'a', 1, 0 },
        KeyCase { "backspaceAlways", 8, 1, 8 }, KeyCase { "enterAlways", 13, 2, 13 },
        KeyCase { "lowerBecomesUpperMode2", 'a', 2, 65 }, KeyCase { "digitRefusedMode2", '1', 2, 0 },
        KeyCase { "pointMode3", '.', 3, 46 }, KeyCase { "pointMode4", '.', 4, 46 },
        KeyCase { "pointMode5", '.', 5, 46 }, KeyCase { "pointMode7", '.', 7, 46 }, KeyCase { "pointMode1", '.', 1, 0 },
        KeyCase { "pointMode2", '.', 2, 0 }, KeyCase { "pointMode6", '.', 6, 0 }, KeyCase { "minusMode6", '-', 6, 45 },
        KeyCase { "minusMode7", '-', 7, 45 }, KeyCase { "minusMode3", '-', 3, 0 }, KeyCase { "starMode4", '*', 4, 42 },
        KeyCase { "starMode5", '*', 5, 0 }, KeyCase { "plusMode5", '+', 5, 43 }, KeyCase { "plusMode4", '+', 4, 0 },
        KeyCase { "anyMode0", 'q', 0, 'q' }, KeyCase { "anyMode9", '#', 9, '#' },
        KeyCase { "chineseMode1", 0x5BA2, 1, 0 }, KeyCase { "chineseMode0", 0x5BA2, 0, 0x5BA2 }),
    CaseName());

TEST(UpperCaseKeyTest, upperCasesLettersOnly)
{
    // 'q' (113) becomes 'Q' (81). Digits, Enter and non-ASCII codes come back unchanged.
    EXPECT_EQ(UpperCaseKey('q'), 81);
    EXPECT_EQ(UpperCaseKey('7'), 55);
    EXPECT_EQ(UpperCaseKey(13), 13);
    EXPECT_EQ(UpperCaseKey(0x5BA2), 0x5BA2);
}

TEST(CenterFormTest, sitsAHairAboveTheMiddle)
{
    // Worked example for 15360×11520 and 9000×6000: x=(15360−9000)/2=3180, and
    // y=(11520−6000)/2=2760, less 210, gives 2550. A form larger than the screen gets negative
    // values: −500 and −500−210=−710.
    EXPECT_EQ(platform::centredPosition({ 15360, 11520 }, { 9000, 6000 }), QPoint(3180, 2550));
    EXPECT_EQ(platform::centredPosition({ 9000, 6000 }, { 10000, 7000 }), QPoint(-500, -710));
}

// Row 3 matches through column 1 and row 5 through column 0. The lower row wins, and PickResult[i]
// takes table[i][row].
TEST(FindRowInArrayTest, firstRowMatchingCodeOrName)
{
    // table[column][row]
    ValueTable table(3, std::vector<QVariant>(6));
    table[1][3] = "A01";
    table[0][3] = "X";
    table[2][3] = "row3";
    table[0][5] = "A01";
    table[2][5] = "row5";
    FindRowInArray(table, "A01");
    EXPECT_EQ(PickResult[0], "X");
    EXPECT_EQ(PickResult[2], "row3");

    FindRowInArray(table, "a01");
    EXPECT_TRUE(PickResult[0].isEmpty()) << "letter case counts";

    table[0][2] = "  B02  ";
    table[2][2] = " padded ";
    // Padding is ignored when matching and trimmed from the copied values. Slots beyond the
    // table's three columns are left empty.
    FindRowInArray(table, "B02");
    EXPECT_EQ(PickResult[0], "B02");
    EXPECT_EQ(PickResult[2], "padded");
    EXPECT_TRUE(PickResult[3].isEmpty());

    ValueTable single(1, std::vector<QVariant> { "A01" });
    // A one-column table gives no result even when its only cell equals the search text.
    FindRowInArray(single, "A01");
    EXPECT_TRUE(PickResult[0].isEmpty());
}

TEST(FindRowInArrayTest, tooManyColumnsIsReportedWithWhatWasCopied)
{
    testing_support::RecordingMessages messages;
    // 53 columns: one error message is shown, and the copied slots up to at least index 50 are
    // still filled.
    ValueTable wide(53, std::vector<QVariant> { "K" });
    FindRowInArray(wide, "K");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().title, "依條件搜尋陣列錯誤");
    EXPECT_EQ(PickResult[50], "K");
}

// exempt and check are tagged "-1". nested, memo and typed sit one level down, inside inner.
class FieldStates : public ::testing::Test {
protected:
    QWidget window;
    QLineEdit* plain = new QLineEdit("a", &window);
    QLineEdit* exempt = new QLineEdit("b", &window);
    QComboBox* combo = new QComboBox(&window);
    QCheckBox* check = new QCheckBox(&window);
    QWidget* inner = new QWidget(&window);
    QLineEdit* nested = new QLineEdit("c", inner);
    QTextEdit* memo = new QTextEdit("d", inner);
    QPlainTextEdit* note = new QPlainTextEdit("e", &window);
    QComboBox* typed = new QComboBox(inner); // editable: its own line edit is no field of the window
    QSpinBox* spin = new QSpinBox(&window); // its line edit is a text box like any other
    QLabel* label = new QLabel("f", &window);
    void SetUp() override
    {
        platform::setTag(exempt, "-1");
        platform::setTag(check, "-1");
        combo->addItems({ "x", "y" });
        check->setChecked(true);
        typed->setEditable(true);
        typed->addItems({ "z" });
        spin->setValue(7);
    }
};

TEST_F(FieldStates, clearSkipsTheExemptAndEmptiesCombos)
{
    // Clearing empties the text boxes, the memos and every combo's items, including the editable
    // combo and the spin box's line edit. It leaves the exempt box, the tagged check box and the
    // label as they were.
    ClearFormFields(&window);
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(nested->text(), "") << "fields inside panels are reached too";
    EXPECT_EQ(exempt->text(), "b");
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(note->toPlainText(), "");
    EXPECT_EQ(typed->count(), 0);
    EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), "");
    EXPECT_EQ(label->text(), "f");
}

TEST_F(FieldStates, lockLocksEverythingUnlockSkipsTheExempt)
{
    // Locking ignores the exempt tag but unlocking honours it, so after a lock/unlock cycle the
    // exempt box stays read-only.
    LockFormFields(&window);
    EXPECT_TRUE(plain->isReadOnly());
    EXPECT_TRUE(exempt->isReadOnly());
    EXPECT_TRUE(platform::isLocked(combo));
    UnlockFormFields(&window);
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_TRUE(exempt->isReadOnly());
    EXPECT_FALSE(platform::isLocked(combo));
    EXPECT_TRUE(check->isEnabled());

    LockFormFields(&window);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(note->isReadOnly());
    EXPECT_TRUE(platform::isLocked(typed));
    EXPECT_FALSE(platform::isLocked(typed->lineEdit())) << "locked through its combo only";
    EXPECT_TRUE(spin->findChild<QLineEdit*>()->isReadOnly());
    EXPECT_FALSE(platform::isLocked(label));
}

TEST_F(FieldStates, singleFieldStatesSetLockTabStopAndColour)
{
    // Read-only uses the colour (255,255,192) and drops the tab stop. Highlight changes only the
    // colour. Editable restores the palette's Base colour and the tab stop.
    SetFieldReadOnly(plain);
    EXPECT_TRUE(plain->isReadOnly());
    EXPECT_FALSE(platform::tabStop(plain));
    EXPECT_EQ(platform::backColor(plain), QColor(255, 255, 192));
    SetFieldHighlight(plain);
    EXPECT_EQ(platform::backColor(plain), QColor(255, 224, 192));
    EXPECT_TRUE(plain->isReadOnly());
    SetFieldEditable(plain);
    EXPECT_FALSE(plain->isReadOnly());
    EXPECT_TRUE(platform::tabStop(plain));
    EXPECT_EQ(platform::backColor(plain), QApplication::palette(plain).color(QPalette::Base));
    LockField(plain);
    EXPECT_TRUE(plain->isReadOnly());
    EXPECT_FALSE(platform::tabStop(plain));
    UnlockField(plain);
    EXPECT_FALSE(plain->isReadOnly());
}

TEST_F(FieldStates, aLockedComboDoesNotChange)
{
    LockField(combo);
    // A locked combo ignores Down, so its index stays at 0 until it is unlocked.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);
    UnlockField(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST(CharFilterTest, holdsForTypedAndPastedText)
{
    QLineEdit numeric;
    platform::applyCharFilter(&numeric, [](int k) { return KeyFilter(k, 1); });
    QTest::keyClicks(&numeric, "1a2");
    EXPECT_EQ(numeric.text(), "12");
    numeric.clear();
    // The filter also applies to inserted text: mode 1 refuses 'x' and '.', so "3x4.5" becomes
    // "345".
    numeric.insert("3x4.5"); // what a paste does
    EXPECT_EQ(numeric.text(), "345");

    QLineEdit code;
    platform::applyCharFilter(&code, UpperCaseKey);
    code.insert("ab-1");
    EXPECT_EQ(code.text(), "AB-1");
}

} // namespace
