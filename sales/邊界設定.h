#pragma once
// The half-sheet paper of the dot-matrix forms: the one-row table 邊界設定 that keeps the
// paper code chosen in the printer set-up, and the program's copy of it.

#include <QString>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace sales {

const platform::TableDef& marginTable(); // 邊界設定

// The paper code (as decimal text) the half-letter layouts hand back to the printer at the
// end of a dot-matrix print; empty until loaded or chosen.
extern QString HalfSheetPaperCode;

// 取得資料: HalfSheetPaperCode from the first row; with no row it keeps its value.
void LoadHalfSheetPaperCode(platform::Db& db);
// 儲存資料: replaces the row with `code`, in one transaction.
void SaveHalfSheetPaperCode(platform::Db& db, const QString& code);

// The set-up button 設定: loads the stored code, opens the printer set-up on it (on the printer's
// own paper when none is stored) and, only when the dialog is confirmed, keeps the chosen code
// in HalfSheetPaperCode and 邊界設定.
// False when cancelled or when the database fails (the message is shown).
bool HalfSheetPaperSetup(platform::Db& db);

} // namespace sales
