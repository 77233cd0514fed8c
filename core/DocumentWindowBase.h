#pragma once

#include <functional>
// The document window: the record frame (toolbar, modes, panels, navigation, save and delete)
// with a header placed from a table of fields and the lines sheet `fml明細` below it, whose
// columns, buttons and line count are LinesSheet's. A window adds its lookups, its column
// rules through the sheet's hooks and its totals.

#include "core/FieldPlacement.h"
#include "core/LinesSheet.h"
#include "core/RecordWindowBase.h"

#include <memory>

namespace core {

struct DocumentLayout {
    int panelWidthTwips = 0; // the record panel's least size
    int panelHeightTwips = 0;
    std::vector<FieldPlace> header; // in tab order: Enter follows it
    FieldGrid grid;
    LinesSpec lines;
    // Enter in this box goes to the sheet's first cell; empty: Enter moves on as Tab.
    QString lastHeaderBox;
};

class DocumentWindowBase : public RecordWindowBase {
    Q_OBJECT
public:
    DocumentWindowBase(RecordWindowPolicy policy, MasterPolicy data, QWidget* parent = nullptr);
    ~DocumentWindowBase() override;

    qint16 LineCount = 0; // grid rows 1 to LineCount are the lines

    platform::SheetGrid* sheet() const;
    LinesSheet& lines() const { return *m_lines; }
    int column(const QString& heading) const; // 0 when absent
    QString labelText(const QString& name) const;

    // The cell being typed into ends its edit first, so its own rules run before the save.
    void SaveRecord() override;

protected:
    // Places the header and the sheet on the record panel, the sheet after the last header
    // field in tab order. Returns that field.
    QWidget* buildDocument(DocumentLayout layout);
    void setLabel(const QString& name, const QString& text);
    // The totals hook: runs after every change of the sheet's cells, except while the sheet
    // is refilled quietly.
    virtual void recalcTotals() { }
    // Asks, runs `remove` (a store's delete in its own transaction) and reports it; a failure
    // is shown under "刪除錯誤" and the window stays as it was.
    void deleteDocument(
        const std::function<void()>& remove, const QString& question = QStringLiteral("確定要刪除此筆資料?"));
    bool previewKey(QKeyEvent* e) override;

private:
    std::unique_ptr<LinesSheet> m_lines;
    QString m_lastHeaderBox;
};

} // namespace core
