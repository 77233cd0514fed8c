#pragma once
// Writes minimal .mdb files for tests, in Jet 4 (Access 2000) or Jet 3 (Access 97) form: a
// database definition page, one page of usage maps, the catalogue table, and per table a
// definition page and its data pages. Jet 4 text is UCS-2, compressed where a column asks for
// it and the value allows; Jet 3 text is in the code page of the file's locale. Memos are
// stored inside their row, and there are no indexes. Nothing in the program writes .mdb files;
// this exists so the reader has files to read.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace testing_support {

// Byte 0..255, Integer 16 bits, Long 32; Single a float. Ole: always Null.
enum class JetType { Boolean, Byte, Integer, Long, Single, Double, Currency, DateTime, Text, Memo, Ole };

struct JetColumn {
    QString name {};
    JetType type = JetType::Text;
    int width = 50; // characters (Jet 3: bytes), for Text
    // Jet 4 Text and Memo: Unicode compression, as Access writes by default: runs of characters
    // up to U+00FF one byte each, other runs two, a 0x00 byte between runs. A value holding a
    // character with a 0x00 byte is written uncompressed, as Access does.
    bool compressed = false;
};

// One table: its rows given, or made one at a time by `generate` (for large files).
struct JetTable {
    QString name {};
    std::vector<JetColumn> columns {};
    std::vector<std::vector<QVariant>> rows {}; // QVariant() is Null; DateTime takes a QDateTime or a day count
    qint64 generatedRows = 0;
    std::function<void(qint64 index, std::vector<QVariant>& row)> generate {};
};

// A Jet 3 file's locale: the sort order its header declares, and the code page (an iconv name)
// its names and text are written in.
struct Jet3Locale {
    quint16 sortOrder = 0x0404; // Traditional Chinese
    QByteArray codePage = "CP950";
};
inline const Jet3Locale jet3Western { .sortOrder = 0x0409, .codePage = "CP1252" }; // the General order

// The whole file. Jet 4 pages are 4,096 bytes, Jet 3 pages 2,048.
QByteArray jet4Bytes(const std::vector<JetTable>& tables);
QByteArray jet3Bytes(const std::vector<JetTable>& tables, const Jet3Locale& locale = {});
// Writes the file; false when it cannot be written.
bool writeJet4(const QString& path, const std::vector<JetTable>& tables);
bool writeJet3(const QString& path, const std::vector<JetTable>& tables, const Jet3Locale& locale = {});

constexpr int jet4PageSize = 4096;
constexpr int jet3PageSize = 2048;

} // namespace testing_support
