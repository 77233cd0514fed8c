#pragma once
// The pay record table 發薪資料, the custom item name tables, and the data routines of the
// pay run: the walk over the pay numbers, showing, saving (an edit deletes and adds in one
// transaction) and deleting one record, and the two item name rows.

#include "platform/db/DbError.h"

#include <QStringList>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace payroll {

const platform::TableDef& payRecordTable(); // 發薪資料, 59 columns
const platform::TableDef& customItemTable(bool additions); // 自訂加項 or 自訂減項

// The pay list with the employee's name and account: every pay record, personnel or not.
QString payListViewName(); // 員工薪資表
QString payListViewSelect();

// Column positions in the table's order.
int payColumn(const QString& name);
bool isNumberColumn(int column);

// Another record already holds the pay date and employee: "發薪日期、員工重複!".
class DuplicatePayError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

enum class PayMove { First, Previous, Next, Last };

class PayRecordStore {
public:
    explicit PayRecordStore(platform::Db& db);

    // The greatest 薪資單號; nullopt when the table is empty. Throws DbError.
    std::optional<QString> greatestNumber();
    // The number one step from `current` in 薪資單號 order; nullopt at the end of the list
    // (or an empty table). Throws DbError.
    std::optional<QString> move(PayMove direction, const QString& current);

    // The row's texts in column order, trimmed; number columns as their plain decimal text,
    // Null as empty. nullopt when no row has the number. Throws DbError.
    std::optional<QStringList> load(const QString& number);

    // Stores `values` (texts in column order) as a new row or, with `replacing` set, in place
    // of the row stored under it, in one transaction: text columns trimmed, number columns as
    // the plain decimal text of their leading number (0 when none). A second row of the same
    // 發薪日期 and 員工代號, under any number, is refused with DuplicatePayError and nothing
    // changes. Returns the number stored. Throws DuplicatePayError or DbError.
    QString save(const QStringList& values, const std::optional<QString>& replacing = std::nullopt);

    // Deletes the row of `number`; false when none was there. Throws DbError.
    bool remove(const QString& number);

private:
    platform::Db& m_db;
};

// Replaces the single row of 自訂加項 or 自訂減項 with `names` (five, trimmed) in one
// transaction. Throws DbError.
void saveItemNames(platform::Db& db, bool additions, const QStringList& names);

} // namespace payroll

namespace payroll {

// The current names of the custom items, trimmed ("" for an item not in use): loaded by the
// pay-run window at its first activation and by the salary status window before each print;
// the save stores them with every record and the printouts show them.
extern QString AdditionName1, AdditionName2, AdditionName3, AdditionName4, AdditionName5;
extern QString DeductionName1, DeductionName2, DeductionName3, DeductionName4, DeductionName5;
QString& AdditionName(int k); // 1..5
QString& DeductionName(int k); // 1..5
// Reads both name rows into the globals (all "" first). Throws DbError.
void LoadCustomItemNames(platform::Db& db);

} // namespace payroll
