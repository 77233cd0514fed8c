/*
 * Stores issued invoices (發票列印作業) and their lines (發票明細) and enforces the rules around them.
 * InvoiceStore proposes the next number from the period's latest invoice and its books, loads an
 * invoice with its customer's short name, and drafts one from an order's priced lines. It saves
 * and removes within one transaction and splits an order into invoices of four lines each. Every
 * write that changes an order's invoices ends with syncOrder, which copies the greatest valid
 * invoice number back to 訂單資料. A row whose 列印 is 'Y' cannot be deleted, and on save only its void
 * flag changes.
 */
#include "invoices/發票資料.h"

#include "core/mod一般.h"
#include "invoices/ValidInvoice.h"
#include "invoices/發票月份資料.h"
#include "masters/客戶資料.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "sales/訂單資料.h"

#include <set>

namespace invoices {

using platform::ColumnType;
using platform::Db;
using platform::Money;
using platform::TableDef;
using platform::textOf;

namespace {
    // Column helpers that turn the u"" literals into QString.
    platform::Column text(const char16_t* name, int width) { return { QString::fromUtf16(name), ColumnType::Text, width }; }
    platform::Column number(const char16_t* name) { return { QString::fromUtf16(name), ColumnType::Double, 0 }; }

    const QString outsideBooks = QStringLiteral("發票號碼不在此發票月份的發票本內, 請先輸入「發票月份資料」!");
    const QString noBook = QStringLiteral("請先輸入「發票月份資料」!");
    const QString printedKept = QStringLiteral("此筆發票已列印, 不可刪除, 請改為作廢!");
    const QString printedOnlyVoid = QStringLiteral("此筆發票已列印, 只可修改作廢!");
    const QString gone = QStringLiteral("此筆發票已被刪除, 無法更新!");
    const QString alreadyInvoiced = QStringLiteral("此訂單已開立發票!");
} // namespace

const TableDef& invoiceTable()
{
    // This column order is also the order of headerValues and of the positions 0 to 16 that load
    // reads; a change must move all three together.
    static const TableDef t(QStringLiteral("發票列印作業"),
        {
            text(u"發票號碼", 10),
            text(u"建檔日期", 9),
            text(u"建檔時間", 5),
            text(u"發票月份", 7),
            text(u"客戶代號", 10),
            text(u"統一編號", 15),
            text(u"課稅別", 6),
            text(u"作廢", 1),
            text(u"內稅", 1),
            number(u"合計"),
            number(u"稅額"),
            number(u"總計"),
            text(u"備註1", 50),
            text(u"備註2", 50),
            text(u"備註3", 50),
            text(u"列印", 1),
            text(u"訂單單號", 9),
        },
        { QStringLiteral("發票號碼") });
    return t;
}

// Keyed by invoice number and 序; save and splitOrder number 序 from 1 in line order.
const TableDef& invoiceLineTable()
{
    // The window reads the first five columns into its grid by position.
    static const TableDef t(QStringLiteral("發票明細"),
        {
            text(u"品名代號", 20),
            text(u"發票品名", 50),
            number(u"數量"),
            number(u"單價"),
            number(u"金額"),
            { QStringLiteral("序"), ColumnType::Long, 0 },
            text(u"發票號碼", 10),
        },
        { QStringLiteral("發票號碼"), QStringLiteral("序") });
    return t;
}

core::MasterPolicy invoicePolicy()
{
    core::MasterPolicy p;
    p.table = &invoiceTable();
    p.keyColumn = QStringLiteral("發票號碼");
    p.orderColumns = { QStringLiteral("建檔日期"), QStringLiteral("建檔時間") };
    return p;
}

// Returns net, tax and gross. Example: with tax added, 1000 gives a tax of 50 and 1050 in all;
// with tax included, 1050 gives 1000 plus 50, and 100 gives 95 plus 5. Non-taxable classes and
// later entries carry no tax. The rate here is fixed at 5, whereas splitOrder uses the customer's
// rate.
InvoiceTotals invoiceTotals(const Money& lineSum, const QString& taxClass, bool firstEntry, bool taxIncluded)
{
    if (taxClass != Taxable)
        return { lineSum, Money(), lineSum };
    if (!firstEntry)
        return { lineSum, Money(), lineSum };
    if (!taxIncluded) {
        const Money tax = lineSum.percent(Money(5), 0);
        return { lineSum, tax, lineSum + tax };
    }
    const Money total = lineSum.dividedBy(Money::fromText(QStringLiteral("1.05")), 0);
    return { total, lineSum - total, lineSum };
}

// Requires at least count rows, each with columns 1 to 3 filled; columns 0 and 4 are not checked.
bool DetailRowsComplete(const std::vector<InvoiceLine>& lines, int count)
{
    if (int(lines.size()) < count)
        return false;
    for (int r = 0; r < count; ++r)
        for (int c = 1; c <= 3; ++c)
            if (lines[size_t(r)][size_t(c)].trimmed().isEmpty())
                return false;
    return true;
}

bool isInvoiceDate(const QString& date)
{
    // Expects a three-digit year, e.g. "113-05-07", which is compacted to "1130507" for
    // CheckRocDate; any result other than 0 refuses the date.
    if (date.size() != 9 || date[3] != u'-' || date[6] != u'-')
        return false;
    const QString compact = date.left(3) + date.mid(4, 2) + date.mid(7, 2);
    for (QChar c : compact)
        if (c < u'0' || c > u'9')
            return false;
    return mod一般::CheckRocDate(compact) == 0;
}

InvoiceStore::InvoiceStore(Db& db)
    : m_db(db)
{
}

// The latest invoice of the period by creation date and time, with the number breaking ties, gives
// both the proposed date and the starting point. A period with no invoice starts at its lowest
// book.
Proposal InvoiceStore::proposeNext(const QString& period)
{
    Proposal p;
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 發票號碼, 建檔日期 FROM 發票列印作業 WHERE 發票月份 = ? "
                                                "ORDER BY 建檔日期 DESC, 建檔時間 DESC, 發票號碼 DESC LIMIT 1"),
        { period.trimmed() });
    QString latest;
    if (q.next()) {
        latest = textOf(q.value(0)).trimmed();
        p.date = textOf(q.value(1)).trimmed();
    }
    q.finish();
    p.number = nextFreeNumber(m_db, period, latest);
    return p;
}

std::optional<StoredInvoice> InvoiceStore::load(const QString& number)
{
    QStringList columns;
    for (const QString& c : invoiceTable().columnNames())
        columns << QStringLiteral("發票列印作業.") + c;
    // Columns are qualified because both tables have 客戶代號; the joined short name lands at index
    // 17.
    QSqlQuery& h = m_db.prepared(QStringLiteral("SELECT %1, 客戶資料.客戶簡稱 FROM 發票列印作業 "
                                                "LEFT JOIN 客戶資料 ON 客戶資料.客戶代號 = 發票列印作業.客戶代號 "
                                                "WHERE 發票列印作業.發票號碼 = ?")
                                     .arg(columns.join(QLatin1String(", "))),
        { number.trimmed() });
    if (!h.next()) {
        h.finish();
        return std::nullopt;
    }
    StoredInvoice s;
    auto t = [&h](int i) { return textOf(h.value(i)).trimmed(); };
    InvoiceHeader& x = s.header;
    x.number = t(0);
    x.date = t(1);
    x.time = t(2);
    x.period = t(3);
    x.customer = t(4);
    x.taxId = t(5);
    x.taxClass = t(6);
    x.voided = t(7);
    // An empty 內稅 is read as "0".
    x.taxIncluded = t(8).isEmpty() ? QStringLiteral("0") : t(8);
    x.total = Money::fromVariant(h.value(9));
    x.tax = Money::fromVariant(h.value(10));
    x.grandTotal = Money::fromVariant(h.value(11));
    x.remark1 = t(12);
    x.remark2 = t(13);
    x.remark3 = t(14);
    x.printed = t(15);
    x.order = t(16);
    s.customerShortName = t(17);
    // Found or not is read from the joined column being Null, not from its text.
    s.customerFound = !h.value(17).isNull();
    h.finish();
    QSqlQuery& l = m_db.prepared(QStringLiteral("SELECT 品名代號, 發票品名, 數量, 單價, 金額 FROM 發票明細 "
                                                "WHERE 發票號碼 = ? ORDER BY 序"),
        { number.trimmed() });
    while (l.next()) {
        InvoiceLine line;
        line[0] = textOf(l.value(0)).trimmed();
        line[1] = textOf(l.value(1)).trimmed();
        // Null amounts stay empty; all others are rewritten through Money.
        for (int i = 2; i < 5; ++i)
            line[size_t(i)] = l.value(i).isNull() ? QString() : Money::fromVariant(l.value(i)).toString();
        s.lines.push_back(line);
    }
    l.finish();
    return s;
}

std::optional<QString> InvoiceStore::validInvoiceOf(const QString& order)
{
    // Among the order's invoices that meet validInvoiceCondition, the greatest number answers.
    const auto v = m_db.scalar(
        QStringLiteral("SELECT max(發票號碼) FROM 發票列印作業 WHERE 訂單單號 = ? AND ") + validInvoiceCondition(),
        { order.trimmed() });
    if (!v || v->isNull())
        return std::nullopt;
    return textOf(*v).trimmed();
}

OrderDraft InvoiceStore::draftFromOrder(const QString& order)
{
    OrderDraft d;
    // The first four priced lines; the rest wait for the split or another invoice.
    QSqlQuery& p = m_db.prepared(
        QStringLiteral("SELECT 內容, 數量, 單價, 小計 FROM 訂單批價 WHERE 訂單單號 = ? ORDER BY 序 LIMIT 4"),
        { order.trimmed() });
    // Drafted lines have no product code; the three amounts are normalised through Money.
    while (p.next())
        d.lines.push_back({ QString(), textOf(p.value(0)).trimmed(), Money::fromText(textOf(p.value(1))).toString(),
            Money::fromText(textOf(p.value(2))).toString(), Money::fromText(textOf(p.value(3))).toString() });
    p.finish();
    QSqlQuery& c = m_db.prepared(QStringLiteral("SELECT 客戶資料.客戶代號, 客戶資料.客戶簡稱, 客戶資料.統一編號, "
                                                "客戶資料.發票稅率 FROM 客戶資料 INNER JOIN 訂單資料 "
                                                "ON 客戶資料.客戶代號 = 訂單資料.客戶代號 WHERE 訂單資料.訂單單號 = ?"),
        { order.trimmed() });
    // The INNER JOIN gives no row when the order's customer is missing, so customerFound stays
    // false and every field stays empty.
    if (c.next()) {
        d.customerFound = true;
        d.customer = textOf(c.value(0)).trimmed();
        d.customerShortName = textOf(c.value(1)).trimmed();
        d.taxId = textOf(c.value(2)).trimmed();
        d.taxRate = platform::val(c.value(3));
    }
    c.finish();
    return d;
}

std::optional<QString> InvoiceStore::printedFlag(const QString& number)
{
    // ifnull separates an invoice with no flag (empty text) from a missing invoice (nullopt).
    const auto v = m_db.scalar(
        QStringLiteral("SELECT ifnull(列印, '') FROM 發票列印作業 WHERE 發票號碼 = ?"), { number.trimmed() });
    if (!v)
        return std::nullopt;
    return textOf(*v).trimmed();
}

void InvoiceStore::syncOrder(const QString& order)
{
    if (order.trimmed().isEmpty())
        return;
    // Writes the order's greatest valid invoice number, or '' when none is left, so voiding or
    // removing the last valid invoice clears it.
    m_db.exec(QStringLiteral("UPDATE 訂單資料 SET 發票號碼 = ifnull((SELECT max(發票號碼) FROM 發票列印作業 "
                             "WHERE 訂單單號 = ? AND %1), '') WHERE 訂單單號 = ?")
                  .arg(validInvoiceCondition()),
        { order.trimmed(), order.trimmed() });
}

namespace {
    // Follows invoiceTable's column order, with the print flag passed in separately.
    QVariantList headerValues(const InvoiceHeader& x, const QString& printed)
    {
        return { x.number, x.date, x.time, x.period, x.customer, x.taxId, x.taxClass, x.voided, x.taxIncluded,
            x.total.toString(), x.tax.toString(), x.grandTotal.toString(), x.remark1, x.remark2, x.remark3, printed,
            x.order };
    }
    QVariant amount(const QString& text) { return Money::fromText(text).toString(); }
} // namespace

void InvoiceStore::save(const QString& oldNumber, const InvoiceHeader& header, const std::vector<InvoiceLine>& lines)
{
    platform::Transaction tx(m_db);
    QString storedOrder;
    bool checkBooks = true;
    if (!oldNumber.isEmpty()) {
        QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT 發票號碼, 發票月份, ifnull(列印, ''), ifnull(訂單單號, '') "
                                                    "FROM 發票列印作業 WHERE 發票號碼 = ?"),
            { oldNumber });
        // The invoice was deleted after this window loaded it.
        if (!q.next()) {
            q.finish();
            throw platform::DbError(gone);
        }
        const QString storedNumber = textOf(q.value(0)).trimmed();
        const QString storedPeriod = textOf(q.value(1)).trimmed();
        // Only an exact "Y" counts as printed.
        const bool printed = textOf(q.value(2)).trimmed() == u"Y";
        storedOrder = textOf(q.value(3)).trimmed();
        q.finish();
        if (printed) {
            // Edits made to the invoice while it was taken for unprinted would be dropped.
            if (header.printed.trimmed() != u"Y")
                throw InvoiceRefused(printedOnlyVoid);
            // A printed invoice is a tax record: only its void flag may change.
            m_db.exec(QStringLiteral("UPDATE 發票列印作業 SET 作廢 = ? WHERE 發票號碼 = ?"), { header.voided, oldNumber });
            // A change of the void flag can change the order's set of valid invoices.
            syncOrder(storedOrder);
            tx.commit();
            return;
        }
        // When neither the number nor the period changed, the book check is skipped, so an invoice
        // whose books were later re-entered can still be edited.
        checkBooks = storedNumber != header.number || storedPeriod != header.period;
    }
    // One order, one set of invoices: another PC may have issued the order's invoices since
    // this window looked. Checked under the save's write lock, so the answer holds until the
    // commit. An edit of the order's own invoice, or one that leaves it void, adds no set.
    const QString order = header.order.trimmed();
    // The stored order is compared case-insensitively.
    const bool newToOrder = oldNumber.isEmpty() || storedOrder.compare(order, Qt::CaseInsensitive) != 0;
    if (!order.isEmpty() && newToOrder && isValidInvoiceFlag(header.voided)
        && orderHasValidInvoice(m_db, order, oldNumber))
        throw InvoiceRefused(alreadyInvoiced);
    if (checkBooks && !numberInBooks(m_db, header.period, header.number))
        throw InvoiceRefused(outsideBooks);
    masters::requireCustomer(m_db, header.customer);
    if (oldNumber.isEmpty()) {
        // A new invoice is always stored as not printed ('N').
        m_db.exec(invoiceTable().insertSql(), headerValues(header, QStringLiteral("N")));
    } else {
        // The old lines go under the old number; the header is updated in place and may take a new
        // number.
        m_db.exec(QStringLiteral("DELETE FROM 發票明細 WHERE 發票號碼 = ?"), { oldNumber });
        QVariantList values = headerValues(header, QString());
        // Dropping 列印 leaves the print flag as stored and lines the 16 values up with the SET
        // list; oldNumber fills the WHERE.
        values.removeAt(invoiceTable().indexOf(QStringLiteral("列印")));
        values << oldNumber;
        m_db.exec(QStringLiteral("UPDATE 發票列印作業 SET 發票號碼 = ?, 建檔日期 = ?, 建檔時間 = ?, 發票月份 = ?, "
                                 "客戶代號 = ?, 統一編號 = ?, 課稅別 = ?, 作廢 = ?, 內稅 = ?, 合計 = ?, 稅額 = ?, "
                                 "總計 = ?, 備註1 = ?, 備註2 = ?, 備註3 = ?, 訂單單號 = ? WHERE 發票號碼 = ?"),
            values);
    }
    // Lines are written under the new number, with 序 starting at 1 in the given order.
    for (size_t i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines[i];
        m_db.exec(invoiceLineTable().insertSql(),
            { l[0].trimmed(), l[1].trimmed(), amount(l[2]), amount(l[3]), amount(l[4]), int(i) + 1, header.number });
    }
    // Both the old and the new order are synced, so moving an invoice from one order to another
    // updates both; an empty order is skipped.
    syncOrder(storedOrder);
    if (storedOrder.compare(header.order, Qt::CaseInsensitive) != 0)
        syncOrder(header.order);
    tx.commit();
}

void InvoiceStore::remove(const QString& number)
{
    platform::Transaction tx(m_db);
    // A missing invoice is not an error: the deletes still run and clear any lines left under the
    // number.
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT ifnull(列印, ''), ifnull(訂單單號, '') FROM 發票列印作業 WHERE 發票號碼 = ?"), { number });
    QString order;
    if (q.next()) {
        const bool printed = textOf(q.value(0)).trimmed() == u"Y";
        order = textOf(q.value(1)).trimmed();
        q.finish();
        if (printed)
            throw InvoiceRefused(printedKept);
    } else {
        q.finish();
    }
    // The header and its lines go in one transaction, after which the order that held the invoice
    // is resynced.
    m_db.exec(QStringLiteral("DELETE FROM 發票列印作業 WHERE 發票號碼 = ?"), { number });
    m_db.exec(QStringLiteral("DELETE FROM 發票明細 WHERE 發票號碼 = ?"), { number });
    syncOrder(order);
    tx.commit();
}

SplitResult InvoiceStore::splitOrder(const QString& order, const QString& period, const QString& date, const QString& time)
{
    const QString key = order.trimmed();
    platform::Transaction tx(m_db);
    // The order is checked inside the same transaction that writes its invoices.
    sales::requireOrder(m_db, key);
    // Two PCs splitting the same order: the second finds the first one's invoices here.
    if (orderHasValidInvoice(m_db, key))
        throw InvoiceRefused(alreadyInvoiced);
    // The LEFT JOIN keeps the order's own customer code, so the refusal can name a customer the
    // master no longer has.
    QSqlQuery& c = m_db.prepared(QStringLiteral("SELECT 訂單資料.客戶代號, 客戶資料.客戶代號, 客戶資料.發票稅率, "
                                                "客戶資料.統一編號 FROM 訂單資料 LEFT JOIN 客戶資料 "
                                                "ON 訂單資料.客戶代號 = 客戶資料.客戶代號 WHERE 訂單資料.訂單單號 = ?"),
        { key });
    QString customer, taxId;
    Money rate;
    bool customerFound = false;
    if (c.next()) {
        customer = textOf(c.value(0)).trimmed();
        customerFound = !c.value(1).isNull();
        rate = Money::fromVariant(c.value(2));
        taxId = textOf(c.value(3)).trimmed();
    }
    c.finish();
    // Invoices of a customer no window can show would be stored for good.
    if (!customerFound)
        throw InvoiceRefused(QStringLiteral("此筆訂單的客戶「%1」不在客戶資料中, 無法開立發票!").arg(customer));

    struct Priced {
        QString text;
        QString quantity, price; // exact decimal texts
        Money amount;
    };
    std::vector<Priced> priced;
    QSqlQuery& p = m_db.prepared(
        QStringLiteral("SELECT 內容, 數量, 單價, 小計 FROM 訂單批價 WHERE 訂單單號 = ? ORDER BY 序"), { key });
    while (p.next())
        priced.push_back({ textOf(p.value(0)).trimmed(), Money::fromText(textOf(p.value(1))).toString(),
            Money::fromText(textOf(p.value(2))).toString(), Money::fromText(textOf(p.value(3))) });
    p.finish();

    // Starts after the period's greatest number in text order, not after the latest by date as
    // proposeNext does.
    const auto greatest = m_db.scalar(
        QStringLiteral("SELECT 發票號碼 FROM 發票列印作業 WHERE 發票月份 = ? ORDER BY 發票號碼 DESC LIMIT 1"), { period });
    QString current = greatest ? textOf(*greatest).trimmed() : QString();
    SplitResult result;
    // Four lines per invoice, e.g. ten priced lines give invoices of 4, 4 and 2 lines, each taking
    // the next free number after the previous one.
    for (size_t start = 0; start < priced.size(); start += 4) {
        current = nextFreeNumber(m_db, period, current);
        // The books ran out partway through; the throw comes before the commit.
        if (current.isEmpty())
            throw InvoiceRefused(noBook);
        Money sum;
        const size_t end = std::min(priced.size(), start + 4);
        for (size_t i = start; i < end; ++i) {
            const Priced& l = priced[i];
            // Lines go in before their header, with no product code and 序 restarting at 1 on each
            // invoice.
            m_db.exec(invoiceLineTable().insertSql(),
                { QVariant(), l.text, l.quantity, l.price, l.amount.toString(), int(i - start) + 1, current });
            sum += l.amount;
        }
        // Each invoice's tax is its own sum at the customer's rate, rounded to whole units, e.g.
        // 1234 at 5 gives 62.
        const Money tax = sum.percent(rate, 0);
        // Split invoices are taxable, not void, not tax-included and not printed, and have no
        // remarks.
        m_db.exec(invoiceTable().insertSql(),
            { current, date, time, period, customer, taxId, Taxable, QStringLiteral("N"), QStringLiteral("0"),
                sum.toString(), tax.toString(), (sum + tax).toString(), QVariant(), QVariant(), QVariant(),
                QStringLiteral("N"), key });
        ++result.invoices;
        result.lastNumber = current;
    }
    // An order with no priced lines gets no invoices, but it is still synced and committed.
    syncOrder(key);
    tx.commit();
    return result;
}

} // namespace invoices
