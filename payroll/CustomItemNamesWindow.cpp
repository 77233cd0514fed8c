/*
 * Implements the window that edits five custom pay item names, in an additions variant or a
 * deductions variant chosen by CustomItemNamesSpec. The constructor builds a toolbar with leave
 * and save buttons and five length-limited boxes. The first activation loads the names from the
 * first row of the chosen table. F8 or the save button writes all five back through saveItemNames.
 * Leaving from the toolbar closes without asking, while Esc and the close box ask the same
 * question, built from the caption.
 */
#include "payroll/CustomItemNamesWindow.h"

#include "core/mod一般.h"
#include "payroll/發薪資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace payroll {

CustomItemNamesWindow::CustomItemNamesWindow(CustomItemNamesSpec spec, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Leaves, parent)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.unitName);
    setWindowTitle(m_spec.caption);
    setCloseBoxQuestion(closingQuestion());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    QAction* save = toolbar->addAction(QStringLiteral("儲存"));
    save->setObjectName(QStringLiteral("save"));
    save->setToolTip(QStringLiteral("儲存(F8)"));
    // 離開 closes at once; Esc and the close box ask first.
    connect(exit, &QAction::triggered, this, &CustomItemNamesWindow::closeByCode);
    connect(save, &QAction::triggered, this, [this] { SaveCustomItemNames(); });
    layout->addWidget(toolbar);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto* form = new QFormLayout(panel);
    // The word 加項 or 減項 starts each caption and box name, so the two variants get distinct object
    // names such as txt加項0.
    const QString word = m_spec.additions ? QStringLiteral("加項") : QStringLiteral("減項");
    const QString numbers[] = { "一", "二", "三", "四", "五" };
    for (int k = 0; k < 5; ++k) {
        auto* caption = new QLabel(word + QStringLiteral("名稱") + numbers[k] + QStringLiteral(":"), panel);
        caption->setObjectName(QStringLiteral("Label1%1").arg(k));
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txt%1%2").arg(word).arg(k));
        // Each name is capped at eight characters.
        box->setMaxLength(8);
        platform::selectAllOnFocus(box);
        form->addRow(caption, box);
        // m_boxes keeps the boxes in order 0 to 4, matching the table's first five columns read in
        // ShowCustomItemNames.
        m_boxes << box;
    }
    layout->addWidget(panel);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(status);
}

void CustomItemNamesWindow::onFirstActivation()
{
    // The window is disabled while the names load, so nothing is typed before the boxes are
    // filled. Focus then goes to the first name with its text selected.
    setEnabled(false);
    ShowCustomItemNames();
    setEnabled(true);
    m_boxes[0]->setFocus();
    mod一般::SelectAllText(m_boxes[0]);
}

void CustomItemNamesWindow::ShowCustomItemNames()
{
    // The boxes are cleared first, so a table with no row, or a database error, leaves them empty.
    for (QLineEdit* b : std::as_const(m_boxes))
        b->clear();
    const QString table = customItemTable(m_spec.additions).name();
    try {
        platform::BusyCursor busy;
        // Only the first row is read, and its first five columns, taken by position, are the five
        // names.
        QSqlQuery q = platform::database().exec(QStringLiteral("SELECT * FROM [%1] LIMIT 1").arg(table));
        if (q.next())
            for (int k = 0; k < 5; ++k) {
                const QString name = platform::textOf(q.value(k));
                // The additions variant trims the stored names; the deductions variant shows them
                // unchanged.
                m_boxes[k]->setText(m_spec.showTrimmed ? name.trimmed() : name);
            }
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("取得加減項名稱錯誤"));
    }
}

void CustomItemNamesWindow::SaveCustomItemNames()
{
    QStringList names;
    for (QLineEdit* b : std::as_const(m_boxes))
        names << b->text();
    {
        platform::BusyCursor busy;
        try {
            // All five box texts are saved as typed, without trimming.
            saveItemNames(platform::database(), m_spec.additions, names);
        } catch (const platform::DbError& e) {
            // The busy cursor is restored before the error box is shown, and the return skips the
            // success message.
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
            return;
        }
    }
    platform::showInformation(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"));
}

// Esc asks the same question as the close box.
QString CustomItemNamesWindow::escapeQuestion() const { return closingQuestion(); }

QString CustomItemNamesWindow::closingQuestion() const
{
    return QStringLiteral("確定離開%1嗎？").arg(m_spec.caption);
}

bool CustomItemNamesWindow::previewKey(QKeyEvent* e)
{
    // F8 saves and consumes the key; every other key is passed on.
    if (e->key() == Qt::Key_F8) {
        SaveCustomItemNames();
        return true;
    }
    return false;
}

} // namespace payroll

// The additions variant, which trims names when it shows them.
frm加項自訂項目::frm加項自訂項目(QWidget* parent)
    : payroll::CustomItemNamesWindow(
        { .unitName = QStringLiteral("frm加項自訂項目"), .caption = QStringLiteral("加項自訂項目"), .additions = true,
            .showTrimmed = true },
        parent)
{
}

// The deductions variant, which shows names untrimmed.
frm減項自訂項目::frm減項自訂項目(QWidget* parent)
    : payroll::CustomItemNamesWindow(
        { .unitName = QStringLiteral("frm減項自訂項目"), .caption = QStringLiteral("減項自訂項目"), .additions = false,
            .showTrimmed = false },
        parent)
{
}
