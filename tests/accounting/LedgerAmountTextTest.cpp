#include "accounting/LedgerLayout.h"
#include "platform/text/Money.h"
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

using platform::Money;

namespace {

// An amount of the books in whole units, rounded half away from zero and grouped by
// thousands, exactly as the "#,##0" mask shows the rounded value, on both sides of a billion.
TEST(LedgerAmountTextTest, roundsHalfAwayAndGroupsAsTheMaskDoes)
{
    const std::vector<std::pair<qint64, const char*>> cases {
        { 0, "0" },
        { 400'000, "0" },
        { -400'000, "0" },
        { 500'000, "1" },
        { -500'000, "-1" },
        { 999'000'000, "999" },
        { 1'000'000'000, "1,000" },
        { -1'234'567'500'000, "-1,234,568" },
        { 100'000'000'000'000, "100,000,000" },
        { 999'999'999'400'000, "999,999,999" },
        { -999'999'999'400'000, "-999,999,999" },
        { 999'999'999'500'000, "1,000,000,000" },
        { -1'000'000'000'000'000, "-1,000,000,000" },
        { 123'456'789'012'000'000, "123,456,789,012" },
    };
    for (const auto& [micros, expected] : cases) {
        SCOPED_TRACE(micros);
        const Money m = Money::fromMicros(micros);
        EXPECT_EQ(accounting::roundedAmountText(m), QString::fromLatin1(expected));
        EXPECT_EQ(
            accounting::roundedAmountText(m), platform::formatMask(m.round(0).toDouble(), QStringLiteral("#,##0")));
    }
}

} // namespace
