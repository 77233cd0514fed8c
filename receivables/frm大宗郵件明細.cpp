/*
 * Lets a clerk build the bulk-mail list: the month and the two code boxes feed
 * receivables::bulkMailCustomers, whose rows fill the LinesSheet, and rows can also be added one
 * at a time by typing a code or picking a customer into the code column. Code boxes and code cells
 * first match typed text against m_customers, the table loaded once on first activation, and fall
 * back to the customer picker; both put their result in mod一般::PickResult. LineCount marks how
 * many grid rows hold entries. Both print buttons store the sheet's rows through SaveBulkMail
 * before the preview is built, so the print reads what was just saved.
 */
#include "receivables/frm大宗郵件明細.h"

#include "core/PrintRoutine.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/grids/SheetGrid.h"
#include "receivables/rpt大宗郵件明細.h"
#include "receivables/rpt橫式標籤.h"
#include "receivables/大宗郵件.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using core::CellKeys;
using core::DeleteKey;

namespace {
QString s(const char16_t* text) { return QString::fromUtf16(text); }

// Width of one character in twips, so a column of 12 characters is 12 × 110 = 1320 twips wide.
constexpr int charTwips = 110;
// Grid column numbers, counted from 1 as the sheet's cells are addressed.
constexpr int colCode = 1, colName = 2, colPhone = 3, colContact = 4, colPrint = 5;

QPushButton* button(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Turned off so the button does not act as a default button for Enter typed in the boxes.
    b->setAutoDefault(false);
    return b;
}
} // namespace

frm大宗郵件明細::frm大宗郵件明細(QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent)
{
    setObjectName(QStringLiteral("frm大宗郵件明細"));
    setWindowTitle(QStringLiteral("大宗郵件明細"));
    auto* outer = new QVBoxLayout(this);

    auto* criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(s(u"請款年月:")));
    m_month = new QLineEdit;
    m_month->setObjectName(QStringLiteral("txt請款年月"));
    // Holds five characters and is padded to five on leaving the box, so a short entry is
    // normalised before 確認 reads it.
    m_month->setMaxLength(5);
    m_month->setFixedWidth(platform::px(900));
    platform::selectAllOnFocus(m_month);
    platform::applyCharFilter(m_month, [](int key) { return mod一般::KeyFilter(key, 1); });
    connect(m_month, &QLineEdit::editingFinished, m_month, [this] { mod一般::PadRocDateBox(m_month, 5); });
    criteria->addWidget(m_month);
    criteria->addSpacing(platform::px(300));
    criteria->addWidget(new QLabel(s(u"客戶名稱:")));
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            criteria->addWidget(new QLabel(s(u"～")));
        m_code[i] = new QLineEdit;
        m_code[i]->setObjectName(QStringLiteral("txt客戶代號%1").arg(i));
        m_code[i]->setMaxLength(10);
        m_code[i]->setFixedWidth(platform::px(1300));
        platform::selectAllOnFocus(m_code[i]);
        platform::applyCharFilter(m_code[i], &mod一般::UpperCaseKey);
        m_name[i] = new QLabel;
        m_name[i]->setObjectName(QStringLiteral("lbl客戶簡稱%1").arg(i));
        m_name[i]->setMinimumWidth(platform::px(1500));
        // Any change to a code blanks its short name. lookUpCodeBox treats the empty label as an
        // unconfirmed code.
        connect(m_code[i], &QLineEdit::textChanged, m_name[i], [label = m_name[i]] { label->clear(); });
        criteria->addWidget(m_code[i]);
        criteria->addWidget(m_name[i]);
    }
    auto* confirm = button(QStringLiteral("確認"), QStringLiteral("cmd確認"));
    connect(confirm, &QPushButton::clicked, this, [this] { FillFromCriteria(); });
    criteria->addWidget(confirm);
    criteria->addStretch();
    outer->addLayout(criteria);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFixedSize(platform::px(9780), platform::px(5400));
    m_lines = std::make_unique<core::LinesSheet>(frame, linesSpec(), LineCount);
    // Only edits that end in the code column resolve a customer; contact edits are kept as typed.
    m_lines->hooks.editEnded = [this](core::LinesSheet::EditEnd& end) {
        if (end.column == colCode)
            codeEdited(end);
    };
    m_lines->hooks.clicked = [this](int row, int column) {
        platform::SheetGrid& grid = *m_lines->grid();
        // The print cell toggles between Y and N, and only on rows that hold a code, so blank rows
        // never gain a flag.
        if (column == colPrint && !grid.cellText(row, colCode).trimmed().isEmpty())
            grid.setCellText(row, colPrint, grid.cellText(row, colPrint) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
        // Runs on every click, whatever the column.
        m_lines->updateDeleteButton();
    };
    outer->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    auto* list = button(QStringLiteral("郵件明細"), QStringLiteral("scmd郵件明細"));
    auto* labels = button(QStringLiteral("橫式標籤"), QStringLiteral("scmd橫式標籤"));
    auto* back = button(QStringLiteral("回前畫面"), QStringLiteral("ssc回前畫面"));
    connect(list, &QPushButton::clicked, this, [this] { PrintBulkMail(QStringLiteral("郵件明細")); });
    connect(labels, &QPushButton::clicked, this, [this] { PrintBulkMail(QStringLiteral("橫式標籤")); });
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch();
    buttons->addWidget(list);
    buttons->addWidget(labels);
    buttons->addWidget(back);
    outer->addLayout(buttons);

    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
    m_lines->clear();
}

frm大宗郵件明細::~frm大宗郵件明細() = default;

core::LinesSpec frm大宗郵件明細::linesSpec()
{
    core::LinesSpec spec;
    // Only the code column (typed or by F9) and the contact column (up to 20 bytes) take input.
    // The other cells accept only Enter and ignore Delete, while Delete in the code column clears
    // the whole row.
    spec.columns = {
        { .heading = QStringLiteral("客戶代號"),
            .widthTwips = 12 * charTwips,
            .keys = CellKeys::UpperCase,
            .editExtends = true,
            .deleteKey = DeleteKey::ClearsRow,
            .f9 = [this] { pickIntoActiveRow(); },
            .helper = core::HelperWhen::RowAboveFilled },
        { .heading = QStringLiteral("客戶簡稱"),
            .widthTwips = 22 * charTwips,
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
        { .heading = QStringLiteral("聯絡電話"),
            .widthTwips = 20 * charTwips,
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
        { .heading = QStringLiteral("聯絡人"),
            .widthTwips = 17 * charTwips,
            .byteLimit = 20,
            .editExtends = true,
            .deleteKey = DeleteKey::Discarded },
        { .heading = QStringLiteral("列印"),
            .widthTwips = 7 * charTwips,
            .alignment = Qt::AlignHCenter,
            .keys = CellKeys::EnterOnly,
            .deleteKey = DeleteKey::Discarded },
    };
    spec.enterMovesOn = true;
    spec.gridTwips = QRect(120, 120, 9540, 4500);
    spec.deleteButton = { QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), QRect(120, 4800, 1400, 450) };
    spec.helperButton = { QStringLiteral("cmd輔助"), QStringLiteral("輔助(F9)"), QRect(1700, 4800, 1400, 450) };
    // The sheet's own line count marks the last row it reports as stored.
    spec.lastStoredRow = [](const core::LinesSheet& sheet) { return int(sheet.lineCount()); };
    // A move below a blank row changes neither button.
    spec.belowBlankRow = core::BelowBlankRow::KeepsBoth;
    return spec;
}

void frm大宗郵件明細::onFirstActivation()
{
    // The window is disabled while the customers load so no input reaches it, and the busy cursor
    // is restored before any message box.
    platform::BusyCursor busy;
    setEnabled(false);
    const int loaded = LoadAllCustomers();
    setEnabled(true);
    busy.restore();
    // 1 means the table holds only its empty placeholder row. 9 means the error was already shown.
    // In both cases the boxes stay empty.
    if (loaded == 1) {
        platform::showInformation(s(u"請先新增「客戶資料」!"), QStringLiteral("訊息"));
        return;
    }
    if (loaded != 0)
        return;
    // The range defaults to the first and last rows of the loaded table, with column 0 as the code
    // and column 1 as the short name, so 確認 without further input spans the table from its first
    // code to its last.
    const auto& codes = m_customers[0];
    const auto& names = m_customers[1];
    m_code[0]->setText(codes.front().toString().trimmed());
    m_name[0]->setText(names.front().toString().trimmed());
    m_code[1]->setText(codes.back().toString().trimmed());
    m_name[1]->setText(names.back().toString().trimmed());
    m_month->clear();
    m_month->setFocus();
}

int frm大宗郵件明細::LoadAllCustomers()
{
    try {
        m_customers = receivables::loadAllCustomers(platform::database());
    } catch (const platform::DbError& e) {
        // On failure the table becomes twelve columns of one empty value each, the same shape as
        // when no customer exists, so later matches find nothing.
        m_customers = mod一般::ValueTable(12, std::vector<QVariant>(1, QVariant(QString())));
        platform::showCritical(e.message(), QStringLiteral("取得所有客戶資料錯誤"));
        return 9;
    }
    // A single row with an empty code is the no-customer form and is reported as 1.
    return m_customers[0].size() == 1 && m_customers[0][0].toString().isEmpty() ? 1 : 0;
}

bool frm大宗郵件明細::previewKey(QKeyEvent* event)
{
    // Enter in either code box resolves that box. Returning false lets the key go on to its normal
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        for (int i = 0; i < 2; ++i)
            if (focusWidget() == m_code[i])
                lookUpCodeBox(i);
    return false;
}

void frm大宗郵件明細::lookUpCodeBox(int index)
{
    const QString typed = m_code[index]->text().trimmed();
    // FindRowInArray leaves any match in PickResult. An empty code there means no customer
    // matched, and the picker opens on the typed text instead.
    mod一般::FindRowInArray(m_customers, typed);
    bool found = !mod一般::PickResult[0].isEmpty();
    if (!found)
        found = lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed);
    if (found) {
        // The name is set after the code because setting the code fires textChanged, which clears
        // the label.
        const QString name = mod一般::PickResult[1].trimmed();
        m_code[index]->setText(mod一般::PickResult[0].trimmed());
        m_name[index]->setText(name);
    } else if (m_name[index]->text().isEmpty()) {
        m_code[index]->clear();
    }
}

void frm大宗郵件明細::FillFromCriteria()
{
    const QString month = m_month->text().trimmed();
    // A filled month gets the day 01 appended, so the five-character month is checked as a full
    // date.
    if (!month.isEmpty() && mod一般::CheckRocDate(month + QStringLiteral("01")) == 9) {
        platform::showExclamation(s(u"「請款年月」日期輸入錯誤!"), QStringLiteral("錯誤"));
        m_month->setFocus();
        return;
    }
    // The sheet is cleared before the query, so an empty result or an error leaves it empty rather
    // than showing the previous rows.
    m_lines->clear();
    platform::BusyCursor busy;
    try {
        const auto rows = receivables::bulkMailCustomers(
            platform::database(), month, m_code[0]->text(), m_code[1]->text());
        busy.restore();
        if (rows.empty()) {
            platform::showExclamation(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"));
            return;
        }
        m_lines->showRows(rows);
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("錯誤"));
    }
}

bool frm大宗郵件明細::takeCustomer(int row)
{
    platform::SheetGrid& grid = *m_lines->grid();
    const QString code = mod一般::PickResult[0].trimmed();
    // The scan covers every stored row and, when the target row lies beyond them, every row up to
    // it. A code counts as a duplicate regardless of case.
    const int last = std::max(int(LineCount), row);
    for (int r = 1; r <= last; ++r) {
        if (grid.cellText(r, colCode).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
            platform::showExclamation(s(u"此筆客戶資料重複! 請重新點選資料!"), QStringLiteral("警告"));
            return false;
        }
    }
    // Values are cut to byte limits: 10 for the code, 20 for the rest. PickResult columns 0, 1, 2
    // and 4 fill code, short name, telephone and contact, and a taken customer is flagged for
    // printing.
    grid.setCellText(row, colCode, mod一般::LeftBytes(code, 10));
    grid.setCellText(row, colName, mod一般::LeftBytes(mod一般::PickResult[1].trimmed(), 20));
    grid.setCellText(row, colPhone, mod一般::LeftBytes(mod一般::PickResult[2].trimmed(), 20));
    grid.setCellText(row, colContact, mod一般::LeftBytes(mod一般::PickResult[4].trimmed(), 20));
    grid.setCellText(row, colPrint, QStringLiteral("Y"));
    return true;
}

void frm大宗郵件明細::pickIntoActiveRow()
{
    platform::SheetGrid& grid = *m_lines->grid();
    const int row = grid.activeRow();
    // The picker opens on whatever the code cell holds; a cancelled pick changes nothing.
    if (!lookups::pick(QStringLiteral("frm客戶輔助視窗"), grid.cellText(row, colCode).trimmed()))
        return;
    if (!takeCustomer(row))
        return;
    // A pick into a row past the entries extends LineCount by one.
    if (row > LineCount)
        ++LineCount;
    // Focus moves on to the column after the one picked into.
    grid.setActiveCell(row, grid.activeColumn() + 1);
}

void frm大宗郵件明細::codeEdited(core::LinesSheet::EditEnd& end)
{
    const QString typed = end.text.trimmed();
    // A cleared code cell resolves nothing, and the row's other cells stay as they are.
    if (typed.isEmpty())
        return;
    mod一般::FindRowInArray(m_customers, typed);
    bool found = !mod一般::PickResult[0].isEmpty();
    if (!found)
        found = lookups::pick(QStringLiteral("frm客戶輔助視窗"), typed);
    if (!found)
        return; // the typed text stays; the row's other cells keep what they held
    if (!takeCustomer(end.row)) {
        // Marks the edit as refused; the duplicate warning has already been shown by takeCustomer.
        end.cancel = true;
        return;
    }
    // The edit ends with the stored code, so text that matched a customer, such as a short name,
    // is replaced by that customer's code, cut to 10 bytes.
    end.text = m_lines->grid()->cellText(end.row, colCode);
}

int frm大宗郵件明細::SaveBulkMail()
{
    platform::BusyCursor busy;
    try {
        // A database error is shown and returned as 9, so PrintBulkMail prints nothing.
        receivables::saveBulkMail(platform::database(), m_lines->storedRows());
    } catch (const platform::DbError& e) {
        busy.restore();
        platform::showCritical(e.message(), QStringLiteral("儲存錯誤"));
        return 9;
    }
    return 0;
}

void frm大宗郵件明細::PrintBulkMail(const QString& kind)
{
    // Saving first means the print reads the flags and contacts just edited.
    if (SaveBulkMail() != 0)
        return;
    core::PrintJob job;
    job.checkSql = receivables::bulkMailListSql();
    const bool labels = kind == u"橫式標籤";
    job.title = labels ? QStringLiteral("橫式標籤") : QStringLiteral("大宗郵件明細表");
    if (labels)
        job.layout = [] { return std::make_unique<rpt橫式標籤>(platform::database()); };
    else
        job.layout = [] { return std::make_unique<rpt大宗郵件明細>(platform::database(), mod一般::RocTodayText()); };
    // The list is always previewed; the clerk prints from the preview.
    core::PrintRoutine(platform::database(), core::PrintPolicy {}, job, -1);
}
