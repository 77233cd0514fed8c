#pragma once
// The data routines of a master table keyed by a text code (customers, vendors and the
// code tables): greatest and next code, loading, moving in code order, saving with the code
// carried into the documents that name it, and deleting only while no document names it.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace core {

// A document's columns holding a master's code and a copy of its name under names of the
// document's own (送貨資料.司機代號 and 司機 name an employee).
struct DocumentColumns {
    QString table;
    QString codeColumn;
    QString nameColumn;
};

// Where a master's code is named, table by table, in the order the routines visit them.
// Tables of later subsystems are listed too; a table not in the database is passed over.
// The plain lists name the code by the master's key column and the name by its short name.
struct CodeReferences {
    QStringList renamedWhenUnlocked; // the code column follows a confirmed code change
    QStringList renamedWithShortName; // code and short name rewritten on every edit
    QStringList blockingDelete; // a row here refuses the delete
    QStringList deletedWithMaster; // rows here go with the master
    std::vector<DocumentColumns> renamedWithName; // code and name rewritten on every edit
    std::vector<DocumentColumns> blockingDeleteAt; // a row naming the code refuses the delete
    QStringList clearedWithMaster; // the key column is emptied here; the rows stay
    // Code columns under names of the document's own that follow a confirmed code change
    // (nameColumn unused); a table naming the code in two columns is listed twice.
    std::vector<DocumentColumns> renamedWhenUnlockedAt;
};

struct MasterPolicy {
    const platform::TableDef* table = nullptr;
    QString keyColumn; // 客戶代號
    QString shortNameColumn; // 客戶簡稱, or empty: the name documents copy
    CodeReferences references;
    QString inUseMessage; // shown when a document names the record
    QString firstCode; // proposed for an empty table ("0001" for banks), else empty
    // An edit of a record another PC deleted meanwhile stores it again, as a save that
    // deletes and re-adds the row does; otherwise the edit fails with nothing stored.
    bool editRestoresDeleted = false;
    // Columns that order the records before the key (navigation and the newest record);
    // empty: key order alone.
    QStringList orderColumns;
    // Columns that an update leaves as stored (values other windows maintain).
    QStringList keptOnUpdate;
};

// Refused delete: a document still names the record.
class RecordInUseError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// A document number's serials are used up: the next number would not fit the number's width.
class SerialOverflowError : public platform::DbError {
public:
    using platform::DbError::DbError;
};

enum class Move { First, Previous, Next, Last };

struct MoveResult {
    enum Status { Moved = 0, AtEnd = 1, Failed = 9 } status = Moved;
    QString code; // the code moved to (Moved), else the current code
};

// The proposal for a new code after `greatest`: the characters before the first digit stay,
// the number from there on grows by one, written at least as wide as the rest of the code.
QString proposeNextCode(const QString& greatest);

class MasterStore {
public:
    MasterStore(platform::Db& db, MasterPolicy policy);

    const MasterPolicy& policy() const { return m_policy; }

    // The last code in the table's order (orderColumns, then the key); nullopt for an empty
    // table. Throws DbError.
    std::optional<QString> greatestCode();
    // The next code proposed for a new record; empty for an empty table. Throws DbError.
    QString nextCode();
    // The record's values in the table's column order, untrimmed; nullopt when not found.
    std::optional<QVariantList> load(const QString& code);
    bool exists(const QString& code);
    // Moves from `current` in the table's order. A current code no longer in the table moves
    // "previous" to the last code and fails "next", as the clerks know it. Throws DbError.
    MoveResult move(Move direction, const QString& current);

    // Adds a record (`oldCode` empty) or rewrites the one stored under `oldCode`, carrying a
    // confirmed or otherwise changed code into the documents, all in one transaction. `values`
    // are in the table's column order. Throws DuplicateKeyError or DbError; nothing remains
    // on failure.
    void add(const QVariantList& values);
    void update(const QString& oldCode, bool codeUnlocked, const QVariantList& values);
    // Deletes the record and the rows that go with it. Throws RecordInUseError while a
    // document names it, DbError on failure; nothing remains on failure.
    void remove(const QString& code);

private:
    bool tableExists(const QString& table);
    QString keyValueOf(const QVariantList& values) const;
    QString shortNameOf(const QVariantList& values) const;

    platform::Db& m_db;
    MasterPolicy m_policy;
};

} // namespace core
