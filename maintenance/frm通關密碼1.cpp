/*
 * A fixed-size password dialog with a masked field and OK and EXIT buttons. Clicking OK, or
 * pressing Enter in the field, runs CheckAccessCode. On a match it sets mod一般::DialogOk to true
 * and closes. On a mismatch it shows an exclamation and stays open. This code only ever sets
 * DialogOk to true, so a caller reads it after the dialog closes.
 */
#include "maintenance/frm通關密碼1.h"

#include "core/mod一般.h"
#include "maintenance/資料工具.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Auto-default is off, so a focused button never becomes the dialog's default and Enter stays with
// the field's returnPressed.
QPushButton* addButton(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

// ---------------------------------------------------------------- access code

frm通關密碼1::frm通關密碼1(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm通關密碼1"));
    setWindowTitle(QStringLiteral("QRT (PS)"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("PS:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    line->addWidget(label);
    auto* code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("txt密碼"));
    code->setEchoMode(QLineEdit::Password);
    line->addWidget(code);
    layout->addLayout(line);
    auto* row = new QHBoxLayout;
    connect(addButton(this, row, QStringLiteral("cmd確定"), QStringLiteral("OK")), &QPushButton::clicked, this,
        &frm通關密碼1::CheckAccessCode);
    connect(addButton(this, row, QStringLiteral("cmd取消"), QStringLiteral("EXIT")), &QPushButton::clicked, this,
        &QWidget::close);
    layout->addLayout(row);
    // Enter in the field runs the same check as OK.
    connect(code, &QLineEdit::returnPressed, this, &frm通關密碼1::CheckAccessCode);
    // With SetFixedSize the window takes the layout's size hint. adjustSize applies it before
    // CenterForm, so the centering uses the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

// The field is looked up by its object name, so renaming txt密碼 in the constructor would make this
// return null.
QLineEdit* frm通關密碼1::codeBox() const { return findChild<QLineEdit*>(QStringLiteral("txt密碼")); }

void frm通關密碼1::CheckAccessCode()
{
    if (maintenance::accessCodeMatches(codeBox()->text())) {
        mod一般::DialogOk = true;
        close();
        return;
    }
    // DialogOk is left untouched, so the user can retry or press EXIT.
    platform::showExclamation(QStringLiteral("PS Error！"), QStringLiteral("訊息"));
}
