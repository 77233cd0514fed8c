// A key the box's filter refuses is swallowed: the text, and the selection the next key would
// replace, stay as they were. Keys the filter passes replace the selection as usual, and the
// text a window wrote into a box (a negative figure) is not filtered again by a key beside it.

#include "core/mod一般.h"
#include "platform/forms/Fields.h"
#include "support/NamedCases.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace mod一般;

namespace {

enum class Kind { Date, Amount, NegativeAmount, DigitCode, Code };

struct RefusedKeyCase {
    const char* name;
    Kind kind;
    QString text;
    int selectionStart; // -1: no selection, the cursor at the end
    int selectionLength;
    QString key; // the text of one key event; "\b" Backspace, "^V" a keyboard paste of `pasted`
    QString after;
    QString selectedAfter;
    QString pasted {};
};
void PrintTo(const RefusedKeyCase& c, std::ostream* os) { *os << c.name; }

class RefusedKeyTest : public ::testing::TestWithParam<RefusedKeyCase> { };

void setUpBox(QLineEdit& box, Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::Date:
        box.setMaxLength(7);
        platform::applyCharFilter(&box, [](int k) { return KeyFilter(k, 1); });
        break;
    case Kind::DigitCode:
        box.setMaxLength(10);
        platform::applyCharFilter(&box, [](int k) { return KeyFilter(k, 1); });
        break;
    case Kind::Amount:
    case Kind::NegativeAmount:
        platform::applyCharFilter(&box, [](int k) { return KeyFilter(k, 3); });
        break;
    case Kind::Code:
        platform::applyCharFilter(&box, UpperCaseKey);
        break;
    }
    // As a window writes a figure it computed: the key filter rules keys, not this.
    box.setText(text);
}

TEST_P(RefusedKeyTest, keepsTheTextAndItsSelection)
{
    const RefusedKeyCase& c = GetParam();
    QLineEdit box;
    setUpBox(box, c.kind, c.text);
    box.show();
    box.activateWindow();
    box.setFocus();
    if (c.selectionStart >= 0)
        box.setSelection(c.selectionStart, c.selectionLength);
    else
        box.end(false);

    if (c.key == QStringLiteral("\b"))
        QTest::keyClick(&box, Qt::Key_Backspace);
    else if (c.key == QStringLiteral("^V")) {
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else
        QTest::sendKeyEvent(QTest::KeyAction::Click, &box, Qt::Key_unknown, c.key, Qt::NoModifier);

    EXPECT_EQ(box.text(), c.after);
    EXPECT_EQ(box.selectedText(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedKeyTest,
    ::testing::Values(
        // Dates, digits only: the 建檔日期 on entry is selected whole.
        RefusedKeyCase { "letterIntoASelectedDate", Kind::Date, "1151215", 0, 7, "a", "1151215", "1151215" },
        RefusedKeyCase { "chineseIntoASelectedDate", Kind::Date, "1151215", 0, 7, "說", "1151215", "1151215" },
        RefusedKeyCase { "minusIntoAPartlySelectedDate", Kind::Date, "1151215", 3, 2, "-", "1151215", "12" },
        RefusedKeyCase { "digitReplacesASelectedDate", Kind::Date, "1151215", 0, 7, "9", "9", "" },
        RefusedKeyCase { "digitReplacesPartOfADate", Kind::Date, "1151215", 3, 2, "0", "115015", "" },
        RefusedKeyCase { "letterPastedOverASelectedDate", Kind::Date, "1151215", 0, 7, "^V", "1151215", "1151215",
            "abc" },
        RefusedKeyCase { "digitsPastedOverASelectedDate", Kind::Date, "1151215", 0, 7, "^V", "1160101", "",
            "1160101" },
        // Amounts, digits and a point.
        RefusedKeyCase { "commaIntoASelectedAmount", Kind::Amount, "1500.5", 0, 6, ",", "1500.5", "1500.5" },
        RefusedKeyCase { "minusIntoAPartlySelectedAmount", Kind::Amount, "1500.5", 1, 3, "-", "1500.5", "500" },
        RefusedKeyCase { "pointReplacesPartOfAnAmount", Kind::Amount, "1500", 2, 2, ".", "15.", "" },
        // A figure the program wrote negative keeps its sign.
        RefusedKeyCase { "backspaceInANegativeFigure", Kind::NegativeAmount, "-200", -1, 0, "\b", "-20", "" },
        RefusedKeyCase { "digitAfterANegativeFigure", Kind::NegativeAmount, "-200", -1, 0, "5", "-2005", "" },
        RefusedKeyCase { "digitOverTheDigitsOfANegativeFigure", Kind::NegativeAmount, "-200", 1, 3, "3", "-3", "" },
        RefusedKeyCase { "letterIntoASelectedNegativeFigure", Kind::NegativeAmount, "-200", 0, 4, "x", "-200", "-200" },
        // Codes: a digits-only code refuses, an upper-case code takes every key.
        RefusedKeyCase { "letterIntoASelectedDigitCode", Kind::DigitCode, "0012", 0, 4, "q", "0012", "0012" },
        RefusedKeyCase { "chineseIntoAPartlySelectedDigitCode", Kind::DigitCode, "0012", 2, 2, "甲", "0012", "12" },
        RefusedKeyCase { "letterReplacesASelectedCode", Kind::Code, "A001", 0, 4, "b", "B", "" }),
    CaseName());

} // namespace
