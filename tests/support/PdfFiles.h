#pragma once
// What poppler's tools read from a PDF file the program wrote: its text, its fonts and its
// page size.

#include "support/Deadlines.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

namespace testing_support {

// The standard output of `program` run with `args`; empty when it cannot run.
inline QString toolOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(hangMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page (pdftotext).
inline QString pdfText(const QString& path)
{
    return toolOutput(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
}

// The names of the fonts the file embeds ("UMingTW", "TW-Kai-98_1"), read by pdffonts.
inline QStringList embeddedFonts(const QString& path)
{
    QStringList names;
    // Below two heading lines: name, type (of one or two words), encoding, emb, sub, uni, object
    // number and generation.
    const QStringList lines = toolOutput(QStringLiteral("pdffonts"), { path }).split(QLatin1Char('\n')).mid(2);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 8 && fields[fields.size() - 5] == QLatin1String("yes"))
            names << fields.front();
    }
    return names;
}

// The size of the first page in points (pdfinfo); empty when it cannot be read.
inline QSizeF pdfPageSize(const QString& path)
{
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const QRegularExpressionMatch m = size.match(toolOutput(QStringLiteral("pdfinfo"), { path }));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace testing_support
