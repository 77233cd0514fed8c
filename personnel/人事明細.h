#pragma once
// The detail rows of a personnel record: family, education, experience, annual leave and salary
// changes (each replaced as a whole by its dialog, in one transaction), and the insurance
// columns of the record itself.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace personnel {

struct DetailTable {
    const platform::TableDef* table = nullptr;
    QStringList columns; // the dialog's columns, in grid order
    QStringList numberColumns; // stored as number text, blank as 0
    bool serial = true; // rows numbered by 序 in grid order
    QString orderBy; // the load's order
};

const platform::TableDef& familyTable(); // 人事家庭
const platform::TableDef& experienceTable(); // 人事經歷
const platform::TableDef& educationTable(); // 人事學歷
const platform::TableDef& annualLeaveTable(); // 人事特休
const platform::TableDef& salaryChangeTable(); // 人事調薪

const DetailTable& familyRows();
const DetailTable& experienceRows();
const DetailTable& educationRows();
const DetailTable& annualLeaveRows();
const DetailTable& salaryChangeRows();

// The employee's rows, each the trimmed texts of the dialog's columns (Null as empty), in the
// table's order. Throws DbError.
std::vector<QStringList> loadDetailRows(platform::Db& db, const DetailTable& detail, const QString& code);

// 已休天數 by 年度 as a dialog read them, so its save keeps the bookings made meanwhile.
using TakenDays = std::map<QString, QString>;
TakenDays takenDays(const std::vector<QStringList>& annualLeaveRows);

// Replaces the employee's rows by `rows` in one transaction: texts trimmed, number columns as
// number text, 序 1..n in the given order. For the annual leave, `asRead` (the days taken as the
// dialog read them) makes a year whose stored 已休天數 has changed since keep that change,
// with 剩餘天數 recomputed. Throws DuplicateKeyError (a year twice) or DbError; nothing
// changes on failure.
void saveDetailRows(platform::Db& db, const DetailTable& detail, const QString& code,
    const std::vector<QStringList>& rows, const TakenDays* asRead = nullptr);

// The 26 insurance columns (personnel::insuranceColumns order) of the record as trimmed texts,
// Null as empty; nullopt when the record is gone. Throws DbError.
std::optional<QStringList> loadInsurance(platform::Db& db, const QString& code);
// Writes the 26 columns: dates trimmed (blank as empty text), amounts as number text or Null
// for 0. Throws MissingRowError when the record is gone, DbError otherwise; nothing changes on
// failure.
void saveInsurance(platform::Db& db, const QString& code, const QStringList& texts);
// Whether the typed insurance data set the marker: a date not blank or an amount not 0.
bool insuranceMarked(const QStringList& texts);
// An insured amount as stored: number text, or Null for 0.
QVariant insuredAmount(const QString& typed);

} // namespace personnel
