#pragma once
// The personnel record: its table, the data routines' policy (code changes carried into the
// detail, pay and attendance records; the delete refused while pay or attendance records name
// the employee), the pay conventions of the optional Vantrel.ini, and the daily and hourly pay
// derived from a monthly pay.

#include "core/MasterStore.h"
#include "platform/text/Money.h"

#include <QStringList>
#include <array>
#include <functional>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace personnel {

const platform::TableDef& personnelTable(); // 人事資料

// Columns 1 to 44, written by the record window at every save.
QStringList recordColumns();
// The 26 insurance columns (加保日期1..12, 加保金額1..12, 勞健保轉出日, 勞健保轉出日2), written
// only by the insurance dialog once the row exists.
QStringList insuranceColumns();
// The 26 columns of the record holding number text (月薪, 日薪, ... 其他減項5).
QStringList numberColumns();

// The five detail tables in the order a code change visits them.
QStringList detailTables();

core::MasterPolicy personnelPolicy();

// A field's value as number text: the leading number of the text in its shortest decimal
// form ("0050" 50, "12.5.3" 12.5, "" 0).
QString numberText(const QString& typed);
// True when numberText reads the whole of the trimmed text (digits, one point, a leading
// minus; empty counts as 0): "1,500" or "1.2.3" would be stored as another number.
bool readsWhole(const QString& typed);

// The workshop's pay conventions, settings MonthDays and DayHours of section [Payroll] in the
// Vantrel.ini beside the database; a setting absent or not a positive whole number keeps 30
// days to a month and 8 hours to a day.
struct PayConventions {
    int monthDays = 30;
    int dayHours = 8;
};
PayConventions readPayConventions(const QString& iniPath);
// For the database in use (ConnectionString).
PayConventions payConventions();

struct DerivedPay {
    QString daily; // 月薪 / MonthDays, whole 元
    QString hourly; // 月薪 / (MonthDays × DayHours), to 2 places, shortest text
};
DerivedPay derivePay(const QString& monthly, const PayConventions& conventions);

// The record's values in the table's column order from the texts of the record's columns
// (`texts` by column name; missing names read empty): text columns trimmed, number columns as
// number text, insurance columns Null.
QVariantList recordValues(const std::function<QString(const QString& column)>& text);

// Which of the six details hold data for `code`, in the order 學歷, 經歷, 特休, 家庭, 勞健保, 調薪.
// `insurance` is judged from the row's 26 insurance columns. Throws DbError.
enum DetailMarker { Education, Experience, AnnualLeave, Family, Insurance, SalaryChange, MarkerCount };
std::array<bool, MarkerCount> detailMarkers(platform::Db& db, const QString& code);

// The names of the five custom pay additions (`自訂加項`.加項1..5) or deductions
// (`自訂減項`.減項1..5) from the first row, trimmed; all empty when the table is missing or has
// no row. Throws DbError.
QStringList payItemNames(platform::Db& db, bool additions);

} // namespace personnel
