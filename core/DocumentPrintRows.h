#pragma once
// The rows a document print (報價單, 採購單) reads: the documents of the print panel's scope and
// their lines copied into a work table, each document padded with blank lines to whole pages.

#include "core/PrintCriteria.h"

#include <QStringList>
#include <QVariant>

namespace platform {
class Db;
}

namespace core {

// 列印單筆 the shown number as it stands; 列印範圍 the trimmed bounds compared as text, an empty
// or open upper box without an upper end; 列印全部 no condition (a single blank).
QString numberScopeCondition(const QString& keyColumn, PrintScope scope, const QString& single,
    const QString& rangeFrom, const QString& rangeTo, QVariantList& params);

struct PaddedLines {
    QString workTable; // "temp.報價明細報表": the columns, then 序 and the key
    QString headerTable; // "main.報價資料"
    QString lineTable; // "main.報價明細", read by 序
    QString keyColumn; // "報價單號"
    QStringList columns; // the copied columns, named alike in both tables; a Null is copied as ""
    int linesPerPage = 0; // a document without lines gets one blank page
    QVariant blank; // what a padding line's cells hold
};
// Empties the work table and refills it with the documents matching `where` in key order.
void fillPaddedLines(platform::Db& db, const PaddedLines& spec, const QString& where, const QVariantList& params);

} // namespace core
