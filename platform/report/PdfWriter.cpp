/*
 * Writes each page of a model to a PDF through the shared page painter, setting the PDF page size
 * again before every page after the first.
 */
#include "platform/report/PdfWriter.h"

#include "platform/report/PagePainter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

namespace {
    QPageSize pageSizeOf(const Page& page)
    {
        // Twips become points by dividing by 20, so Letter's 12240 by 15840 gives 612 by 792.
        // ExactMatch keeps the size as given instead of matching it to a named paper.
        return QPageSize(QSizeF(page.width.value() / 20.0, page.height.value() / 20.0), QPageSize::Point, QString(),
            QPageSize::ExactMatch);
    }

    bool fail(QString* error, const QString& text)
    {
        if (error)
            *error = text;
        return false;
    }
} // namespace

bool writePdf(const PageModel& model, const QString& path, const QString& title, QString* error)
{
    if (model.pages.empty())
        return fail(error, QStringLiteral("報表沒有任何一頁"));
    {
        QPdfWriter writer(path);
        writer.setResolution(1440);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Vantrel"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(pageSizeOf(model.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(error, QStringLiteral("無法寫入 %1").arg(path));
        for (size_t i = 0; i < model.pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(pageSizeOf(model.pages[i]));
                if (!writer.newPage())
                    return fail(error, QStringLiteral("無法寫入 %1").arg(path));
            }
            paintPage(painter, model.pages[i]);
        }
        if (!painter.end())
            return fail(error, QStringLiteral("無法寫入 %1").arg(path));
    }
    // An empty or missing file counts as a failure even when every painting step succeeded.
    if (QFileInfo(path).size() <= 0)
        return fail(error, QStringLiteral("無法寫入 %1").arg(path));
    return true;
}

} // namespace platform::report
