// Every line edit keeps to whole characters: a cut at maxLength never leaves half a surrogate
// pair, and a NUL never reaches the text, however it comes in.

#include "core/mod一般.h"
#include "platform/forms/Fields.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Concatenates n copies of s, giving an empty string for n of zero or less; it builds both the
// inputs and the expected texts of the cases.
QString repeated(const QString& s, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Each copy counts as two UTF-16 units toward maxLength, so a limit of 15 holds seven whole
// copies.
const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair in UTF-16
// Built from a QChar so the string really holds one U+0000; a C string literal would end at the
// NUL and give an empty string.
const QString nul(QChar(0));

// The four ways the input reaches the box, each taking a different path through QLineEdit.
enum class Entry { Set, Paste, Typed, InputMethod };
// Which character filter, if any, platform::applyCharFilter installs before the text comes in.
enum class Filter { None, UpperCase, Digits };

// One row of the parameterised test: maxLength is counted in UTF-16 units as QLineEdit counts it,
// and expected is the exact text the box must hold afterwards.
struct GuardCase {
    const char* name;
    int maxLength;
    Filter filter;
    Entry entry;
    QString input;
    QString expected;
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class TextGuardTest : public ::testing::TestWithParam<GuardCase> { };

TEST_P(TextGuardTest, keepsWholeCharactersAndDropsNul)
{
    const GuardCase& c = GetParam();
    QLineEdit box;
    box.setMaxLength(c.maxLength);
    if (c.filter == Filter::UpperCase)
        platform::applyCharFilter(&box, mod一般::UpperCaseKey);
    else if (c.filter == Filter::Digits)
        platform::applyCharFilter(&box, [](int key) { return mod一般::KeyFilter(key, 1); });
    box.show(); // a box of a window is polished before anything reaches it
    box.activateWindow();
    box.setFocus();
    switch (c.entry) {
    case Entry::Set:
        box.setText(c.input);
        break;
    case Entry::Paste:
        QApplication::clipboard()->setText(c.input);
        box.paste();
        break;
    case Entry::Typed:
        // One key event per character, a pair carried whole as a keyboard sends it.
        for (qsizetype i = 0; i < c.input.size();) {
            // A high surrogate and its low half go out in one event's text; sending them apart
            // would hand the box a lone half.
            const qsizetype width = c.input[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key_unknown, c.input.mid(i, width), Qt::NoModifier);
            i += width;
        }
        break;
    case Entry::InputMethod: {
        // A commit with no preedit text, so the whole input arrives in one event.
        QInputMethodEvent commit;
        commit.setCommitString(c.input);
        QApplication::sendEvent(&box, &commit);
        break;
    }
    }
    EXPECT_EQ(box.text(), c.expected);
    // A lone surrogate would not come back unchanged from toUtf8, so equality shows no half pair
    // is left in the box.
    EXPECT_EQ(QString::fromUtf8(box.text().toUtf8()), box.text()) << "valid UTF-8 round trip";
}

// First case traced: eight grins are 16 units, and a plain cut at 15 would keep seven pairs plus
// one high surrogate, so expecting seven grins shows the stray half is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, TextGuardTest,
    ::testing::Values(GuardCase { "eightEmojiSetIntoFifteenKeepSeven", 15, Filter::None, Entry::Set, repeated(grin, 8),
                          repeated(grin, 7) },
        GuardCase { "eightEmojiPastedIntoFifteenKeepSeven", 15, Filter::None, Entry::Paste, repeated(grin, 8),
            repeated(grin, 7) },
        GuardCase { "eightEmojiTypedIntoFifteenKeepSeven", 15, Filter::None, Entry::Typed, repeated(grin, 8),
            repeated(grin, 7) },
        GuardCase { "emojiCutByAFilteredBox", 4, Filter::UpperCase, Entry::Paste, "a" + grin + grin, "A" + grin },
        GuardCase { "aPairPassesTheUpperCaseFilterWhole", 10, Filter::UpperCase, Entry::Paste, "a" + grin + "b",
            "A" + grin + "B" },
        GuardCase { "aDigitFilterRefusesAPairWhole", 10, Filter::Digits, Entry::Paste, "1" + grin + "2", "12" },
        GuardCase { "aLoneHalfIsDropped", 10, Filter::None, Entry::Set, "A" + grin.left(1) + "B", "AB" },
        GuardCase { "chineseCutAtItsCharacters", 4, Filter::None, Entry::Set, "客戶資料甲", "客戶資料" },
        GuardCase { "nulPasted", 20, Filter::None, Entry::Paste, "甲" + nul + "乙", "甲乙" },
        GuardCase { "nulTypedThroughTheInputMethod", 20, Filter::None, Entry::InputMethod, "A" + nul + "B", "AB" },
        GuardCase { "nulPastedIntoAFilteredBox", 20, Filter::UpperCase, Entry::Paste, "a" + nul + "b", "AB" }),
    [](const auto& info) { return std::string(info.param.name); });

// Inserting x, NUL, y at position 1 of AB drops the NUL, so two characters land and the cursor
// ends at 3, after y, not at 4 as the three-unit input would put it.
TEST(TextGuardCursorTest, theCursorStaysAfterWhatWasKept)
{
    QLineEdit box;
    box.show();
    box.setText(QStringLiteral("AB"));
    box.setCursorPosition(1);
    box.insert(QStringLiteral("x") + nul + QStringLiteral("y"));
    EXPECT_EQ(box.text(), "AxyB");
    EXPECT_EQ(box.cursorPosition(), 3);
}

} // namespace
