/*
 * Edits the 26 insurance columns of the personnel record whose code is in mod一般::ParentKey. The
 * constructor builds one line edit per column, in insuranceColumns order, and lays them out as a
 * labour group above a health group. The first window activation loads the stored values. 確定 pads
 * and checks the date boxes, saves all 26 texts, sets the insurance marker on the open record
 * window and closes the dialog.
 */
#include "personnel/frm人事勞健保.h"

#include "core/mod一般.h"
#include "personnel/frm人事管理系統.h"
#include "personnel/人事明細.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/text/Fonts.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::rectTwips;

namespace {
// Box i of the 26 (insurance column order): 加保日期1..12, 加保金額1..12, 勞健保轉出日, 勞健保轉出日2.
bool isDate(int i) { return i < 12 || i >= 24; }
} // namespace

frm人事勞健保::frm人事勞健保(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm人事勞健保"));
    setWindowTitle(QStringLiteral("勞健保"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 12));
    setFixedSize(platform::px(9450), platform::px(5265));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(rectTwips(60, 60, 9315, 4305));
    const QStringList columns = personnel::insuranceColumns();
    // Index i follows insuranceColumns, so a box's name, maximum length and date-ness all come
    // from the same position. Boxes 0..11 and 24..25 are dates of up to 7 characters; boxes 12..23
    // are right-aligned amounts of up to 10.
    for (int i = 0; i < 26; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txt") + columns[i]);
        box->setMaxLength(isDate(i) ? 7 : 10);
        if (!isDate(i))
            box->setAlignment(Qt::AlignRight);
        platform::applyCharFilter(box, [](int key) { return mod一般::KeyFilter(key, 1); });
        platform::selectAllOnFocus(box);
        // Only date boxes are watched, so eventFilter can pad whatever box it receives on
        // focus-out without checking which one it is.
        if (isDate(i))
            box->installEventFilter(this);
        m_boxes << box;
    }
    auto label = [frame](const QString& text, int left, int top, bool heading) {
        auto* l = new QLabel(text, frame);
        l->setGeometry(rectTwips(left, top + 30, heading ? 900 : 1200, 330));
        if (heading) {
            l->setFont(platform::fontOf(QStringLiteral("新細明體"), 14.25));
            l->setStyleSheet(QStringLiteral("color: #800000;"));
        } else {
            l->setStyleSheet(QStringLiteral("color: #0000FF;"));
        }
    };
    // Two groups, labour insurance (enrolments 1-6) above health insurance (7-12).
    for (int group = 0; group < 2; ++group) {
        const int top = group == 0 ? 240 : 2280;
        label(group == 0 ? QStringLiteral("勞保:") : QStringLiteral("健保:"), 240, top - 240 + 240, true);
        const int rows[3] = { top + 360, top + 900, top + 1440 };
        // The row labels start left of the headings so their text fits before the boxes.
        label(QStringLiteral("加保日期:"), 120, rows[0], false);
        label(QStringLiteral("加保金額:"), 120, rows[1], false);
        label(QStringLiteral("轉出日期:"), 120, rows[2], false);
        // Column k of group g holds enrolment g*6+k, with the date box above and the amount box,
        // 12 further along in the list, below. For example, health enrolment k=2 uses boxes 8 and
        // 20 at left 1320+2640=3960 twips.
        for (int k = 0; k < 6; ++k) {
            const int left = 1320 + 1320 * k;
            m_boxes[group * 6 + k]->setGeometry(rectTwips(left, rows[0], 1035, 375));
            m_boxes[12 + group * 6 + k]->setGeometry(rectTwips(left, rows[1], 1035, 375));
        }
        // Box 24 sits alone in the labour group's third row and box 25 alone in the health
        // group's.
        m_boxes[24 + group]->setGeometry(rectTwips(1320, rows[2], 1035, 375));
    }
    auto* okButton = new QPushButton(QStringLiteral(" 確 定     "), this);
    okButton->setObjectName(QStringLiteral("scmd確定"));
    okButton->setGeometry(rectTwips(6180, 4500, 1395, 645));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(rectTwips(7800, 4500, 1395, 645));
    // Neither button becomes the dialog's auto-default, so Enter in a box is not taken as a click
    // on either through QDialog's default-button rule.
    okButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &frm人事勞健保::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order: the labour group's dates, amounts and transfer-out, then the health group's.
    QList<QWidget*> order;
    for (int group = 0; group < 2; ++group) {
        for (int k = 0; k < 6; ++k)
            order << m_boxes[group * 6 + k];
        for (int k = 0; k < 6; ++k)
            order << m_boxes[12 + group * 6 + k];
        order << m_boxes[24 + group];
    }
    order << okButton << cancel;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    platform::KeyRouter::install(this, { .escape = platform::EscapeKey::Unbound });

    mod一般::CenterForm(this);
    // The centred horizontal position is kept, but the top is moved to a fixed 2500 twips.
    move(x(), platform::px(2500));
    // The boxes are cleared here; stored values arrive only at first activation.
    mod一般::ClearFormFields(this);
}

bool frm人事勞健保::event(QEvent* e)
{
    // Loading waits for the first activation and runs once, so activating the dialog again later
    // does not overwrite edits.
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        LoadInsurance();
    }
    return QDialog::event(e);
}

bool frm人事勞健保::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        mod一般::PadRocDateBox(static_cast<QLineEdit*>(watched), 0);
    return QDialog::eventFilter(watched, event);
}

QStringList frm人事勞健保::texts() const
{
    QStringList t;
    for (QLineEdit* box : m_boxes)
        t << box->text();
    return t;
}

void frm人事勞健保::LoadInsurance()
{
    platform::BusyCursor busy;
    try {
        // When no stored row is returned, the cleared boxes stay empty. Otherwise box i takes
        // element i of the stored values, so both follow the same column order.
        if (const auto stored = personnel::loadInsurance(platform::database(), mod一般::ParentKey))
            for (int i = 0; i < m_boxes.size(); ++i)
                m_boxes[i]->setText(stored->value(i));
    } catch (const platform::DbError& e) {
        // The wait cursor is restored before the message is shown. On failure, focus is left where
        // it was.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("顯示資料錯誤"));
        return;
    }
    // After a successful load, focus goes to the first labour enrolment date.
    m_boxes[0]->setFocus();
}

int frm人事勞健保::SaveInsurance()
{
    // Every date box is padded before the check, including one that may still hold focus. This way
    // the check sees the same text that will be saved.
    for (int i = 0; i < m_boxes.size(); ++i)
        if (isDate(i))
            mod一般::PadRocDateBox(m_boxes[i], 0);
    for (int i = 0; i < m_boxes.size(); ++i) {
        // Only date boxes are checked, and 0 from CheckRocDate means accepted. The first refused
        // box stops the save with 1, focused and selected. An index below 12 is an enrolment date;
        // 24 or 25 is a transfer-out date, which chooses the message.
        if (!isDate(i) || mod一般::CheckRocDate(m_boxes[i]->text()) == 0)
            continue;
        platform::showExclamation(
            i < 12 ? QStringLiteral("「加保日期」輸入錯誤!") : QStringLiteral("「勞健保轉出日」輸入錯誤!"),
            QStringLiteral("錯誤"));
        m_boxes[i]->setFocus();
        m_boxes[i]->selectAll();
        return 1;
    }
    platform::BusyCursor busy;
    try {
        // All 26 texts are written in box order for the record whose code is in ParentKey.
        personnel::saveInsurance(platform::database(), mod一般::ParentKey, texts());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("更新錯誤"));
        // Returning 9 tells ok that the failure has already been shown.
        return 9;
    }
    return 0;
}

void frm人事勞健保::ShowInsuranceMarker()
{
    // The marker is set only when the record window is open. It is derived from the texts now in
    // the boxes, not reread from the database.
    if (auto* w = dynamic_cast<frm人事管理系統*>(platform::findOpenWindow(QStringLiteral("frm人事管理系統"))))
        w->setMarker(personnel::Insurance, personnel::insuranceMarked(texts()));
}

void frm人事勞健保::ok()
{
    // Any nonzero result, a refused date (1) or a failed write (9), keeps the dialog open with the
    // user's entries.
    if (SaveInsurance() != 0)
        return;
    ShowInsuranceMarker();
    accept();
}
