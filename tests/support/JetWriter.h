#pragma once
// Writes minimal Jet 4 (.mdb) files for tests: a database definition page, one page of usage
// maps, the catalogue table, and per table a definition page and its data pages. Text is
// uncompressed UCS-2, memos are stored inside their row, and there are no indexes. Nothing
// in the program writes .mdb files; this exists so the reader has files to read.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace testing_support {

enum class JetType { Boolean, Long, Double, Currency, DateTime, Text, Memo, Ole }; // Ole: always Null

struct JetColumn {
    QString name {};
    JetType type = JetType::Text;
    int width = 50; // characters, for Text
};

// One table: its rows given, or made one at a time by `generate` (for large files).
struct JetTable {
    QString name {};
    std::vector<JetColumn> columns {};
    std::vector<std::vector<QVariant>> rows {}; // QVariant() is Null; DateTime takes a QDateTime
    qint64 generatedRows = 0;
    std::function<void(qint64 index, std::vector<QVariant>& row)> generate {};
};

// The whole file. Jet 4 pages are 4,096 bytes.
QByteArray jet4Bytes(const std::vector<JetTable>& tables);
// Writes the file; false when it cannot be written.
bool writeJet4(const QString& path, const std::vector<JetTable>& tables);

constexpr int jet4PageSize = 4096;

} // namespace testing_support
