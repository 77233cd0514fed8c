/*
 * Exercises the platform text helpers: byte-counted cutting and Big5 (CP950) encoding, strict Big5
 * decoding that reports the first bad byte, amount and mask formatting, half-away rounding,
 * plain-digit output and number parsing. Most checks are parameterised tables whose rows carry a
 * name, printed through PrintTo and CaseName, so a failing row is reported by that name. Each
 * table's expected column is the exact output the helper must give.
 */
#include "platform/db/Db.h"
#include "platform/text/Big5.h"
#include "platform/text/NumberFormat.h"
#include "support/NamedCases.h"
#include "support/PlainNumbers.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// bytes is a budget in Big5 bytes: an ASCII character costs one, a Chinese character two.
struct LeftBytesCase {
    const char* name;
    QString text;
    int bytes;
    QString expected;
};
void PrintTo(const LeftBytesCase& c, std::ostream* os) { *os << c.name; }
class LeftBytesTest : public ::testing::TestWithParam<LeftBytesCase> { };
TEST_P(LeftBytesTest, neverSplitsAChineseCharacter)
{
    // In the chinese row, 客戶資料 with 5 bytes: 客戶 uses 4 and 資 would need 6, so the cut stops at 客戶
    // rather than taking half of 資.
    EXPECT_EQ(leftBytes(GetParam().text, GetParam().bytes), GetParam().expected);
}
// In pairAfterADoubleByte, 客 costs two bytes and the emoji, encoded as one "?", one more, so three
// bytes keep both and stop before the second 客.
INSTANTIATE_TEST_SUITE_P(Cases, LeftBytesTest,
    ::testing::Values(LeftBytesCase { "ascii", "ABCDE", 3, "ABC" }, LeftBytesCase { "chinese", "客戶資料", 5, "客戶" },
        LeftBytesCase { "mixed", "A客", 2, "A" }, LeftBytesCase { "tooShortForOne", "客戶", 1, "" },
        LeftBytesCase { "wholeText", "AB", 10, "AB" }, LeftBytesCase { "empty", "", 4, "" },
        LeftBytesCase { "zero", "ABC", 0, "" }, LeftBytesCase { "exact", "客戶A", 5, "客戶A" },
        // A character CP950 lacks counts as its one "?", a surrogate pair as one character.
        LeftBytesCase { "surrogatePairsWhole", QString::fromUtf8("A\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), 2,
            QString::fromUtf8("A\xF0\x9F\x98\x80") },
        LeftBytesCase { "pairAfterADoubleByte", QString::fromUtf8("客\xF0\x9F\x98\x80客"), 3,
            QString::fromUtf8("客\xF0\x9F\x98\x80") }),
    CaseName());

// 客戶A1 is two double-byte characters and two single bytes, six in all; the round trip shows toBig5
// and fromBig5 agree on a text mixing Chinese, a blank and ASCII digits.
TEST(Big5Test, byteLengthsAndRoundTrip)
{
    EXPECT_EQ(big5Length(QStringLiteral("客戶A1")), 6);
    EXPECT_EQ(big5Length(QStringLiteral("燙金")), 4);
    EXPECT_EQ(big5Length(QString()), 0);
    const QString text = QStringLiteral("統一發票 No.12");
    EXPECT_EQ(toBig5(text).size(), big5Length(text));
    EXPECT_EQ(fromBig5(toBig5(text)), text);
}

// expected is compared only when badOffset is negative.
struct StrictCase {
    const char* name;
    QByteArray bytes;
    qsizetype badOffset; // -1: decodes
    QString expected;
};
void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }
class Big5StrictTest : public ::testing::TestWithParam<StrictCase> { };
TEST_P(Big5StrictTest, decodesOrNamesTheFirstBadByte)
{
    const StrictCase& c = GetParam();
    // Seeded with 99, a value no row expects, so every row checks that fromBig5Strict writes the
    // offset on success (-1) as well as on failure.
    qsizetype bad = 99;
    const auto text = fromBig5Strict(c.bytes, &bad);
    EXPECT_EQ(bad, c.badOffset);
    if (c.badOffset < 0) {
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    } else {
        EXPECT_FALSE(text.has_value());
    }
}
// Offsets count bytes of the whole input: 甲 takes bytes 0 and 1 and the comma byte 2, so the stray
// lead byte sits at 3; without the comma it sits at 2.
INSTANTIATE_TEST_SUITE_P(Cases, Big5StrictTest,
    ::testing::Values(StrictCase { "ascii", "C001,abc", -1, "C001,abc" },
        StrictCase { "chinese", toBig5(QStringLiteral("客戶A資料")), -1, QStringLiteral("客戶A資料") },
        StrictCase { "empty", "", -1, "" },
        // A lead byte followed by a blank is no character: the offset is the lead byte's.
        StrictCase { "leadByteBeforeABlank", toBig5(QStringLiteral("甲,")) + QByteArray("\xA4 x"), 3, {} },
        StrictCase { "leadByteCutOffAtTheEnd", toBig5(QStringLiteral("甲")) + QByteArray("\xA4"), 2, {} }),
    CaseName());

// An empty expected marks a text formatAmount refuses: blank, letters, or more than six decimals.
struct AmountCase {
    const char* name;
    QString text;
    QString expected;
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
class FormatAmountTest : public ::testing::TestWithParam<AmountCase> { };
TEST_P(FormatAmountTest, showsItsOwnDecimals) { EXPECT_EQ(formatAmount(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, FormatAmountTest,
    ::testing::Values(AmountCase { "whole", "1234567", "1,234,567" }, AmountCase { "oneDecimal", "1234.5", "1,234.5" },
        AmountCase { "trailingZero", "1234.50", "1,234.5" }, AmountCase { "threeDecimals", "0.125", "0.125" },
        AmountCase { "negative", "-2500.75", "-2,500.75" }, AmountCase { "leadingPoint", ".5", "0.5" },
        AmountCase { "sevenDecimals", "12.3456789", "" }, AmountCase { "empty", "", "" },
        AmountCase { "zero", "0", "0" }, AmountCase { "million", "1000000", "1,000,000" },
        AmountCase { "blank", " ", "" }, AmountCase { "letters", "12a", "" },
        AmountCase { "sixDecimals", "1.123456", "1.123456" },
        AmountCase { "smallInPlainDigits", "0.00001", "0.00001" }),
    CaseName());

// In the twoDigitYear row the six digits of 990315 fill the seven # from the right, and the unused
// leading # prints nothing.
struct MaskCase {
    const char* name;
    double value;
    QString mask;
    QString expected;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
class FormatMaskTest : public ::testing::TestWithParam<MaskCase> { };
TEST_P(FormatMaskTest, printsThroughTheMask)
{
    EXPECT_EQ(formatMask(GetParam().value, GetParam().mask), GetParam().expected);
}
// 2.675 is held in binary just below 2.675, so rounding the double directly would give 2.67; the
// expected 2.68 shows rounding works on the decimal form.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMaskTest,
    ::testing::Values(MaskCase { "rocDate", 1000413, "###/##/##", "100/04/13" },
        MaskCase { "twoDigitYear", 990315, "###/##/##", "99/03/15" },
        MaskCase { "yearMonth", 10005, "###/##", "100/05" }, MaskCase { "grouped", 1234567, "#,##0", "1,234,567" },
        MaskCase { "groupedZero", 0, "#,##0", "0" }, MaskCase { "cents", 1234.5, "###,###,##0.00", "1,234.50" },
        MaskCase { "halfAwayFromZero", 2.675, "#,##0.00", "2.68" }, MaskCase { "halfUp", 7.5, "#,##0", "8" },
        MaskCase { "negativeHalf", -7.5, "#,##0", "-8" }, MaskCase { "hours", 1.5, "0.00", "1.50" },
        MaskCase { "negativeGrouped", -2500.75, "#,##0.00", "-2,500.75" },
        MaskCase { "bigBeyondMask", 1234567890, "###,###,##0", "1,234,567,890" }),
    CaseName());

// A Null or empty-text field prints blank, while a text holding digits is read as the number and
// laid into the mask.
TEST(FormatMaskTest, fieldValuesThatAreNoNumberPrintBlank)
{
    EXPECT_EQ(formatMask(QVariant(), "#,##0"), "");
    EXPECT_EQ(formatMask(QVariant(QString()), "#,##0"), "");
    EXPECT_EQ(formatMask(QVariant(QStringLiteral("1000413")), "###/##/##"), "100/04/13");
}

TEST(RoundingTest, halfAwayFromZeroOnTheDecimalText)
{
    // 1.005 also sits just below its half as a double, yet must give 1.01; 0.049 is below 0.05, so
    // it rounds straight down to 0.0 with no second rounding up to 0.1.
    EXPECT_DOUBLE_EQ(roundHalfAway(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfAway(7.5, 0), 8);
    EXPECT_DOUBLE_EQ(roundHalfAway(-7.5, 0), -8);
    EXPECT_DOUBLE_EQ(roundHalfAway(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(roundHalfAway(0.049, 1), 0.0);
}

class PlainNumberTest : public ::testing::TestWithParam<testing_support::PlainNumberCase> { };
// The figure itself, and a field holding it as the program reads a field.
TEST_P(PlainNumberTest, aStoredFigureReadsInPlainDigits)
{
    const auto& c = GetParam();
    EXPECT_EQ(plainNumber(c.stored), c.shown);
    // textOf on a QVariant holding the double must match plainNumber, so a field read and a direct
    // call agree.
    EXPECT_EQ(textOf(QVariant(c.stored)), c.shown);
}
INSTANTIATE_TEST_SUITE_P(
    Figures, PlainNumberTest, ::testing::ValuesIn(testing_support::plainNumberCases()), CaseName());

// However small or large, never an exponent; fifteen significant digits, rounded; no "-0".
TEST(PlainNumberTest, extremesStayInPlainDigits)
{
    // 1234567890123456789 keeps fifteen significant digits, 123456789012346, padded with zeros to
    // its size; 999999999999999.9 rounds at the fifteenth digit up to 1000000000000000.
    const std::pair<double, const char*> cases[] = {
        { 0.00001, "0.00001" },
        { -0.00001, "-0.00001" },
        { 1.5e-10, "0.00000000015" },
        { 1e20, "100000000000000000000" },
        { 1234567890123456789.0, "1234567890123460000" },
        { 123456789.123456789, "123456789.123457" },
        { 0.1 + 0.2, "0.3" },
        { -0.0, "0" },
        { 999999999999999.9, "1000000000000000" },
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(plainNumber(value), shown) << shown;
}

// Only a floating-point value changes: integers, texts (even one in exponent form) and Null
// read as before.
TEST(PlainNumberTest, otherFieldValuesReadAsBefore)
{
    EXPECT_EQ(textOf(QVariant(qlonglong(100000))), "100000");
    EXPECT_EQ(textOf(QVariant(-7)), "-7");
    EXPECT_EQ(textOf(QVariant(QStringLiteral("1e+05"))), "1e+05");
    EXPECT_EQ(textOf(QVariant(QStringLiteral(" 12.50 "))), " 12.50 ");
    EXPECT_EQ(textOf(QVariant()), "");
    // 0.1f widened to a double is 0.100000001490116 at fifteen digits, so the expected 0.1 shows a
    // float is read at its own precision.
    EXPECT_EQ(textOf(QVariant(0.1f)), "0.1");
    EXPECT_EQ(textOf(QVariant(100000.0f)), "100000");
}

TEST(ParseNumberTest, acceptsWhatAClerkTypesAndRefusesTheRest)
{
    // Surrounding blanks and grouping commas are accepted; a second point or trailing text makes
    // the result test false, refusing the whole input.
    EXPECT_EQ(parseNumber(" 1,234.5 "), 1234.5);
    EXPECT_EQ(parseNumber("-3"), -3);
    EXPECT_EQ(parseNumber("1e3"), 1000);
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("1.2.3"));
    EXPECT_FALSE(parseNumber("12元"));
}

} // namespace
