#pragma once
// The data routines of one attendance table: the next record number of a date, loading,
// the duplicate rule, saving and deleting in one transaction, and for leave the upkeep of the
// annual-leave balance (人事特休) inside that same transaction.

#include "attendance/AttendanceKind.h"
#include "platform/db/DbError.h"
#include "platform/text/Money.h"

#include <QStringList>
#include <optional>

namespace platform {
class Db;
}

namespace attendance {

// The next number could not be made: a date's serials are used up, or reading failed.
class NumberingError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// The employee already has a record of that date (and category): "資料重複!! 不可儲存!".
class DuplicateRecordError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

class AttendanceStore {
public:
    // dayHours: hours to a day for the leave days of the balance (personnel's DayHours).
    AttendanceStore(platform::Db& db, const AttendanceKind& kind, int dayHours = 8);

    const AttendanceKind& kind() const { return m_kind; }

    // The date followed by the next three-digit serial of that date ("1100415" + "008"), over
    // a key range of the numbers that begin with the date. Throws NumberingError when the
    // serial 999 is used or the read fails.
    QString nextNumber(const QString& date);

    // The record's texts in the table's column order, untrimmed (Null as empty); nullopt
    // when there is no such number. Throws DbError.
    std::optional<QStringList> load(const QString& number);

    // Another record (not `exceptNumber`) of the same employee, date and category (overtime,
    // leave) or employee and date (late arrivals). Throws DbError.
    bool duplicate(const QStringList& values, const QString& exceptNumber = {});

    // Adds the record (`oldNumber` empty) or rewrites the one stored under `oldNumber`, in one
    // transaction with the duplicate rule and, for leave, the balance: an edit backs the
    // stored record's days out (as read inside the transaction) and the saved record's days
    // are booked. `values` are trimmed texts in the table's column order; an empty number of
    // a new record is made by nextNumber and written into `values`. Returns the number
    // stored. Throws DuplicateRecordError, NumberingError, DuplicateKeyError, MissingRowError
    // (the record was deleted meanwhile) or DbError; nothing remains on failure.
    QString save(QStringList& values, const QString& oldNumber = {});

    // Deletes the record; a leave record deleted here backs its stored days out of the
    // balance. False when no row was there (another PC deleted it: nothing is backed out).
    // Throws DbError; nothing remains on failure.
    bool remove(const QString& number);

    // 人事特休 holds the row of the employee and the three-digit ROC year. Throws DbError.
    bool hasBalanceYear(const QString& employee, const QString& year);
    // Books `days` (negative backs out) into that row's 已休天數 and 剩餘天數; no row, no
    // change. Throws DbError.
    void adjustBalance(const QString& employee, const QString& year, const platform::Money& days);

private:
    struct StoredLeave {
        QString employee, year, category;
        platform::Money days;
    };
    std::optional<StoredLeave> storedLeave(const QString& number);
    void backOut(const std::optional<StoredLeave>& stored);
    int column(const QString& name) const;

    platform::Db& m_db;
    const AttendanceKind& m_kind;
    int m_dayHours;
};

} // namespace attendance
