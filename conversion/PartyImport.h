#pragma once
// The import of customers or vendors shared by the four sources: a source reads its whole file
// into staged rows first (so a damaged file writes nothing), then one run adds every new party
// to the target master in one transaction, counting and listing the rows the target refuses.

#include "masters/PartyRoster.h"
#include "platform/forms/Messages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace conversion {

// Everything that differs between the customer and the vendor import.
struct ImportParty {
    masters::Party party;
    QString unitName; // frm客戶基本資料_轉檔
    QString caption; // 匯入「客戶基本資料」
    QString dbaseCodeColumn; // CUST / VENDER
    QString englishTable; // CUST / VENDER
    QString dbaseFilter; // 客戶資料(cust.dbf)
    QString textFilter; // 客戶資料(客戶.txt) (*.txt)

    static ImportParty customer();
    static ImportParty vendor();

    bool isCustomer() const { return party.word == QStringLiteral("客戶"); }
    const platform::TableDef& table() const;
    QString listName() const { return QStringLiteral("lst重複%1名稱").arg(party.word); } // lst重複客戶名稱
    QString listCaption() const { return QStringLiteral("重複%1名稱").arg(party.word); }
    QString pathMessage() const { return QStringLiteral("%1檔路徑錯誤!").arg(party.word); }
    QString formatMessage() const { return QStringLiteral("%1檔格式錯誤!").arg(party.word); }
};

// The twenty staged values in the master's column order; each already cut to its width.
constexpr int stagedFields = 20;
using StagedRow = std::array<QString, stagedFields>;
// Width of each staged value, in characters as the master windows count them.
extern const std::array<int, stagedFields> stagedWidths;
enum StagedField {
    Code = 0,
    ShortName = 1,
    FullName = 2,
    CreatedOn = 3,
    Terms = 4,
    TaxRate = 7,
    Phone1 = 8,
    ClosingDay = 10,
    Fax = 12
};

// Places `value` into field `field` of `row`: blanks trimmed, cut to the field's width between
// whole characters.
void stage(StagedRow& row, int field, const QString& value);
// The leading number of a text as its plain text ("5", "12.5", "0").
QString numberText(const QString& text);

// Why a run stopped before it wrote anything; each kind has its message.
class ImportError : public std::runtime_error {
public:
    enum class Kind {
        DatabasePath, // the target cannot be opened, or no source database is at the path: "資料庫路徑錯誤!"
        SourcePath, // the source file is missing or a folder: "客戶檔路徑錯誤!"
        SourceFormat, // foreign, damaged, truncated, undecodable, no table or code column: "客戶檔格式錯誤!"
        Other, // its own description
    };
    // `diagnosis`: what a reading library said of a damaged source, for the report only.
    ImportError(Kind kind, const QString& detail, const QString& diagnosis = {});
    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }
    const QString& diagnosis() const { return m_diagnosis; }

private:
    Kind m_kind;
    QString m_detail;
    QString m_diagnosis;
};

// The message box for a stopped run: title "轉檔錯誤"; the three named messages carry
// `namedIcon` (the Access sources warn, the others are critical) and, on a second line, the
// place in the file where there is one; any other failure shows its description, critical.
platform::Message importErrorMessage(const ImportParty& party, const ImportError& error, platform::MsgIcon namedIcon);

// What a source read: the rows in the order they are to be added.
struct StagedSource {
    std::vector<StagedRow> rows;
    bool generateCodes = false; // a row without a code gets NextPartyCode (dBase only)
};

// The code for a new row without one: "00001" for an empty master; "" when `phone1` or `fax`
// is already on file (the row is then refused); else the successor of the greatest code.
// Reads `db`, so codes added earlier in the same transaction count.
QString NextPartyCode(platform::Db& db, const ImportParty& party, const QString& phone1, const QString& fax);
// C0099 -> C0100, A12 -> A13, 999 -> 1000, A1B -> A02 (the number padded to the width of the
// rest); a code without a digit stays; "" stays "".
QString successorCode(const QString& code);

// A row the target refused, for the list of the run.
struct RefusedImport {
    qint64 row = 0; // from 1, in the order the run took the rows
    QString code;
    QString fullName;
    QString reason; // "代號已存在", "沒有代號", or the column too narrow for its value
};

struct ImportCounts {
    qint64 total = 0;
    qint64 written = 0;
    qint64 refused = 0;
    QStringList refusedNames; // full names, in the order refused
    std::vector<RefusedImport> refusedRows; // the same rows, with why
};

// The target of a run: the program's own database for its path, otherwise
// an existing database of this program holding the master; anything else throws
// ImportError::DatabasePath. Nothing is ever created.
class ImportTarget {
public:
    ImportTarget(const QString& path, const ImportParty& party);
    ~ImportTarget();
    ImportTarget(const ImportTarget&) = delete;
    ImportTarget& operator=(const ImportTarget&) = delete;
    platform::Db& db() { return *m_db; }

private:
    std::unique_ptr<platform::Db> m_own;
    platform::Db* m_db = nullptr;
};

// Adds every staged row to the master in one transaction. A row whose code is empty or present,
// or with a value longer than its master column, is refused and listed; any other failure rolls
// the whole run back and throws. `progress` is called after every row.
ImportCounts runImport(platform::Db& target, const ImportParty& party, const StagedSource& source,
    const std::function<void(const ImportCounts&)>& progress = {});

// The list of a run's refused rows: beside the target database, named by the day and time of
// the run and the party ("1000413-100000-客戶匯入.txt"), with a serial when that name is taken.
// Returns its path; throws ImportError (its own description) when it cannot be written.
QString writeImportReport(const ImportParty& party, const QString& sourcePath, const QString& targetPath,
    const QString& rocToday, const QDateTime& when, const ImportCounts& counts);
// A run refused over a damaged source, under the same name: the message the clerk saw and what
// the reading library said of the file, which the message box never shows.
QString writeRefusalReport(const ImportParty& party, const QString& sourcePath, const QString& targetPath,
    const QString& rocToday, const QDateTime& when, const QString& message, const QString& diagnosis);

} // namespace conversion
