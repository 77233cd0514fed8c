#include "platform/reportui/PreviewWindow.h"

#include "platform/report/PagePainter.h"
#include "platform/reportui/PrintServices.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace platform::report {

namespace {
    constexpr double previewDotsPerInch = 96;

    QPushButton* button(QWidget* parent, const char* name, const QString& caption)
    {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    }
} // namespace

PreviewWindow::PreviewWindow(PageModel model, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_title(title)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    setModal(true);
    auto* printButton = button(this, "btnPrint", QStringLiteral("列印"));
    auto* first = button(this, "btnFirst", QStringLiteral("第一頁"));
    m_previous = button(this, "btnPrevious", QStringLiteral("上一頁"));
    m_next = button(this, "btnNext", QStringLiteral("下一頁"));
    auto* last = button(this, "btnLast", QStringLiteral("最後頁"));
    auto* close = button(this, "btnClose", QStringLiteral("關閉"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));

    auto* keys = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { printButton, first, m_previous, m_next, last, m_pageLabel })
        keys->addWidget(w);
    keys->addStretch();
    keys->addWidget(close);

    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("pageView"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_view);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(scroll, 1);
    resize(1000, 800);

    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(int(m_model.pages.size()) - 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showPage(0);
}

void PreviewWindow::showPage(int index)
{
    const int count = int(m_model.pages.size());
    if (count == 0)
        return;
    m_page = std::clamp(index, 0, count - 1);
    const QImage image = pageImage(m_model.pages[size_t(m_page)], previewDotsPerInch);
    m_view->setPixmap(QPixmap::fromImage(image));
    m_view->resize(image.size());
    m_pageLabel->setText(QStringLiteral("第 %1 頁，共 %2 頁").arg(m_page + 1).arg(count));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < count - 1);
}

void PreviewWindow::print()
{
    if (printWithDialog(m_model, m_title) == PrintResult::Printed)
        m_printed = true;
}

void PreviewWindow::done(int r) { QDialog::done(m_printed && r == Rejected ? Printed : r); }

} // namespace platform::report
