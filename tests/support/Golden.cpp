/*
 * Turns a printout's page model into text and checks it against a stored reference. dumpPageModel
 * writes one line per page, followed by that page's texts, then its lines, then its boxes, each
 * with its measurements. expectGolden first reports anything printed past the edge of its sheet.
 * It can also draw the model as a PDF. It then either rewrites the reference, when
 * VANTREL_UPDATE_GOLDEN is set, or compares against it and reports the first line that differs.
 */
#include "support/Golden.h"

#include "platform/report/PdfWriter.h"
#include "support/SheetEdges.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace testing_support {

using namespace platform::report;

namespace {
    // Any value other than Left or Centre prints as "R".
    const char* alignName(Align a) { return a == Align::Left ? "L" : a == Align::Centre ? "C" : "R"; }
} // namespace

QString dumpPageModel(const PageModel& model)
{
    QString out;
    QTextStream s(&out);
    // Pages are numbered from 1 in the dump, and the same numbering is used in the failure
    // messages.
    for (size_t p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        s << "page " << p + 1 << ' ' << page.width.value() << 'x' << page.height.value() << " paper " << page.paperCode
          << (page.landscape ? " landscape" : " portrait") << '\n';
        // Items are always written in the order texts, lines, boxes; changing that order changes
        // every stored reference.
        for (const PageText& t : page.texts)
            s << "  text " << t.rect.left.value() << ',' << t.rect.top.value() << ' ' << t.rect.width.value() << 'x'
              << t.rect.height.value() << ' ' << t.style.face << ' ' << t.style.points
              << (t.style.bold ? " bold " : " ") << alignName(t.style.align) << " |" << t.text << "|\n";
        for (const PageLine& l : page.lines)
            s << "  line " << l.from.x.value() << ',' << l.from.y.value() << ' ' << l.to.x.value() << ','
              << l.to.y.value() << ' ' << l.width.value() << '\n';
        for (const PageBox& b : page.boxes)
            s << "  box " << b.rect.left.value() << ',' << b.rect.top.value() << ' ' << b.rect.width.value() << 'x'
              << b.rect.height.value() << ' ' << b.lineWidth.value() << '\n';
    }
    return out;
}

void expectGolden(const QString& name, const PageModel& model)
{
    const QString path = QDir(QStringLiteral(VANTREL_GOLDEN_DIR)).filePath(name + QStringLiteral(".txt"));
    // ADD_FAILURE does not stop the test, so the comparison below still runs after items past the
    // edge of the sheet have been reported.
    for (size_t p = 0; p < model.pages.size(); ++p)
        for (const QString& item : pastTheSheet(model.pages[p]))
            ADD_FAILURE() << "printout " << name.toStdString() << ", page " << p + 1 << ": " << item.toStdString();
    const QString actual = dumpPageModel(model);
    // VANTREL_PDF names a folder where every reference printout is also drawn, to be looked at.
    if (qEnvironmentVariableIsSet("VANTREL_PDF"))
        writePdf(model, QDir(qEnvironmentVariable("VANTREL_PDF")).filePath(name + QStringLiteral(".pdf")), name);
    // In update mode the reference is overwritten and the function returns without comparing, so
    // the only failures are the edge items reported above.
    if (qEnvironmentVariableIsSet("VANTREL_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    const QString write = QStringLiteral("VANTREL_UPDATE_GOLDEN=1 build/vantrel_tests --gtest_filter='*Golden*'");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no reference printout " << path.toStdString()
                                             << "; review the output and write it with: " << write.toStdString();
    const QString expected = QString::fromUtf8(f.readAll());
    if (expected != actual) {
        const QStringList e = expected.split(u'\n'), a = actual.split(u'\n');
        int i = 0;
        while (i < e.size() && i < a.size() && e[i] == a[i])
            ++i;
        ADD_FAILURE() << "printout " << name.toStdString() << " differs from its reference at line " << i + 1
                      << "\n  reference: " << e.value(i).toStdString() << "\n  now:       " << a.value(i).toStdString()
                      << "\nreview the change and rewrite the reference with: " << write.toStdString();
    }
}

} // namespace testing_support
