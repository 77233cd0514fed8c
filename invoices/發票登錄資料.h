#pragma once
// The invoice registers' data: 廠商發票登錄 (invoices received from vendors) and 客戶發票登錄
// (invoices issued to customers), one table shape differing by the party word. Loading with
// the party as the master holds it now, saving with the party settled inside the save's
// transaction, the tax proposed from a party's rate, and the search statement.

#include "core/MasterStore.h"
#include "masters/PartyRoster.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {
class Db;
class TableDef;
} // namespace platform
namespace lookups {
struct PickerSpec;
}

namespace invoices::registers {

// Which register: the party word decides the table, its two party columns, the master and
// the picker.
struct Register {
    masters::Party party;

    static Register vendor();
    static Register customer();

    QString table() const { return party.word + QStringLiteral("發票登錄"); } // 廠商發票登錄
    QString unitName() const { return QStringLiteral("frm") + table(); }
    QString listTitle() const { return party.word + QStringLiteral("發票明細表"); }
    QString code() const { return party.code(); } // 廠商代號
    QString shortName() const { return party.shortName(); } // 廠商簡稱
    const platform::TableDef& tableDef() const;
    const lookups::PickerSpec& picker() const; // frm廠商輔助視窗 / frm客戶輔助視窗
};

const platform::TableDef& vendorInvoiceTable();
const platform::TableDef& customerInvoiceTable();

// Keyed by 發票號碼, walked by 發票日期 and then 發票號碼; nothing else names a register row.
core::MasterPolicy invoicePolicy(const Register& reg);

// An invoice as the window hands it to the save; texts trimmed.
struct InvoiceEntry {
    QString number;
    QString date;
    QString partyCode;
    QString partyShortName;
    // The party was found or chosen in the window (its short name shows). An unconfirmed code
    // is looked up at the save instead.
    bool partyConfirmed = false;
    platform::Money amount;
    platform::Money tax;
    platform::Money total;
    QString remark;
};

// The party of a shown invoice as the master holds it now.
struct PartyOnFile {
    QString code;
    QString shortName;
    platform::Money taxRate; // 發票稅率 in percent; empty reads 0
};

struct ShownInvoice {
    QVariantList values; // the row in the table's column order
    std::optional<PartyOnFile> party; // nullopt: no party, or one the master no longer has
};

class InvoiceStore {
public:
    InvoiceStore(platform::Db& db, Register reg);

    // The invoice and its party; nullopt when there is no such number. Throws DbError.
    std::optional<ShownInvoice> load(const QString& number);
    // Adds the invoice (`oldNumber` empty) or replaces the one stored under `oldNumber` by
    // deleting it and adding the entry, in one transaction. An unconfirmed party code is
    // looked up once, exactly by code or short name: found, its code and short name are
    // stored; not found, the invoice is stored without a party. A confirmed party must still
    // be in the master. Throws DuplicateKeyError, MissingRowError or DbError; nothing
    // remains on failure. Returns the number stored.
    QString save(const InvoiceEntry& entry, const QString& oldNumber = {});

private:
    std::pair<QString, QString> settleParty(const InvoiceEntry& entry);

    platform::Db& m_db;
    Register m_reg;
};

// Enter in the amount box: the tax is rate × amount ÷ 100 rounded half away from zero to
// whole units; the total is tax + amount. Both as the boxes show them.
struct TaxProposal {
    QString tax;
    QString total;
};
TaxProposal proposeTax(const platform::Money& ratePercent, const QString& amountText);
// Any change of the tax box: tax + amount, rounded to whole units, as the total box shows it.
QString totalOf(const QString& taxText, const QString& amountText);
// A stored amount as the boxes show it: the plain shortest decimal, Null as 0.
QString amountText(const QVariant& stored);

// The search of the query panel: criterion 0 發票號碼, 1 party code, 2 party short name,
// containing `text`, dated `from` to `to` (an empty `to` has no upper end), newest first.
struct BoundQuery {
    QString sql;
    QVariantList params;
};
BoundQuery invoiceSearch(const Register& reg, int criterion, const QString& text, const QString& from,
    const QString& to);

} // namespace invoices::registers
