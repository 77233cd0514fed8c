/*
 * Extends the record window with a header of placed fields and a LinesSheet below it.
 * buildDocument has to run before sheet, lines or column are used. It creates the sheet on the
 * window's own LineCount, so the sheet's edits and deletions move that count directly, and it
 * wires the sheet's totals hook to recalcTotals. Saving, Enter in the last header box and deletion
 * go through the sheet or the user first, and then on to RecordWindowBase.
 */
#include "core/DocumentWindowBase.h"

#include "platform/db/DbError.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"

#include <QKeyEvent>
#include <QLabel>

namespace core {

DocumentWindowBase::DocumentWindowBase(RecordWindowPolicy policy, MasterPolicy data, QWidget* parent)
    : RecordWindowBase(std::move(policy), std::move(data), parent)
{
}

DocumentWindowBase::~DocumentWindowBase() = default;

QWidget* DocumentWindowBase::buildDocument(DocumentLayout layout)
{
    QWidget* panel = recordPanel();
    panel->setMinimumSize(platform::px(layout.panelWidthTwips), platform::px(layout.panelHeightTwips));
    QWidget* last = placeFields(panel, layout.header, layout.grid);
    // LineCount is passed by reference, so the sheet raises and lowers the window's count itself.
    m_lines = std::make_unique<LinesSheet>(panel, std::move(layout.lines), LineCount);
    m_lines->hooks.totals = [this] { recalcTotals(); };
    // With no box, list or check box in the header there is nothing to chain the sheet after, so
    // the tab order is left as it is.
    if (last)
        setTabOrder(last, m_lines->grid());
    m_lastHeaderBox = layout.lastHeaderBox;
    return last;
}

platform::SheetGrid* DocumentWindowBase::sheet() const { return m_lines ? m_lines->grid() : nullptr; }

int DocumentWindowBase::column(const QString& heading) const { return m_lines ? m_lines->column(heading) : 0; }

QString DocumentWindowBase::labelText(const QString& name) const
{
    auto* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

void DocumentWindowBase::setLabel(const QString& name, const QString& text)
{
    if (auto* l = findChild<QLabel*>(name))
        l->setText(text);
}

void DocumentWindowBase::SaveRecord()
{
    if (m_lines)
        m_lines->endEdit();
    RecordWindowBase::SaveRecord();
}

bool DocumentWindowBase::previewKey(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter is taken only when a last header box is named and that exact control has focus. Any
    // other key, or Enter anywhere else, goes to the base handler.
    if (enter && m_lines && !m_lastHeaderBox.isEmpty() && focusWidget()
        && focusWidget()->objectName() == m_lastHeaderBox) {
        m_lines->focusFirstCell();
        // Returning true marks the key as handled, so the base class does not also move focus.
        return true;
    }
    return RecordWindowBase::previewKey(e);
}

void DocumentWindowBase::deleteDocument(const std::function<void()>& remove, const QString& question)
{
    if (!platform::askYesNo(question, QStringLiteral("刪除詢問")))
        return;
    {
        // The busy cursor lives only in this block, so it is gone before the closing message. On a
        // DbError it is restored early, so the error box shows a normal cursor.
        platform::BusyCursor busy;
        try {
            remove();
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("刪除錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"));
    // EditMode runs only after a completed delete. A refusal or an error returns before it.
    EditMode();
}

} // namespace core
