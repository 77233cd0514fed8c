#pragma once
// Which file start-up opens, and whether it is one the program may open: its own database,
// undamaged, not newer than the program and writable. A file that is refused is left as it was.

#include <QString>

namespace platform {

// "資料庫檔案「<full path>」", the way every message about the file names it.
QString databaseFileText(const QString& path);

// Whether the program may write `path` (a file or a folder). A file or folder whose permission
// bits grant writing to nobody counts as read-only even for a user the system would let write
// (an administrator): marking it read-only is a decision the program keeps.
bool canWrite(const QString& path);

// `Vantrel.db` in `programDir` when it exists there or that folder can be written; otherwise in
// `userDir`. An existing database beside the program is never passed over for another one.
QString chooseDatabasePath(const QString& programDir, const QString& userDir);

// Opens `path` as the shared database and creates what is missing. Returns an empty text, or
// the message that names the file and why it was refused (unwritable, damaged, not this
// program's, of a newer version); a refused file is not changed.
QString openOwnDatabase(const QString& path);

} // namespace platform
