/*
 * Writes the source files that the import tests read. writeDbase creates a dBase table through
 * shapelib and writes every value as raw bytes: Big5 for character fields, Latin-1 for the rest.
 * Memo values are collected into a .dbt buffer of 512-byte blocks. After the table is closed, the
 * memo file is written and the table's first byte is patched. makeImportFixture picks a fixed
 * table of fields and rows, or a list of lines, by file name. importFixturePath points at the
 * checked-in copy.
 */
#include "support/ImportFixtures.h"

#include "platform/text/Big5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <shapefil.h>

namespace testing_support {

void writeDbase(const QString& path, const std::vector<DbaseField>& fields, const std::vector<QStringList>& rows,
    const std::vector<int>& deleted)
{
    // Any earlier file at the path is removed before the table is created.
    QFile::remove(path);
    // LDID 120 marks the file as code page 950, as Big5 dBase files carry it.
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/120");
    // ASSERT_NE returns from this void function on failure, so nothing more is written.
    ASSERT_NE(h, nullptr) << path.toStdString();
    bool memos = false;
    for (const auto& f : fields) {
        // A negative result means shapelib refused the field; the assertion then stops the whole
        // file.
        ASSERT_GE(DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals), 0) << f.name;
        memos = memos || f.type == 'M';
    }
    // The memo file: a header block holding the next free block, then each memo from the start
    // of a block of its own, ended by two 0x1A as dBase III writes it.
    QByteArray dbt(512, '\0');
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < fields.size(); ++c) {
            // value() gives an empty string past the end of a short row, so the trailing fields of
            // that row are written as null.
            const QString value = rows[r].value(qsizetype(c));
            QByteArray bytes = fields[c].type == 'C' ? platform::toBig5(value) : value.toLatin1();
            if (fields[c].type == 'M' && !value.isEmpty()) {
                // The field holds the memo's starting block, right-justified to the field width.
                // Example: for the first memo, dbt is 512 bytes, so "1" is written as nine spaces
                // and "1" at width 10. A memo of 6 Big5 bytes plus the two 0x1A bytes makes 520;
                // (512 − 520 % 512) % 512 = 504 bytes of padding brings it to 1024, so the next
                // memo starts at block 2. The outer % 512 keeps a size that is already a whole
                // block from gaining an empty block.
                bytes = QByteArray::number(dbt.size() / 512).rightJustified(fields[c].width, ' ');
                dbt += platform::toBig5(value) + "\x1A\x1A";
                dbt += QByteArray((512 - dbt.size() % 512) % 512, '\0');
            }
            // Empty values, including an empty memo, are written as null attributes rather than as
            // blank bytes.
            if (bytes.isEmpty())
                DBFWriteNULLAttribute(h, int(r), int(c));
            else
                DBFWriteAttributeDirectly(h, int(r), int(c), bytes.data());
        }
    }
    // Indices in deleted are 0-based record numbers.
    for (int r : deleted)
        DBFMarkRecordDeleted(h, r, 1);
    // The table is closed before it is read back, so the patch below applies to the complete file.
    DBFClose(h);
    // Without a memo field, no .dbt is written and the table's first byte is left as shapelib
    // wrote it.
    if (!memos)
        return;
    // The next free block is stored little-endian in the first four bytes of the header. Example:
    // two one-block memos make dbt 1536 bytes, so next is 3.
    const qint32 next = qint32(dbt.size() / 512);
    for (int i = 0; i < 4; ++i)
        dbt[i] = char((next >> (8 * i)) & 0xff);
    dbt[16] = 0x03;
    // The memo file sits beside the table with the same complete base name: cust.dbf gets
    // cust.dbt.
    writeBytes(QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + ".dbt"), dbt);
    QByteArray table = readBytes(path);
    table[0] = char(0x83); // dBase III with a memo file
    writeBytes(path, table);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, which cannot be told apart from an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBig5Lines(const QString& path, const QStringList& lines, const QByteArray& eol)
{
    QByteArray bytes;
    // eol follows every line, the last one included.
    for (const auto& line : lines)
        bytes += platform::toBig5(line) + eol;
    writeBytes(path, bytes);
}

namespace {

    const std::vector<DbaseField> customerFields = {
        { "CUST", 'C', 10 },
        { "NAME", 'C', 20 },
        { "COMPANY", 'C', 60 },
        { "DATE", 'D', 8 },
        { "PAY", 'C', 15 },
        { "NAM1", 'C', 10 },
        { "NAM2", 'C', 10 },
        { "RATE", 'N', 5, 2 },
        { "TEL1", 'C', 15 },
        { "TEL2", 'C', 15 },
        { "DDAY", 'C', 2 },
        { "TEL3", 'C', 15 },
        { "FAX", 'C', 15 },
        { "TNO", 'C', 10 },
        { "ADD1", 'C', 40 },
        { "ADD2", 'C', 40 },
        { "ADD3", 'C', 40 },
        { "REM", 'C', 40 },
    };

    // The program already holds C0099 with 電話1 02-1111 (the tests add it).
    const std::vector<QStringList> customerRows = {
        { "C0200", "乙", "乙公司", "", "現金", "", "", "5", "", "", "10", "", "", "", "", "", "", "" },
        { "", "甲", "甲公司", "20030512", "", "甲董", "甲聯", "5.00", "03-5555", "", "", "0911", "03-5556", "12345678",
            "新竹市", "送一", "送二", "備註甲" },
        { "C0099", "重複", "重複公司", "20010101", "", "", "", "", "", "", "", "", "", "", "", "", "", "" },
        { "C0300", "刪除", "已刪除公司", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "" },
        { "", "同電話", "同電話公司", "", "", "", "", "", "02-1111", "", "", "", "", "", "", "", "", "" },
    };

    // PAY and DDAY are in the file but a vendor never takes them.
    const std::vector<DbaseField> vendorFields = {
        { "VENDER", 'C', 10 },
        { "NAME", 'C', 20 },
        { "COMPANY", 'C', 60 },
        { "DATE", 'D', 8 },
        { "PAY", 'C', 15 },
        { "NAM1", 'C', 10 },
        { "NAM2", 'C', 10 },
        { "RATE", 'N', 5, 2 },
        { "TEL1", 'C', 15 },
        { "TEL2", 'C', 15 },
        { "DDAY", 'C', 2 },
        { "TEL3", 'C', 15 },
        { "FAX", 'C', 15 },
        { "TNO", 'C', 10 },
        { "ADD1", 'C', 40 },
        { "ADD2", 'C', 40 },
        { "ADD3", 'C', 40 },
        { "REM", 'C', 40 },
    };
    const std::vector<QStringList> vendorRows = {
        { "V002", "戊", "戊公司", "19111231", "月結", "", "", "", "", "", "15", "", "", "", "", "", "", "" },
        { "v001", "丙", "丙公司", "19120101", "現金", "", "", "5", "", "", "10", "", "", "", "", "", "", "" },
    };

    // One customer per line, with fields separated by commas. The entries include a code with
    // spaces around it, a seven-digit date, a surplus column, an empty line, and a line with no
    // code.
    const QStringList customerLines = {
        "T001,甲,甲公司,2011/04/13,現金,王大,李小,5%,02-1,02-2,25,0912,02-3,123,台北市,送一,送二,送三,a@b.tw,備註",
        " T002 ,乙,乙公司,0920512,,,,12.55,,,,,,,,,,,,,多出的欄",
        "",
        ",無代號,無代號公司,,,,,,,,,,,,,,,,,",
    };

} // namespace

// These are the names that makeImportFixture accepts.
QStringList importFixtureNames()
{
    return { QStringLiteral("cust.dbf"), QStringLiteral("vender.dbf"), QStringLiteral("客戶.txt") };
}

void makeImportFixture(const QString& name, const QString& path)
{
    // The deleted index 3 marks the fourth row, C0300, as deleted.
    if (name == QStringLiteral("cust.dbf"))
        writeDbase(path, customerFields, customerRows, { 3 });
    else if (name == QStringLiteral("vender.dbf"))
        writeDbase(path, vendorFields, vendorRows);
    else if (name == QStringLiteral("客戶.txt"))
        writeBig5Lines(path, customerLines);
    else
        FAIL() << "no fixture " << name.toStdString();
}

QString importFixturePath(const QString& name)
{
    // VANTREL_FIXTURE_DIR is a macro set by the build; the copies live under its imports folder.
    return QDir(QStringLiteral(VANTREL_FIXTURE_DIR)).filePath(QStringLiteral("imports/") + name);
}

} // namespace testing_support
