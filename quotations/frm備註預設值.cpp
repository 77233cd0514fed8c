/*
 * A fixed-size window edits the single default remark through a toolbar with exit and save, an
 * editor placed in twips, and a status bar. ShowDefaultRemark reads the stored text straight from
 * the database, while SaveDefaultRemark writes through QuotationStore. Each runs under a busy
 * cursor that is restored before any error box. F8 saves, and enterStaysIn names the editor as the
 * field that keeps Enter. The constructor only clears the fields and loads nothing.
 */
#include "quotations/frm備註預設值.h"

#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Fonts.h"
#include "quotations/QuotationStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using platform::rectTwips;

namespace {
// Shared by the close box and Escape, so both ask the same question.
const QString closingQuestion = QStringLiteral("確定離開備註預設值嗎？");
}

frm備註預設值::frm備註預設值(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm備註預設值"));
    setWindowTitle(QStringLiteral("備註預設值"));
    setCloseBoxQuestion(closingQuestion);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* exit
        = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    // 離開 closes at once; Esc and the close box ask first.
    connect(exit, &QAction::triggered, this, &frm備註預設值::closeByCode);
    QAction* save = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("儲存"));
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("儲存(F8)"));
    connect(save, &QAction::triggered, this, &frm備註預設值::SaveDefaultRemark);
    layout->addWidget(toolbar);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pic基本資料"));
    // px converts the twips sizes, and the panel keeps a fixed size.
    panel->setFixedSize(platform::px(7800), platform::px(2700));
    auto* label = new QLabel(QStringLiteral("備　　註:"), panel);
    label->setObjectName(QStringLiteral("Label4"));
    label->setGeometry(rectTwips(240, 300, 1100, 300));
    m_remark = new QPlainTextEdit(panel);
    m_remark->setObjectName(QStringLiteral("txt備註"));
    m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_remark->setGeometry(rectTwips(1400, 240, 6140, 2220));
    layout->addWidget(panel);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    // The window stays at the layout's size, matching the fixed-size window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    // The editor stays empty until ShowDefaultRemark is called.
    mod一般::ClearFormFields(this);
}

QString frm備註預設值::escapeQuestion() const { return closingQuestion; }

bool frm備註預設值::enterStaysIn(QWidget* w) { return w == m_remark; }

bool frm備註預設值::previewKey(QKeyEvent* e)
{
    // F8 with Ctrl or Alt is passed on instead of saving.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F8:
        SaveDefaultRemark();
        return true;
    default:
        return false;
    }
}

void frm備註預設值::ShowDefaultRemark()
{
    // Cleared first, so a failed read leaves an empty editor instead of stale text.
    m_remark->clear();
    {
        platform::BusyCursor busy;
        try {
            // Read directly rather than through QuotationStore::defaultRemark, so the text appears
            // untrimmed.
            const auto remark = platform::database().scalar(QStringLiteral("SELECT 備註 FROM 備註預設值 LIMIT 1"));
            if (remark)
                m_remark->setPlainText(platform::textOf(*remark));
        } catch (const platform::DbError& e) {
            // The normal cursor comes back before the error box opens.
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("取得備註預設值錯誤"));
        }
    }
    m_remark->setFocus();
}

void frm備註預設值::SaveDefaultRemark()
{
    {
        platform::BusyCursor busy;
        try {
            quotations::QuotationStore(platform::database()).saveDefaultRemark(m_remark->toPlainText());
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            // Returning skips the success message; otherwise the busy cursor ends with its scope
            // before the message opens.
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
}
