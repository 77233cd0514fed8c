#pragma once
// The modal preview: shows the pages of a page model one at a time, with page keys, zoom keys
// and its own print button (which goes through the printer dialog service).
//
// It opens sized to fit the screen it opens on, with the page's whole width in view. Keys:
// PgUp / PgDn the previous / next page, Home / End (also with Ctrl) the first / last page;
// Ctrl++ (or Ctrl+=, or + alone as on the keypad) zooms in a step, Ctrl+- (or - alone) out,
// Ctrl+2 shows the whole width, Ctrl+0 the whole page; Ctrl with the mouse wheel zooms too.

#include "platform/report/PageModel.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace platform::report {

class PageView;

class PreviewWindow : public QDialog {
public:
    enum Outcome { Closed = QDialog::Rejected, Printed = 2 };

    PreviewWindow(PageModel model, const QString& title, QWidget* parent = nullptr);

    int pageIndex() const { return m_page; } // from 0
    void showPage(int index);
    // Prints through the printer dialog; the preview stays open.
    void print();
    bool printed() const { return m_printed; }

private:
    void done(int r) override;
    void addKeys(const QList<QKeySequence>& keys, const std::function<void()>& action);
    void showZoom();
    void placeOnScreen(QWidget* parent);

    PageModel m_model;
    QString m_title;
    int m_page = 0;
    bool m_printed = false;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
};

} // namespace platform::report
