/*
 * A fixed-size dialog that edits the bank names of the customer keyed by mod一般::ParentKey in a
 * one-column sheet. The list loads at the first activation rather than in the constructor, so
 * ParentKey has to be set before the dialog is shown. DetailRowCount counts the rows that hold
 * data; the modFml helpers and deleteLine keep it current as rows are edited or removed. 確定 stores
 * rows 1..DetailRowCount in one call, then updates the bank marker on an open customer master
 * before accepting.
 */
#include "masters/frm客戶銀行資料.h"

#include "core/LinesSheet.h"
#include "core/modFml.h"
#include "core/mod一般.h"
#include "masters/PartyWindow.h"
#include "masters/客戶銀行資料.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/KeyRouting.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/text/Big5.h"
#include "platform/text/Fonts.h"

#include <QGroupBox>
#include <QPushButton>

using platform::rectTwips;

namespace {
// Heading text that the edit handlers use to recognise the bank-name column.
const QString bankColumn = QStringLiteral("銀行名稱");
}

frm客戶銀行資料::frm客戶銀行資料(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frm客戶銀行資料"));
    setWindowTitle(QStringLiteral("銀行資料"));
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    setFixedSize(platform::px(5520), platform::px(5200));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setGeometry(rectTwips(120, 60, 3720, 5000));
    m_sheet = new platform::SheetGrid(frame);
    m_sheet->setGeometry(rectTwips(120, 200, 3480, 4680));
    m_sheet->setHeadings({ bankColumn, QString(), QString() });
    m_sheet->setEnterMovesOn(true); // Enter moves on as Tab, here to the next bank
    // Columns count from 1 here: column 1 shows the bank name, and columns 2 and 3 get zero width
    // so they stay hidden.
    m_sheet->setColumnWidthTwips(1, 2600);
    m_sheet->setColumnWidthTwips(2, 0);
    m_sheet->setColumnWidthTwips(3, 0);

    auto button = [this](const QString& name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(rectTwips(3960, top, 1440, 500));
        return b;
    };
    m_delete = button(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), 200);
    m_helper = button(QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), 800);
    auto* okButton = button(QStringLiteral("scmd確定"), QStringLiteral(" 確 定"), 3800);
    auto* cancel = button(QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "), 4400);
    // With autoDefault off on every button, the dialog has no default button for Enter to press,
    // so Enter is left to the sheet.
    okButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    m_delete->setAutoDefault(false);
    m_helper->setAutoDefault(false);

    connect(m_delete, &QPushButton::clicked, this, &frm客戶銀行資料::deleteLine);
    connect(okButton, &QPushButton::clicked, this, &frm客戶銀行資料::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The helper button only hands F9 to a sheet whose columns offer a picker; this one has none.
    connect(m_helper, &QPushButton::clicked, this, [this] { m_sheet->setFocus(); });

    // When an edit of the bank column starts with empty text, the cell's current text is put in
    // its place.
    connect(m_sheet, &platform::SheetGrid::editStarting, this, [this](QString& text, bool&) {
        if (m_sheet->heading(m_sheet->activeColumn()) == bankColumn && text.isEmpty())
            text = m_sheet->text();
    });
    // Enter (code 13) always passes. Any other key is swallowed by setting its code to 0, with a
    // warning, while the row above is still empty, so rows are filled top down.
    connect(m_sheet, &platform::SheetGrid::keyPressed, this, [this](int& code) {
        if (code == 13 || modFml::F1PrevRowHasData(*m_sheet))
            return;
        code = 0;
        platform::showExclamation(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"));
    });
    connect(m_sheet, &platform::SheetGrid::editEnding, this, [this](QString& text, bool& cancelled) {
        // In Big5 a Chinese character takes two bytes, so a name of 12 characters (24 bytes) is
        // cut to its first 10. The cut happens even when the edit was cancelled.
        if (m_sheet->heading(m_sheet->activeColumn()) == bankColumn && platform::big5Length(text) > 20) {
            text = mod一般::LeftBytes(text, 20);
            platform::showExclamation(QStringLiteral("最多只可輸入20個字!"), QStringLiteral("訊息"));
        }
        if (cancelled)
            return;
        // Only a committed edit can extend the counted rows and re-enable 明細刪除.
        modFml::F1TrackLastRow(DetailRowCount, *m_sheet);
        modFml::F1EnableIfInRows(DetailRowCount, *m_sheet, m_delete);
    });
    connect(m_sheet, &platform::SheetGrid::activeCellChanged, this, [this] { followActiveCell(); });
    // Escape is left unbound, so only the buttons close the dialog.
    platform::KeyRouter::install(this, { .escape = platform::EscapeKey::Unbound });

    // Load
    modFml::F1ClearSheet(*m_sheet);
    mod一般::CenterForm(this);
    // Keeps the centred x position and fixes the top at 3000 twips.
    move(x(), platform::px(3000));
    modFml::F1SetRowHeights(400, *m_sheet);
}

bool frm客戶銀行資料::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_firstActivation) {
        // The flag is cleared before loading, so a later activation never reloads and overwrites
        // edits.
        m_firstActivation = false;
        LoadCustomerBanks();
    }
    return QDialog::event(e);
}

void frm客戶銀行資料::LoadCustomerBanks()
{
    platform::BusyCursor busy;
    DetailRowCount = 0;
    try {
        const mod一般::ValueTable rows = masters::loadCustomerBanks(platform::database(), mod一般::ParentKey);
        if (!rows.empty() && !rows[0].empty()) {
            // rows[0].size() gives the row count; for example, two stored banks give 2. An empty
            // result leaves the count at 0 and the sheet cleared.
            DetailRowCount = qint16(rows[0].size());
            modFml::F1ArrayToSheet(*m_sheet, rows);
            modFml::F1TrackLastRow(DetailRowCount, *m_sheet);
        }
    } catch (const platform::DbError& e) {
        // The busy cursor is restored before the message box, so the box does not appear under a
        // wait cursor.
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("顯示資料錯誤"));
    }
    // Runs even after a failed load, so the buttons match the active cell.
    followActiveCell();
}

void frm客戶銀行資料::followActiveCell()
{
    // No column here has a picker.
    core::followActiveCell(
        *m_sheet, DetailRowCount, core::HelperWhen::Never, core::BelowBlankRow::Follows, m_delete, m_helper);
}

int frm客戶銀行資料::SaveCustomerBanks()
{
    QStringList names;
    // Every row up to DetailRowCount is sent, including blank cells inside that range.
    for (int row = 1; row <= DetailRowCount; ++row)
        names << m_sheet->cellText(row, 1);
    platform::BusyCursor busy;
    try {
        masters::saveCustomerBanks(platform::database(), mod一般::ParentKey, names);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
        // The message has already been shown; ok() reads 9 as failure and keeps the dialog open.
        return 9;
    }
    return 0;
}

void frm客戶銀行資料::ok()
{
    if (SaveCustomerBanks() != 0)
        return;
    // The marker is only updated when a window named frm客戶管理系統 is open and is a PartyWindow. It
    // shows when at least one bank was saved.
    if (auto* master = dynamic_cast<masters::PartyWindow*>(platform::findOpenWindow(QStringLiteral("frm客戶管理系統"))))
        master->setBankMarker(DetailRowCount > 0);
    accept();
}

void frm客戶銀行資料::deleteLine()
{
    modFml::F1DeleteRow(*m_sheet, 0);
    // Keeps the count from going below zero when nothing was counted.
    if (DetailRowCount > 0)
        --DetailRowCount;
    modFml::F1EnableIfInRows(DetailRowCount, *m_sheet, m_delete);
    m_sheet->setFocus();
}
