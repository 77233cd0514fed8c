#pragma once
// The general module: the process-wide values windows hand each other, and the shared
// procedures for entry fields, keys, ROC dates, periods and amounts.

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

class QLineEdit;
class QWidget;

namespace mod一般 {

// ---- Login state and connection ----
using platform::ConnectionString; // the database file
extern QString DatabasePassword; // from Vantrel.ini beside the database; SQLite does not use it
extern bool LoginOk;
extern QString CurrentUser;
extern QString OrderNumberDateMode; // "2" = Gregorian year-month, anything else ROC

// ---- Company header, loaded by every print routine ----
extern QString CompanyName;
extern QString CompanyAddress;
extern QString CompanyPhone;
extern QString CompanyFax;
extern QString CompanyTaxId;
extern QString CompanyFooter;

// ---- Print criteria ----
inline const QString PrintScopeSingle = QStringLiteral("-8");
inline const QString PrintScopeAll = QStringLiteral("-9");
extern QString ReportFrom;
extern QString ReportTo;
extern QString ReportDateFrom;
extern QString ReportDateTo;
extern QString ReportFilter1;
extern QString ReportFilter2;
extern QString ReportOption;
extern qint16 ReportChoice1;
extern qint16 ReportChoice2;
extern qint16 ReportChoice3;
extern qint16 ReportChoice4;
extern bool DotMatrix;

// ---- Document context ----
extern QString ParentKey;
extern bool DialogOk;

// ---- Picker answer: one element per column of the chosen row; empty element 0 = nothing ----
using PickRow = std::array<QString, 51>;
extern PickRow PickResult;

// Resets every value above to its start value (tests, and nothing else).
void ResetGlobals();

// ---- Form fields ----
void ClearFormFields(QWidget* window);
void LockFormFields(QWidget* window);
void UnlockFormFields(QWidget* window);
void LockField(QWidget* control);
void UnlockField(QWidget* control);
void SetFieldReadOnly(QWidget* control);
void SetFieldEditable(QWidget* control);
void SetFieldHighlight(QWidget* control);
void SelectAllText(QWidget* control);
void CenterForm(QWidget* window);

// ---- Keys ----
int KeyFilter(int key, int mode);
int UpperCaseKey(int key);

// ---- In-memory lookup: table[column][row] ----
using ValueTable = std::vector<std::vector<QVariant>>;
void FindRowInArray(const ValueTable& table, const QString& key);

// ---- ROC dates, periods and amounts ----
QString RocToday();
QString RocTodayPlus30();
QString RocTodayMinus30();
QString RocTodayMinus60();
QString RocTodayMinus180();
QString RocTodayText();
void PadRocDateBox(QLineEdit* box, int digits);
void PadRocDate(QString& text, int digits);
int CheckRocDate(const QString& text); // 0 valid or empty, 9 invalid
QString RocMonthEnd();
QString RocMonthEndOf(const QString& rocDate); // empty for a text that is no date
QString LeftBytes(const QString& text, int maxBytes);
QString FormatAmount(const QString& amount);
QString BillingMonth(const QString& closingDay, const QString& rocDate);
QString InvoicePeriod();
QString InvoicePeriodOf(const QString& invoiceDate); // empty for a text that is no date

// ROC date text (yyyMMdd) of a Gregorian date.
QString RocDateOf(const QDate& date);

} // namespace mod一般
