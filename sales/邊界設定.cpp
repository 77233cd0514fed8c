/*
 * Keeps the half-sheet paper code in two places: a single-row table and a global string. Loading
 * reads the first row, and saving replaces every row inside one transaction. The set-up routine
 * chains load, the printer dialog and save, and it updates the global only once the save has
 * succeeded.
 */
#include "sales/邊界設定.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/report/PageSettings.h"
#include "platform/reportui/PrintServices.h"

namespace sales {

// Starts empty and changes only through a load or a confirmed set-up.
QString HalfSheetPaperCode;

const platform::TableDef& marginTable()
{
    static const platform::TableDef t(
        QStringLiteral("邊界設定"), { { QStringLiteral("半張紙"), platform::ColumnType::Text, 50 } });
    return t;
}

void LoadHalfSheetPaperCode(platform::Db& db)
{
    platform::BusyCursor busy;
    // When the table has no row, scalar yields nothing and the current value is left as it is.
    if (const auto code = db.scalar(QStringLiteral("SELECT 半張紙 FROM 邊界設定 LIMIT 1")))
        HalfSheetPaperCode = platform::textOf(*code).trimmed();
}

void SaveHalfSheetPaperCode(platform::Db& db, const QString& code)
{
    platform::BusyCursor busy;
    platform::Transaction t(db);
    // Delete-then-insert keeps the table at one row. The commit comes only after both statements.
    db.exec(QStringLiteral("DELETE FROM 邊界設定"));
    db.exec(QStringLiteral("INSERT INTO 邊界設定 (半張紙) VALUES (?)"), { code });
    t.commit();
}

bool HalfSheetPaperSetup(platform::Db& db)
{
    try {
        LoadHalfSheetPaperCode(db);
    } catch (const platform::DbError& e) {
        platform::showMessage({ e.message(), QStringLiteral("取得資料錯誤"), platform::MsgIcon::Critical });
        return false;
    }
    bool ok = false;
    // Empty or non-numeric stored text makes toInt report failure, and the dialog then opens on
    // the printer's own paper code instead.
    const int start = HalfSheetPaperCode.toInt(&ok);
    const auto chosen = platform::report::printerSetup(ok ? start : platform::report::printersOwnPaper().code);
    if (!chosen)
        return false;
    const QString code = QString::number(*chosen);
    try {
        SaveHalfSheetPaperCode(db, code);
    } catch (const platform::DbError& e) {
        platform::showMessage({ e.message(), QStringLiteral("儲存資料錯誤"), platform::MsgIcon::Critical });
        return false;
    }
    // Assigned only after the save succeeded, so a failed save leaves the program's copy
    // unchanged.
    HalfSheetPaperCode = code;
    return true;
}

} // namespace sales
