// The value a list's statement puts in each column as the workshop stores it, read from the
// statement: what the window check measures every list column against, the columns the
// statement computes included.

#include "support/StatementWidths.h"
#include "support/FieldWidths.h"
#include "support/Fixtures.h"
#include "support/NamedCases.h"

namespace {

struct WidthCase {
    const char* name;
    const char16_t* sql;
    const char16_t* sample; // of the statement's first column; empty: not asked to show whole
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

const WidthCase cases[] = {
    { "aFieldAsItIs", u"select 訂單資料.訂單日期 from 訂單資料", u"8888888" },
    { "aFieldUnderATableAlias", u"select o.訂單單號 from 訂單資料 o", u"888888888" },
    { "aMonthAndDayOfADate", u"select substr(訂單資料.交貨日期, -4) as 交貨 from 訂單資料", u"8888" },
    { "aPartFromAPlace", u"select substr(交貨日期, 4, 2) 月 from 訂單資料", u"88" },
    { "aPartToTheEnd", u"select substr(交貨日期, 4) from 訂單資料", u"8888" },
    { "flagsShownAsOneLetter", u"select iif(送清 = 'Y', 'Y', '') as 送清 from 訂單資料", u"Y" },
    { "theWidestBranchOfACase",
        u"select case when 來片 = '1' then 'V' when 來版 = '1' then 'VV' else '' end as 片 from 訂單資料", u"VV" },
    { "joinedParts", u"select 請款年月 || '-' || substr(訂單單號, -4) as 號 from 訂單資料", u"88888-8888" },
    { "aNullBranch", u"select ifnull(訂單日期, '') from 訂單資料", u"8888888" },
    { "aSubqueryInItsOwnTables",
        u"select (select max(訂單日期) from 訂單資料 where 訂單資料.客戶代號 = c.客戶代號) as 最後 from 客戶資料 c",
        u"8888888" },
    { "aSumOfQuantitiesIsAQuantity", u"select sum(money_micros(數量)) as 數量 from 訂單批價", u"999999" },
    { "aProductIsAnAmount", u"select 數量 * 單價 as 小計 from 訂單批價", u"99999999" },
    { "aStoredAmountIsAnAmount", u"select money_value(sum(money_micros(合計))) as 金額 from 訂單資料", u"99999999" },
    { "aShortNameAsTheWorkshopKeepsIt", u"select 客戶資料.客戶簡稱 from 客戶資料", u"國國國國國國" },
    { "aPersonsName", u"select 員工姓名 from 請假資料", u"國國國國" },
    { "aCodeAsTheWorkshopNumbersIt", u"select 客戶代號 from 客戶資料", u"888888" },
    { "aCategoryShowsItsBeginning", u"select 請假類別 from 請假資料", u"" },
    { "theNameOfGoodsShowsItsBeginning", u"select 品名 from 訂單資料", u"" },
    { "leaveDaysAndHoursWithTheirUnits", u"select 請假工時1 || '　天　' || 請假工時2 || '　時' as 工時 from 請假資料",
        u"99.5　天　99.5　時" },
    { "aPlateSize", u"select 尺寸1 || '*' || 尺寸2 as 尺寸 from 訂單資料", u"99.5*99.5" },
    { "aFunctionItDoesNotKnow", u"select printf('%d', 訂單日期) from 訂單資料", u"" },
};

class StatementWidthsTest : public testing_support::DatabaseTest, public ::testing::WithParamInterface<WidthCase> { };

TEST_P(StatementWidthsTest, givesTheValueAWorkshopStoresInAColumn)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(testing_support::listSamples(db(), QString::fromUtf16(c.sql)).value(0), QString::fromUtf16(c.sample));
}

INSTANTIATE_TEST_SUITE_P(Columns, StatementWidthsTest, ::testing::ValuesIn(cases), CaseName());

} // namespace
