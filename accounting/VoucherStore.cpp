/*
 * Stores, numbers, loads, searches and batch-approves vouchers of any kind a VoucherSpec
 * describes. registerVoucherSchema declares a kind's tables, indexes and, for kinds with a list,
 * the list view. VoucherStore reads a header and its lines by number and issues the next serial
 * under a date prefix. Its save checks the header, trims and checks the lines, derives the total,
 * writes or updates the header and rewrites every line inside one transaction. voucherSearch turns
 * a criterion and a date range into SQL with parameters, and BatchApproveVouchers sets the
 * approval mark across every kind in a date range in one transaction.
 */
#include "accounting/VoucherStore.h"

#include "core/PrintCriteria.h"
#include "core/RefusedSave.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/RequiredRow.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"
#include "platform/text/Money.h"

#include <QSqlQuery>

namespace accounting {

using platform::Money;

namespace {
    // The mark written into the approval field. load compares the trimmed stored text with it, so
    // any other text, an empty one included, reads as not approved.
    const QString Approved = QStringLiteral("V");

    // The key range of every text beginning with `prefix`: [prefix, successor).
    QString successor(const QString& prefix)
    {
        // "1130105" becomes "1130106", and "1130109" becomes "113010:" because ':' follows '9'. An
        // empty prefix comes back empty, and the range [empty, empty) holds no number.
        QString above = prefix;
        if (!above.isEmpty())
            above[above.size() - 1] = QChar(above.back().unicode() + 1);
        return above;
    }
} // namespace

core::MasterPolicy voucherPolicy(const VoucherSpec& spec)
{
    core::MasterPolicy p;
    // Points at the cached definition from definitionOf, which lives as long as the program does.
    p.table = &spec.header();
    p.keyColumn = spec.numberField;
    return p;
}

void registerVoucherSchema(platform::SchemaRegistry& registry, const VoucherSpec& spec)
{
    registry.addTable(spec.header());
    registry.addTable(spec.lines());
    // The date index serves the search's date range and the batch approval; e.g. 轉帳傳票作業_DATE.
    registry.addIndex(spec.headerTable + QStringLiteral("_") + spec.dateField, spec.headerTable, { spec.dateField });
    // One index per code column: two for transfer (借方代號, 貸方代號) and one for a cash kind (會計科目).
    for (int column : spec.columnsOf(LineRole::Code)) {
        const QString& field = spec.columns[size_t(column - 1)].field;
        registry.addIndex(spec.linesTable + QStringLiteral("_") + field, spec.linesTable, { field });
    }
    // Only the cash kinds set listView. An expense gives l.會計科目, l.科目名稱, the amount AS 金額, l.分類代號,
    // l.科目分類, l.說明, then the number, 序, h.異動日期 and the amount again AS AMT.
    if (!spec.listView.isEmpty()) {
        // The line's fields in table order, its amount as an exact number (an empty text 0).
        QStringList select;
        QString amount;
        for (const VoucherColumn& c : spec.columns) {
            if (c.role == LineRole::Amount) {
                // AMT takes the expression of the last Amount column; a cash kind has exactly one.
                amount = platform::stored::amount(QStringLiteral("l.") + c.field);
                select << amount + QStringLiteral(" AS ") + c.field;
            } else {
                select << QStringLiteral("l.") + c.field;
            }
        }
        select << QStringLiteral("l.") + spec.numberField << QStringLiteral("l.") + spec.lineNoField
               << QStringLiteral("h.") + spec.dateField << amount + QStringLiteral(" AS AMT");
        // An inner join, so lines whose number has no header row are left out of the list.
        registry.addView(spec.listView,
            QStringLiteral("SELECT %1 FROM %2 l INNER JOIN %3 h ON h.%4 = l.%4")
                .arg(select.join(QStringLiteral(", ")), spec.linesTable, spec.headerTable, spec.numberField));
    }
}

// Every amount written by save goes through here, so lines and totals are stored in Money's one
// text form.
QString storedAmount(const QString& cell) { return Money::fromText(cell).toString(); }

std::optional<VoucherRefusal> voucherLinesRefusal(const VoucherSpec& spec, const std::vector<QStringList>& lines)
{
    const QString warning = QStringLiteral("警告");
    const auto cell
        = [](const QStringList& line, int column) { return column > 0 ? line.value(column - 1) : QString(); };
    // Runs before any line check. A one-sided kind has no message and skips it, so its missing
    // credit column never enters a sum.
    if (!spec.unbalancedMessage.isEmpty()) {
        // Exact sums compared exactly: 0.1 + 0.2 balances 0.3.
        Money debit, credit;
        const int debitColumn = spec.columnOf(LineRole::Amount, Side::Debit);
        const int creditColumn = spec.columnOf(LineRole::Amount, Side::Credit);
        for (const QStringList& line : lines) {
            debit += Money::fromText(cell(line, debitColumn));
            credit += Money::fromText(cell(line, creditColumn));
        }
        if (debit != credit)
            return VoucherRefusal { spec.unbalancedMessage, warning };
    }
    const VoucherRefusal zero { QStringLiteral("金額不可為零!"), warning };
    const VoucherRefusal noAccount { QStringLiteral("科目不可為空白!"), warning };
    // One side's code-and-amount pair. A side lacking either column gives no half, so a cash line
    // has one half and a transfer line two.
    struct Half {
        bool account, zero;
    };
    for (const QStringList& line : lines) {
        std::vector<Half> halves;
        for (Side side : { Side::Debit, Side::Credit }) {
            const int code = spec.columnOf(LineRole::Code, side);
            const int amount = spec.columnOf(LineRole::Amount, side);
            if (code > 0 && amount > 0)
                halves.push_back({ !cell(line, code).isEmpty(), Money::fromText(cell(line, amount)).isZero() });
        }
        if (spec.everyLineNeedsAmount) {
            // Every line moves money against the implied side: it needs an amount and an account.
            for (const Half& h : halves) {
                if (h.zero)
                    return zero;
                if (!h.account)
                    return noAccount;
            }
            continue;
        }
        // A half left wholly empty is no entry; a line's zero test comes before its account test.
        for (const Half& h : halves)
            if (h.zero && h.account)
                return zero;
        for (const Half& h : halves)
            if (!h.zero && !h.account)
                return noAccount;
    }
    return std::nullopt;
}

VoucherStore::VoucherStore(platform::Db& db, const VoucherSpec& spec)
    : m_db(db)
    , m_spec(spec)
{
}

// Ordered as text, so the greatest number is the last in code-unit order. An empty table gives
// nullopt.
std::optional<QString> VoucherStore::greatestNumber()
{
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                     .arg(m_spec.numberField, m_spec.headerTable));
    std::optional<QString> out;
    if (q.next())
        out = platform::textOf(q.value(0)).trimmed();
    // Ends the shared prepared query's active result before the connection reuses it.
    q.finish();
    return out;
}

QString VoucherStore::nextNumber(const QString& datePrefix)
{
    // Only numbers starting with the date prefix fall in [prefix, successor), and the greatest of
    // them sits first.
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY %1 DESC LIMIT 1")
                                     .arg(m_spec.numberField, m_spec.headerTable),
        { datePrefix, successor(datePrefix) });
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(platform::textOf(q.value(0)).trimmed().right(4))) + 1;
    q.finish();
    // A fifth digit would make a number longer than any voucher number.
    if (serial > 9999)
        throw core::SerialOverflowError(
            QStringLiteral("%1 的傳票單號已編到 9999, 無法再自動編號, 請自行輸入傳票單號!").arg(datePrefix));
    // Zero-padded to four digits: prefix "1130105" with serial 8 gives "11301050008".
    return datePrefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

std::optional<ShownVoucher> VoucherStore::load(const QString& number)
{
    const QString key = number.trimmed();
    // A kind without a reference or a total reads empty text in their place.
    const auto orEmpty = [](const QString& field) { return field.isEmpty() ? QStringLiteral("''") : field; };
    // The header is read by the trimmed number; a missing header returns nullopt before the lines
    // are read.
    QSqlQuery& header = m_db.prepared(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %1 = ?")
                                          .arg(m_spec.numberField, m_spec.dateField, orEmpty(m_spec.referenceField),
                                              m_spec.approvalField, orEmpty(m_spec.totalField), m_spec.headerTable),
        { key });
    if (!header.next()) {
        header.finish();
        return std::nullopt;
    }
    ShownVoucher shown;
    shown.header.number = platform::textOf(header.value(0)).trimmed();
    shown.header.date = platform::textOf(header.value(1)).trimmed();
    shown.reference = platform::textOf(header.value(2)).trimmed();
    shown.header.approved = platform::textOf(header.value(3)).trimmed() == Approved;
    // A kind without a total leaves shown.total untouched, even though the query read '' into that
    // position.
    if (!m_spec.totalField.isEmpty())
        shown.total = storedAmount(platform::textOf(header.value(4)).trimmed());
    header.finish();
    const QStringList fields = m_spec.lineFields();
    QSqlQuery& lines = m_db.prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                         .arg(fields.join(QStringLiteral(", ")), m_spec.linesTable,
                                             m_spec.numberField, m_spec.lineNoField),
        { key });
    // Lines come in line-number order, with each cell trimmed.
    while (lines.next()) {
        QStringList line;
        for (int i = 0; i < fields.size(); ++i)
            line << platform::textOf(lines.value(i)).trimmed();
        shown.lines.push_back(line);
    }
    lines.finish();
    return shown;
}

void VoucherStore::save(VoucherSaveKind kind, const QString& storedNumber, const VoucherHeader& header,
    const std::vector<QStringList>& lines)
{
    platform::Transaction t(m_db);
    // A copy never carries the approval; a voucher that is not approved stores NULL in the field.
    const QVariant approval = kind != VoucherSaveKind::Copy && header.approved ? QVariant(Approved) : QVariant();
    // Both reads for an update come before any write, so a refusal leaves the stored voucher as it
    // was.
    if (kind == VoucherSaveKind::Update) {
        platform::requireRow(m_db, m_spec.headerTable, m_spec.numberField, storedNumber,
            QStringLiteral("傳票單號「%1」已被刪除, 無法更新!").arg(storedNumber));
        // Read under the save's write lock: another PC's approval since the window showed the
        // voucher locks it as the window's own check would have.
        const auto stored = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                            .arg(m_spec.approvalField, m_spec.headerTable, m_spec.numberField),
            { storedNumber });
        // Refused only when both the header being saved and the stored row carry V.
        if (header.approved && stored && platform::textOf(*stored).trimmed() == Approved)
            throw core::RefusedSave(VoucherLockedMessage, QStringLiteral("錯誤"));
    }
    const QString number = header.number.trimmed();
    // A number over VoucherNumberWidth (11) characters gets the same message as an empty one.
    if (number.isEmpty() || number.size() > VoucherNumberWidth)
        throw core::RefusedSave(QStringLiteral("「%1」欄位不可為空白!").arg(m_spec.numberBox), QStringLiteral("錯誤"));
    // A voucher without a date falls outside every dated book and approval.
    if (header.date.trimmed().isEmpty() || mod一般::CheckRocDate(header.date) == 9)
        throw core::RefusedSave(m_spec.dateMessage, QStringLiteral("錯誤"));
    // The rules judge the cells as they are stored: trimmed.
    std::vector<QStringList> cells;
    cells.reserve(lines.size());
    for (const QStringList& line : lines) {
        QStringList trimmed;
        for (const QString& c : line)
            trimmed << c.trimmed();
        cells.push_back(trimmed);
    }
    if (const auto refusal = voucherLinesRefusal(m_spec, cells))
        throw core::RefusedSave(refusal->message, refusal->title);
    // The total is derived: the exact sum of the amounts stored below, never a typed figure.
    // Without lines there is nothing to derive it from: a voucher kept without lines (as a
    // converted file holds them) keeps the total it was shown with.
    Money total = lines.empty() ? Money::fromText(header.total) : Money();
    // For a cash kind with amounts "100" and "50.5", the total is 150.5 and is written to 合計. A
    // kind without totalField still computes it and never writes it.
    const std::vector<int> amountColumns = m_spec.columnsOf(LineRole::Amount);
    for (const QStringList& line : lines)
        for (int column : amountColumns)
            total += Money::fromText(storedAmount(line.value(column - 1).trimmed()));
    const bool hasTotal = !m_spec.totalField.isEmpty();
    if (kind == VoucherSaveKind::Update) {
        // The old lines go under the old number and the header row is renamed in place. New lines
        // are then inserted under header.number, so a change of number moves the whole voucher.
        m_db.prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.linesTable, m_spec.numberField),
            { storedNumber });
        // The reference field is not in this SET, so an edit keeps the stored reference.
        QVariantList values { header.number, header.date, approval };
        QString sets = QStringLiteral("%1 = ?, %2 = ?, %3 = ?").arg(m_spec.numberField, m_spec.dateField, m_spec.approvalField);
        if (hasTotal) {
            sets += QStringLiteral(", %1 = ?").arg(m_spec.totalField);
            values << total.toString();
        }
        values << storedNumber;
        m_db.prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_spec.headerTable, sets, m_spec.numberField),
            values);
    } else {
        QStringList fields { m_spec.numberField, m_spec.dateField, m_spec.approvalField };
        QVariantList values { header.number, header.date, approval };
        if (!m_spec.referenceField.isEmpty()) {
            fields << m_spec.referenceField;
            // A new voucher and a copy store an empty reference.
            values << QString();
        }
        if (hasTotal) {
            fields << m_spec.totalField;
            values << total.toString();
        }
        // With five fields the placeholders are "?" followed by four ", ?".
        m_db.prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                          .arg(m_spec.headerTable, fields.join(QStringLiteral(", ")),
                              QStringLiteral(", ?").repeated(fields.size() - 1)),
            values);
    }
    // The insert's columns follow linesDef: the sheet fields, then the number, then the line
    // number. The values below are pushed in the same order.
    const QString insert = m_spec.lines().insertSql();
    qint64 no = 0;
    for (const QStringList& line : lines) {
        QVariantList values;
        for (size_t c = 0; c < m_spec.columns.size(); ++c) {
            const VoucherColumn& column = m_spec.columns[c];
            // value() gives empty text for a line shorter than the sheet, so short lines store
            // empty fields.
            const QString cell = line.value(int(c)).trimmed();
            if (column.role == LineRole::Amount)
                values << storedAmount(cell);
            else if (column.role == LineRole::Reference && kind == VoucherSaveKind::Copy)
                values << QString();
            else
                values << cell;
        }
        // Line numbers restart at 1 on every save, so the stored lines are always numbered 1, 2,
        // ... in sheet order.
        values << header.number << ++no;
        m_db.prepared(insert, values);
    }
    t.commit();
}

void VoucherStore::remove(const QString& number)
{
    // Header and lines go in one transaction. A number with no rows changes nothing.
    platform::Transaction t(m_db);
    m_db.prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.headerTable, m_spec.numberField), { number });
    m_db.prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.linesTable, m_spec.numberField), { number });
    t.commit();
}

// ---------------------------------------------------------------- search

namespace {
    // The line columns the search lists: neither references nor class codes.
    bool listed(const VoucherColumn& c) { return c.role != LineRole::Reference && c.role != LineRole::ClassCode; }
} // namespace

QStringList voucherSearchTitles(const VoucherSpec& spec)
{
    // For transfer: 傳票單號, 日期, 借方代號, 借方科目, 借方金額, 借方說明, 貸方代號, 貸方科目, 貸方金額, 貸方說明, H傳票單號. The debit
    // description shows its heading 借方說明, not its field 說明.
    QStringList titles { QStringLiteral("傳票單號"), QStringLiteral("日期") };
    for (const VoucherColumn& c : spec.columns) {
        if (!listed(c))
            continue;
        titles << (c.role == LineRole::Description || spec.searchTitlesAreHeadings ? c.heading : c.field);
    }
    if (spec.searchShowsApproval)
        titles << QStringLiteral("審");
    titles << QStringLiteral("H傳票單號");
    return titles;
}

VoucherQuery voucherSearch(
    const VoucherSpec& spec, int criterion, const QString& text, const QString& from, const QString& to)
{
    const QString h = spec.headerTable;
    const QString l = spec.linesTable;
    const QStringList titles = voucherSearchTitles(spec);
    // Each selected column is aliased with its title, stepping through titles with the same
    // listed() filter, so SELECT order and titles stay in step.
    QStringList select { QStringLiteral("%1.%2 AS %3").arg(h, spec.numberField, titles[0]),
        QStringLiteral("%1.%2 AS %3").arg(h, spec.dateField, titles[1]) };
    int title = 2;
    for (const VoucherColumn& c : spec.columns) {
        if (!listed(c))
            continue;
        select << QStringLiteral("%1.%2 AS %3").arg(l, c.field, titles[title++]);
    }
    if (spec.searchShowsApproval)
        select << QStringLiteral("%1.%2 AS %3").arg(h, spec.approvalField, titles[title++]);
    select << QStringLiteral("%1.%2 AS %3").arg(h, spec.numberField, titles.back());
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
        + QStringLiteral(" FROM %1 LEFT JOIN %2 ON %1.%3 = %2.%3").arg(h, l, spec.numberField);
    core::SqlConditions where;
    if (criterion < 0 || size_t(criterion) >= spec.criteria.size()) {
        // The criterion belongs to this window; one it does not have lists nothing.
        where.add(QStringLiteral("0"));
    } else if (spec.criteria[size_t(criterion)].roles.empty()) {
        where.contains(h + QStringLiteral(".") + spec.numberField, text.trimmed());
    } else {
        QStringList fields;
        for (LineRole role : spec.criteria[size_t(criterion)].roles)
            for (int column : spec.columnsOf(role))
                fields << l + QStringLiteral(".") + spec.columns[size_t(column - 1)].field;
        where.anyContains(fields, text.trimmed());
    }
    // An empty end date sets no upper bound, as an empty upper box does everywhere.
    const QString date = h + QStringLiteral(".") + spec.dateField;
    if (to.trimmed().isEmpty())
        where.add(date + QStringLiteral(" >= ?"), { from.trimmed() });
    else
        where.add(date + QStringLiteral(" between ? And ?"), { from.trimmed(), to.trimmed() });
    sql += where.where()
        + QStringLiteral("ORDER BY %1.%2 DESC, %1.%3 DESC, %4.%5").arg(h, spec.dateField, spec.numberField, l,
            spec.lineNoField);
    return { sql, where.params() };
}

// ---------------------------------------------------------------- approval

void BatchApproveVouchers(
    platform::Db& db, const QString& from, const QString& to, const std::vector<const VoucherSpec*>& kinds)
{
    // With from "11301" and to "11303", a date "1130215" has "11302" as its first five characters
    // and is marked; "1130415" gives "11304" and is not.
    const QString s = from.trimmed();
    const QString e = to.trimmed();
    platform::Transaction t(db);
    // Every date-matched row is set to V, whatever its mark was; all kinds commit together or not
    // at all.
    for (const VoucherSpec* k : kinds) {
        // The first condition only lets the date index narrow the rows: a date whose first
        // five characters are at least `s` is itself at least `s`.
        db.exec(QStringLiteral("UPDATE %1 SET %2 = 'V' WHERE %3 >= ? AND substr(%3, 1, 5) BETWEEN ? AND ?")
                    .arg(k->headerTable, k->approvalField, k->dateField),
            { s, s, e });
    }
    t.commit();
}

} // namespace accounting
