// The quotation window's record cycle: the first activation, add mode with the default
// remark, the display of one quotation, the save (new, update, copy), the delete and the
// search and print modes.

#include "quotations/frm報價作業系統.h"

#include "core/PrintPanel.h"
#include "core/QueryPanel.h"
#include "core/mod一般.h"
#include "lookups/LookupGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/grids/SheetGrid.h"
#include "quotations/報價資料.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using platform::Money;

namespace {
// The header text boxes that fillFields copies from the loaded record. Each name is used both as
// the box's key and as the column looked up in the quotation table.
const char16_t* const textBoxes[] = { u"報價日期", u"成交狀態", u"印件名稱", u"聯絡電話", u"傳真電話", u"聯絡人" };
// The amount boxes, filled the same way. They show the stored text as it is, with no formatting
// and no recomputation.
const char16_t* const numberBoxes[] = { u"訂購數量", u"成交單價", u"合計", u"稅額", u"總計" };
} // namespace

void frm報價作業系統::openAtFirstActivation()
{
    // Always a new quotation, whether or not quotations exist.
    if (GreatestCode() == 9) {
        mod一般::LockFormFields(this);
        return;
    }
    // The phrase lists are loaded before AddMode runs, so they are in place before the add-mode
    // defaults are set.
    loadPhraseLists();
    AddMode();
}

// Resets every part of the window that a shown quotation may have changed: lines, tab, tax rate,
// customer short name, size and unit. The key box becomes editable and the deal status read-only.
void frm報價作業系統::prepareAdd()
{
    lines().clear();
    m_tabs->setCurrentIndex(0);
    setTaxRate(Money());
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
    m_size->setEditText(QString());
    m_unit->setEditText(QString());
    platform::setLocked(m_size, false);
    platform::setLocked(m_unit, false);
    // No number is proposed: an empty box takes the month's next number at save.
    mod一般::SetFieldEditable(keyBox());
    mod一般::SetFieldHighlight(keyBox());
    mod一般::SetFieldReadOnly(box(QStringLiteral("成交狀態")));
    // 成交, 複製 and 預視 stay disabled while a new quotation is being entered. loadValues and
    // noRecordToShow enable them again.
    for (const char16_t* key : { u"成交", u"複製", u"預視" })
        toolbar2Button(QString::fromUtf16(key))->setEnabled(false);
    QString remark;
    {
        // The busy cursor covers only the remark query. On a database error it is restored before
        // the message box, so the dialog does not appear under a wait cursor.
        platform::BusyCursor busy;
        try {
            // If the query fails, remark stays empty, so the remark box is cleared rather than
            // keeping the previous quotation's text.
            remark = quotationStore().defaultRemark();
        } catch (const platform::DbError& e) {
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("取得預設值資料錯誤"));
        }
    }
    platform::setFieldText(findChild<QPlainTextEdit*>(QStringLiteral("txt備註")), remark);
    // A new quotation always starts with status N. The box was made read-only above, so the user
    // cannot type over this default.
    box(QStringLiteral("成交狀態"))->setText(QStringLiteral("N"));
    // The tax-kind list is refilled with 外稅 as the value to show. loadValues passes an empty
    // string here instead.
    fillTaxKinds(QStringLiteral("外稅"));
    box(QStringLiteral("報價日期"))->setText(mod一般::RocToday());
    // Totals are recalculated last, after the tax rate and tax kind defaults are set, so the
    // amount boxes agree with an empty quotation.
    recalcTotals();
}

// ---------------------------------------------------------------- display

std::optional<QVariantList> frm報價作業系統::loadValues(const QString& code)
{
    // Clears what the previous record left behind before querying. A failed load then shows no
    // stale lines, tax rate, short name or tax kind.
    lines().clear();
    setTaxRate(Money());
    setLabel(QStringLiteral("lbl客戶簡稱"), {});
    mod一般::SetFieldReadOnly(box(QStringLiteral("成交狀態")));
    fillTaxKinds(QString());
    for (const char16_t* key : { u"成交", u"複製", u"預視" })
        toolbar2Button(QString::fromUtf16(key))->setEnabled(true);
    // m_shown keeps the whole record, including the short name, the tax rate and the lines. Only
    // the header goes back to the caller, and fillFields reads the rest from m_shown afterwards.
    m_shown = quotationStore().load(code);
    if (!m_shown)
        return std::nullopt;
    return m_shown->header;
}

bool frm報價作業系統::fillFields(const QVariantList& values)
{
    // The stored totals are shown as stored: nothing is recomputed while the record fills.
    m_loading = true;
    const auto& table = quotations::quotationTable();
    // A column missing from the table gives indexOf -1. QList::value returns a default QVariant
    // for an out-of-range index, so the box receives an empty string rather than failing.
    auto value = [&](const char16_t* name) { return values.value(table.indexOf(QString::fromUtf16(name))).toString(); };
    keyBox()->setText(value(u"報價單號"));
    box(QStringLiteral("客戶代號"))->setText(value(u"客戶代號"));
    // The short name and the tax rate come from m_shown, not from the header row. fillFields
    // therefore relies on loadValues having just returned a record.
    setLabel(QStringLiteral("lbl客戶簡稱"), m_shown->customerShortName);
    setTaxRate(m_shown->taxRatePercent);
    for (const char16_t* name : textBoxes)
        box(QString::fromUtf16(name))->setText(value(name));
    for (const char16_t* name : numberBoxes)
        box(QString::fromUtf16(name))->setText(value(name));
    box(QStringLiteral("成交總價"))->setText(value(u"成交總價"));
    m_size->setEditText(value(u"成品規格"));
    m_unit->setEditText(value(u"單位"));
    platform::setFieldText(findChild<QPlainTextEdit*>(QStringLiteral("txt備註")), value(u"備註"));
    fillTaxKinds(value(u"稅率別"));
    std::vector<QStringList> rows;
    for (const quotations::QuotationLine& line : m_shown->lines)
        rows.emplace_back(line.begin(), line.end());
    lines().showRows(rows);
    // m_loading is cleared only here. No return sits between the two assignments, so it cannot be
    // left set by this method.
    m_loading = false;
    return true;
}

void frm報價作業系統::afterLoad(const QString&)
{
    // The status box is made read-only again after the load, and the grid's delete button is
    // refreshed to match the rows now shown.
    mod一般::SetFieldReadOnly(box(QStringLiteral("成交狀態")));
    lines().updateDeleteButton();
}

void frm報價作業系統::noRecordToShow()
{
    // Only the lines and the tax kinds are cleared. The other boxes keep whatever they held.
    lines().clear();
    for (const char16_t* key : { u"成交", u"複製", u"預視" })
        toolbar2Button(QString::fromUtf16(key))->setEnabled(true);
    fillTaxKinds(QString());
}

// Only a trimmed status of exactly "Y" counts as won. Status values "y", "N" and an empty status
// all count as not won.
bool frm報價作業系統::won() const { return box(QStringLiteral("成交狀態"))->text().trimmed() == u"Y"; }

// ---------------------------------------------------------------- save and delete

bool frm報價作業系統::checkBeforeSave(SaveKind kind)
{
    Q_UNUSED(kind);
    lines().selectionChanged();
    QLineEdit* date = box(QStringLiteral("報價日期"));
    // The date box is padded to seven characters before CheckRocDate sees it.
    mod一般::PadRocDateBox(date, 7);
    QLineEdit* customer = box(QStringLiteral("客戶代號"));
    // A customer code that resolved to no short name is cleared, so it is never stored. The
    // short-name check below then rejects the save.
    if (labelText(QStringLiteral("lbl客戶簡稱")).isEmpty())
        customer->clear();
    // Only edit mode rejects an empty number. In add mode an empty number is allowed and is drawn
    // at the end of the checks.
    if (CurrentMode == core::ModeEdit && keyBox()->text().trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「報價單號」欄位不可為空白!"), QStringLiteral("錯誤"));
        return false;
    }
    if (labelText(QStringLiteral("lbl客戶簡稱")).trimmed().isEmpty()) {
        platform::showCritical(QStringLiteral("「客戶」欄位不可為空白!"), QStringLiteral("錯誤"));
        return false;
    }
    // When CheckRocDate returns 9, the date is rejected and focus goes back to the date box.
    if (mod一般::CheckRocDate(date->text()) == 9) {
        platform::showExclamation(QStringLiteral("「報價日期」日期輸入錯誤!"), QStringLiteral("錯誤"));
        date->setFocus();
        return false;
    }
    // This step runs only after every other check has passed, so a number is drawn only for a
    // quotation that will be stored. A copy never draws a number here.
    if (kind == SaveKind::Add && keyBox()->text().trimmed().isEmpty()) {
        // Never store a quotation without a number: a failed drawing stops the save.
        const QString number = NextQuotationNumber();
        if (number.isEmpty())
            return false;
        keyBox()->setText(number);
    }
    return true;
}

QVariantList frm報價作業系統::headerValues(SaveKind kind) const
{
    const auto text = [this](const QString& column) { return box(column)->text().trimmed(); };
    // A copy takes its number and date from lookups::DialogNumber and DialogDate, and its status
    // is reset to N. The copy therefore starts open even when the source quotation was won.
    const bool copy = kind == SaveKind::Copy;
    return {
        copy ? lookups::DialogNumber.trimmed() : keyBox()->text().trimmed(),
        copy ? lookups::DialogDate.trimmed() : text(QStringLiteral("報價日期")),
        copy ? QStringLiteral("N") : text(QStringLiteral("成交狀態")),
        text(QStringLiteral("客戶代號")),
        text(QStringLiteral("印件名稱")),
        m_size->currentText().trimmed(),
        text(QStringLiteral("訂購數量")),
        m_unit->currentText().trimmed(),
        text(QStringLiteral("成交單價")),
        m_taxKind->currentText().trimmed(),
        text(QStringLiteral("成交總價")),
        text(QStringLiteral("聯絡電話")),
        text(QStringLiteral("傳真電話")),
        text(QStringLiteral("聯絡人")),
        text(QStringLiteral("合計")),
        text(QStringLiteral("稅額")),
        text(QStringLiteral("總計")),
        findChild<QPlainTextEdit*>(QStringLiteral("txt備註"))->toPlainText().trimmed(),
    };
}

std::vector<quotations::QuotationLine> frm報價作業系統::gridLines() const
{
    std::vector<quotations::QuotationLine> result;
    // Every stored row becomes six cells. QStringList::value gives an empty string for a missing
    // cell, and cells after the sixth are dropped.
    for (const QStringList& row : lines().storedRows()) {
        quotations::QuotationLine line;
        for (int c = 0; c < 6; ++c)
            line[size_t(c)] = row.value(c);
        result.push_back(line);
    }
    return result;
}

QString frm報價作業系統::storeRecord(SaveKind kind)
{
    const QVariantList header = headerValues(kind);
    quotations::QuotationStore store = quotationStore();
    // An update is keyed on CurrentCode, the number the record had before saving. An add or a copy
    // inserts a new record instead. The returned code is the header's first value, for example the
    // copy's dialog number.
    if (kind == SaveKind::Update)
        store.update(CurrentCode, header, gridLines());
    else
        store.add(header, gridLines());
    return header.value(0).toString();
}

void frm報價作業系統::afterSave(SaveKind kind, const QString& code)
{
    switch (kind) {
    case SaveKind::Add:
        EditMode();
        break;
    case SaveKind::Update:
        CurrentCode = code;
        // The window moves to the first record after an update only when CodeUnlocked is set.
        if (CodeUnlocked)
            FirstRecord();
        break;
    case SaveKind::Copy:
        // A copy is opened in edit mode at its own new number, not at the source quotation.
        EditAtCode(code);
        break;
    }
}

void frm報價作業系統::DeleteRecord(const QString& code)
{
    // won() picks the confirmation text, so deleting a won quotation asks a more pointed question.
    deleteDocument([&] { quotationStore().remove(code); },
        won() ? QStringLiteral("此筆報價單已成交,確定要刪除?") : QStringLiteral("確定要刪除此筆資料?"));
}

void frm報價作業系統::EnterSearchMode()
{
    // The base mode switch runs first, then the search panel is entered.
    DocumentWindowBase::EnterSearchMode();
    m_search->enter();
}

void frm報價作業系統::EnterPrintMode()
{
    // The print panel is given CurrentCode before the scope is set.
    DocumentWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
    // Every entry starts on the quotation shown, so a range or 列印全部 chosen on an earlier
    // visit never prints unasked.
    m_print->chooseScope(core::PrintScope::Single);
}
