/*
 * Serves the vendor and the customer invoice register through one code path, with Register
 * choosing the table, party columns, master and picker by the party word. The two table
 * definitions share one column shape and are built once. InvoiceStore loads a row joined to its
 * party master and saves by settling the party, deleting any old row and inserting the entry
 * within one transaction. proposeTax, totalOf and amountText do Money arithmetic and return the
 * texts the entry boxes show. invoiceSearch assembles a parameterised list statement from a
 * criterion and a date range.
 */
#include "invoices/發票登錄資料.h"

#include "core/PrintCriteria.h"
#include "lookups/MasterPickers.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"

#include <QSqlQuery>

namespace invoices::registers {

using platform::ColumnType;
using platform::Money;

Register Register::vendor() { return { masters::Party::vendor() }; }
Register Register::customer() { return { masters::Party::customer() }; }

namespace {
    // The short-name copy is as wide as the master's short name.
    constexpr int shortNameWidth = 15;

    // The name matches Register::table(); the key is 發票號碼 alone, so one number can appear only
    // once per register.
    platform::TableDef invoiceTableOf(const QString& word)
    {
        return platform::TableDef(word + QStringLiteral("發票登錄"),
            {
                { QStringLiteral("發票號碼"), ColumnType::Text, 10 },
                { QStringLiteral("發票日期"), ColumnType::Text, 7 },
                { word + QStringLiteral("代號"), ColumnType::Text, 10 },
                { word + QStringLiteral("簡稱"), ColumnType::Text, shortNameWidth },
                { QStringLiteral("金額"), ColumnType::Double, 0 },
                { QStringLiteral("發票稅額"), ColumnType::Double, 0 },
                { QStringLiteral("發票總額"), ColumnType::Double, 0 },
                { QStringLiteral("說明"), ColumnType::Text, 50 },
            },
            { QStringLiteral("發票號碼") });
    }

    // Compares only the words, so any register whose word is not the vendor's is handled as the
    // customer register.
    bool isVendor(const Register& reg) { return reg.party.word == masters::Party::vendor().word; }

    // Text columns hold an empty text, never Null: the searches and lists match an empty
    // party or remark only as text.
    QVariant textValue(const QString& text) { return text.isNull() ? QStringLiteral("") : text.trimmed(); }
} // namespace

const platform::TableDef& vendorInvoiceTable()
{
    // Static, so the pointer that invoicePolicy stores in MasterPolicy remains valid for the rest
    // of the run.
    static const platform::TableDef t = invoiceTableOf(QStringLiteral("廠商"));
    return t;
}

const platform::TableDef& customerInvoiceTable()
{
    static const platform::TableDef t = invoiceTableOf(QStringLiteral("客戶"));
    return t;
}

const platform::TableDef& Register::tableDef() const
{
    return isVendor(*this) ? vendorInvoiceTable() : customerInvoiceTable();
}

const lookups::PickerSpec& Register::picker() const
{
    return isVendor(*this) ? lookups::vendorPicker() : lookups::customerPicker();
}

core::MasterPolicy invoicePolicy(const Register& reg)
{
    core::MasterPolicy p;
    p.table = &reg.tableDef();
    p.keyColumn = QStringLiteral("發票號碼");
    p.orderColumns = { QStringLiteral("發票日期") };
    return p;
}

InvoiceStore::InvoiceStore(platform::Db& db, Register reg)
    : m_db(db)
    , m_reg(std::move(reg))
{
}

std::optional<ShownInvoice> InvoiceStore::load(const QString& number)
{
    const QString code = m_reg.code();
    const QString master = m_reg.party.table();
    // The LEFT JOIN still returns an invoice whose party was deleted; in that case the three
    // master columns read as Null.
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT r.發票號碼, r.發票日期, r.%1, r.%2, r.金額, r.發票稅額, r.發票總額, r.說明, "
                       "m.%1, m.%2, m.發票稅率 FROM %3 AS r LEFT JOIN %4 AS m ON m.%1 = r.%1 "
                       "WHERE r.發票號碼 = ?")
            .arg(code, m_reg.shortName(), m_reg.table(), master),
        { number.trimmed() });
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    ShownInvoice shown;
    // The first eight columns are the register row in the table's own column order.
    for (int i = 0; i < 8; ++i)
        shown.values << q.value(i);
    // A Null master code means no matching master row, so party stays nullopt.
    if (!q.value(8).isNull())
        shown.party = PartyOnFile { platform::textOf(q.value(8)).trimmed(), platform::textOf(q.value(9)).trimmed(),
            Money::fromVariant(q.value(10)) };
    q.finish();
    return shown;
}

std::pair<QString, QString> InvoiceStore::settleParty(const InvoiceEntry& entry)
{
    const QString code = entry.partyCode.trimmed();
    // No code: the invoice is stored with empty party columns.
    if (code.isEmpty())
        return {};
    // A confirmed party keeps the short name shown in the window, provided the master row still
    // exists.
    if (entry.partyConfirmed) {
        platform::requireRow(m_db, m_reg.party.table(), m_reg.code(), code,
            QStringLiteral("%1「%2」已被刪除, 無法儲存!").arg(m_reg.party.word, code));
        return { code, entry.partyShortName.trimmed() };
    }
    // The typed text is matched against both code and short name; typing a short name therefore
    // stores that party's real code, and LIMIT 1 takes the first match.
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ? OR %2 = ? LIMIT 1")
                                     .arg(m_reg.code(), m_reg.shortName(), m_reg.party.table()),
        { code, code });
    std::pair<QString, QString> found;
    if (q.next())
        found = { platform::textOf(q.value(0)).trimmed(), platform::textOf(q.value(1)).trimmed() };
    q.finish();
    return found;
}

QString InvoiceStore::save(const InvoiceEntry& entry, const QString& oldNumber)
{
    // The party is looked up and the row is written in one transaction. The old row is deleted
    // before the insert, so keeping the same number does not collide with itself, while changing
    // to a number already stored fails on the key.
    platform::Transaction tx(m_db);
    const auto [code, shortName] = settleParty(entry);
    if (!oldNumber.isEmpty())
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE 發票號碼 = ?").arg(m_reg.table()), { oldNumber });
    // Values follow the table's column order; textValue turns a null text into an empty text.
    m_db.exec(m_reg.tableDef().insertSql(),
        { textValue(entry.number), textValue(entry.date), textValue(code), textValue(shortName),
            entry.amount.toString(), entry.tax.toString(), entry.total.toString(), textValue(entry.remark) });
    tx.commit();
    return entry.number.trimmed();
}

TaxProposal proposeTax(const Money& ratePercent, const QString& amountText)
{
    // Example: rate 5 and amount 1234 give 61.7, which rounds to a tax of 62 and a total of 1296.
    const Money tax = Money::fromText(amountText).percent(ratePercent, 0);
    const QString taxText = tax.toString();
    return { taxText, totalOf(taxText, amountText) };
}

QString totalOf(const QString& taxText, const QString& amountText)
{
    // The sum is rounded, so a hand-typed tax of 61.7 on an amount of 1234 gives 1296.
    return (Money::fromText(taxText) + Money::fromText(amountText)).round(0).toString();
}

QString amountText(const QVariant& stored) { return Money::fromVariant(stored).toString(); }

BoundQuery invoiceSearch(
    const Register& reg, int criterion, const QString& text, const QString& from, const QString& to)
{
    // The criterion is clamped: a negative value searches the number, and anything above 2
    // searches the short name.
    const QString columns[] = { QStringLiteral("發票號碼"), reg.code(), reg.shortName() };
    core::SqlConditions where;
    where.contains(columns[std::clamp(criterion, 0, 2)], text);
    if (to.trimmed().isEmpty())
        where.add(QStringLiteral("發票日期 >= ?"), { from.trimmed() });
    else
        where.add(QStringLiteral("發票日期 between ? And ?"), { from.trimmed(), to.trimmed() });
    // The short name is aliased to the party word; the date range and the contains condition come
    // in as bound parameters from where.params().
    return { QStringLiteral("select 發票號碼, 發票日期, %1 as %2, 金額, 發票稅額, 發票總額, 說明, 發票號碼 as H發票號碼 "
                            "from %3%4order by 發票日期 desc, 發票號碼 desc")
                 .arg(reg.shortName(), reg.party.word, reg.table(), where.where()),
        where.params() };
}

} // namespace invoices::registers
