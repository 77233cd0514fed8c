#pragma once
// The modal preview: shows the pages of a page model one at a time, with page keys and its
// own print button (which goes through the printer dialog service).

#include "platform/report/PageModel.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform::report {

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

    PageModel m_model;
    QString m_title;
    int m_page = 0;
    bool m_printed = false;
    QLabel* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

} // namespace platform::report
