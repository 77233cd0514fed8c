/*
 * Keeps a write-off as a header row plus one line row per month it applies to, and keeps each
 * month's account figure equal to the sum over the party's lines. Amounts move as Money decimal
 * text, never as doubles. The free functions give the window its totals, batch spread and checks.
 * add, update and remove each run in one Transaction: checkedHeader refuses a bad entry and
 * refills the totals first, then the party and each month are checked against the open-months view
 * before anything is written. After the header and lines are written, recomputeAccounts rewrites
 * every month the save touched, for the old party and the new one.
 */
#include "core/WriteOffStore.h"

#include "core/WriteOffStatements.h"

#include "core/RefusedSave.h"
#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/text/Money.h"

#include <QSet>

namespace core {

using platform::Money;
using platform::textOf;
using platform::Transaction;

namespace {

    Money amountOf(const QString& text) { return Money::fromText(text); }

    // Months compare case-blind, as the database compares them.
    QString monthKey(const QString& month) { return month.trimmed().toUpper(); }

    // Adds `amount` to the month's figure.
    void addTo(MonthAmounts& amounts, const QString& month, const Money& amount)
    {
        // The key trims and upper-cases the month, so "11301" and " 11301 " add into one figure.
        QString& figure = amounts[monthKey(month)];
        figure = (amountOf(figure) + amount).toString();
    }

    // placeholders(3) gives "?, ?, ?"; callers never pass zero, because an empty IN list is
    // returned early before any statement is built.
    QString placeholders(qsizetype count) { return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")); }

    // Only the first lineCount rows count, capped at the vector's size, so a count larger than the
    // lines cannot read past their end.
    Money sumOver(const std::vector<WriteOffLine>& lines, int lineCount, std::initializer_list<int> columns)
    {
        Money sum;
        const int rows = std::min(lineCount, int(lines.size()));
        for (int r = 0; r < rows; ++r)
            for (int c : columns)
                sum += amountOf(lines[size_t(r)][size_t(c)]);
        return sum;
    }

    // A line counts only when its applied or discount amount is nonzero. Only such lines are
    // required by checkWriteOff, checked against the view, and written.
    bool hasAmounts(const WriteOffLine& line)
    {
        return !amountOf(line[ColApplied]).isZero() || !amountOf(line[ColDiscount]).isZero();
    }

    // An amount column as stored: the exact decimal text, which the REAL column reads as a number
    // literal; a double would round it once more on its way in.
    QVariant storedAmount(const QVariant& value) { return Money::fromVariant(value).toString(); }

    // m_numbers uses this to find the header table's greatest key and its neighbouring keys, which
    // latest and move rely on.
    MasterPolicy numberPolicy(const WriteOffSpec& spec)
    {
        MasterPolicy p;
        p.table = spec.header;
        p.keyColumn = spec.keyColumn;
        return p;
    }

} // namespace

// ---------------------------------------------------------------- totals

QString receivedTotal(const QString& cheque, const QString& cash)
{
    return (amountOf(cheque) + amountOf(cash)).toString();
}

WriteOffTotals writeOffTotals(const QString& total, const std::vector<WriteOffLine>& lines, int lineCount)
{
    WriteOffTotals t;
    // Example: total 1000 and one line with open 1200, applied 900 and discount 50 give unapplied
    // 1000−900 = 100 and outstanding 1200−950 = 250.
    t.unapplied = (amountOf(total) - sumOver(lines, lineCount, { ColApplied })).toString();
    t.outstanding
        = (sumOver(lines, lineCount, { ColOpen }) - sumOver(lines, lineCount, { ColApplied, ColDiscount })).toString();
    return t;
}

// Spreads the total over the lines in order. Each line takes the smaller of its open amount and
// what is left, and every discount is reset to 0. Example: a total of 1000 over lines open 600,
// 700 and 300 applies 600, 400 and 0. A zero total leaves the lines untouched and returns false.
bool batchWriteOff(const QString& total, std::vector<WriteOffLine>& lines, int lineCount)
{
    Money left = amountOf(total);
    if (left.isZero())
        return false;
    const int rows = std::min(lineCount, int(lines.size()));
    for (int r = 0; r < rows; ++r) {
        WriteOffLine& line = lines[size_t(r)];
        const Money open = amountOf(line[ColOpen]);
        const Money applied = open > left ? left : open;
        line[ColApplied] = applied.toString();
        line[ColDiscount] = QStringLiteral("0");
        left -= applied;
    }
    return true;
}

// ---------------------------------------------------------------- checks

std::optional<SaveRefusal> checkWriteOff(const WriteOffSpec& spec, const WriteOffEntry& entry)
{
    using platform::MsgIcon;
    const QString error = QStringLiteral("錯誤");
    // The checks run in this order and only the first failure is returned. Each failure carries
    // its message, title and icon, plus the "txt"-prefixed name of the field at fault; the last
    // check names no field.
    if (entry.number.trimmed().isEmpty())
        return SaveRefusal { { QStringLiteral("「%1」欄位不可為空白!").arg(spec.keyColumn), error, MsgIcon::Critical },
            QStringLiteral("txt") + spec.keyColumn };
    if (entry.partyShortName.trimmed().isEmpty() || entry.date.trimmed().isEmpty())
        return SaveRefusal { { QStringLiteral("「%1」、「日期」欄位不可為空白!").arg(spec.partyWord), error,
                                 MsgIcon::Critical },
            QStringLiteral("txt") + spec.partyColumn };
    // A CheckRocDate result of 9 is the one taken as an invalid date.
    if (mod一般::CheckRocDate(entry.date.trimmed()) == 9)
        return SaveRefusal { { QStringLiteral("「日期」日期輸入錯誤!"), error, MsgIcon::Exclamation },
            QStringLiteral("txt日期") };
    const int rows = std::min(entry.lineCount, int(entry.lines.size()));
    bool any = false;
    // The loop stops at the first line with an amount; a write-off with none is refused with a
    // warning rather than an error.
    for (int r = 0; r < rows && !any; ++r)
        any = hasAmounts(entry.lines[size_t(r)]);
    if (!any)
        return SaveRefusal {
            { QStringLiteral("至少要有一筆銷帳資料才可儲存!"), QStringLiteral("警告"), MsgIcon::Exclamation }, {}
        };
    return std::nullopt;
}

// ---------------------------------------------------------------- statements

QueryStatement writeOffNextNumberStatement(const WriteOffSpec& spec, const QString& prefix)
{
    // A key range over the day's prefix, so the greatest number comes from the index.
    QString above = prefix;
    // Raising the prefix's last character gives the exclusive upper bound. Prefix "1130105" gives
    // the range from "1130105" up to but not including "1130106", which holds that day's numbers
    // and no others. A last digit 9 becomes ':', which still sorts after every digit.
    if (!above.isEmpty())
        above[above.size() - 1] = QChar(above.back().unicode() + 1);
    return { QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY %1 DESC LIMIT 1")
                 .arg(spec.keyColumn, spec.header->name()),
        { prefix, above } };
}

QueryStatement writeOffLinesStatement(const WriteOffSpec& spec, const QString& number)
{
    const platform::TableDef& lineTable = *spec.lines;
    // The columns come in table order, so value(c) of a row lines up with the table's column c;
    // load relies on this.
    return { QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 序")
                 .arg(lineTable.columnNames().join(QStringLiteral(", ")), lineTable.name(), spec.keyColumn),
        { number } };
}

QueryStatement writeOffMonthSumsStatement(const WriteOffSpec& spec, const QString& party, const QStringList& months)
{
    // The party binds first, then one value per month, matching the order of the placeholders in
    // the IN list.
    QVariantList params { party };
    for (const QString& month : months)
        params << month;
    // money_micros makes each amount an integer count of millionths so the SUM adds exactly;
    // recomputeAccounts turns the result back with Money::fromMicros.
    return { QStringLiteral("SELECT l.%7, sum(money_micros(l.%1) + money_micros(l.%2)) FROM %3 AS h "
                            "INNER JOIN %4 AS l ON l.%5 = h.%5 WHERE h.%6 = ? AND l.%7 IN (%8) GROUP BY l.%7")
                 .arg(spec.appliedColumn, spec.discountColumn, spec.header->name(), spec.lines->name(), spec.keyColumn,
                     spec.partyColumn, spec.monthColumn, placeholders(months.size())),
        params };
}

QueryStatement openMonthsStatement(const WriteOffSpec& spec, const QString& party, const QString& month)
{
    // openMonthsColumns is read by position. Position 0 is the month, and position 3 is the open
    // amount that must be nonzero. openMonths reads positions 1 to 3 as amounts.
    const QStringList& c = spec.openMonthsColumns;
    QueryStatement out { QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 <> 0")
                             .arg(c.join(QStringLiteral(", ")), spec.openMonthsView, spec.partyColumn, c.value(3)),
        { party.trimmed() } };
    if (!month.trimmed().isEmpty()) {
        out.sql += QStringLiteral(" AND %1 = ?").arg(c.value(0));
        out.params << month.trimmed();
    }
    out.sql += QStringLiteral(" ORDER BY %1").arg(c.value(0));
    return out;
}

// ---------------------------------------------------------------- store

WriteOffStore::WriteOffStore(platform::Db& db, const WriteOffSpec& spec)
    : m_db(db)
    , m_spec(spec)
    , m_numbers(db, numberPolicy(spec))
{
}

QString WriteOffStore::nextNumberErrorTitle() const { return QStringLiteral("取得%1流水號錯誤").arg(m_spec.keyColumn); }

QString WriteOffStore::duplicateMessage() const { return m_spec.keyColumn + QStringLiteral("重複!"); }

// A number is today's ROC date followed by a three-digit serial. If the day's greatest number ends
// in 041, the next is the prefix plus "042"; a day without numbers starts at "001".
QString WriteOffStore::nextNumber(const QDate& today)
{
    const QString prefix = mod一般::RocDateOf(today);
    const QueryStatement greatest = writeOffNextNumberStatement(m_spec, prefix);
    QSqlQuery& q = m_db.prepared(greatest.sql, greatest.params);
    qint64 serial = 1;
    if (q.next())
        serial = qint64(platform::val(textOf(q.value(0)).trimmed().right(3))) + 1;
    q.finish();
    // A serial of 1000 would not fit in three digits, so the caller gets SerialOverflowError and
    // the number has to be typed by hand.
    if (serial > 999)
        throw SerialOverflowError(
            QStringLiteral("%1日的%2已編到 999, 無法再自動編號, 請自行輸入%2!").arg(prefix, m_spec.keyColumn));
    return prefix + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

std::optional<QString> WriteOffStore::latest() { return m_numbers.greatestCode(); }

MoveResult WriteOffStore::move(Move direction, const QString& current) { return m_numbers.move(direction, current); }

std::optional<ShownWriteOff> WriteOffStore::load(const QString& number)
{
    const platform::TableDef& header = *m_spec.header;
    QStringList columns;
    for (const QString& c : header.columnNames())
        columns << QStringLiteral("h.") + c;
    // An inner join with the party table, so a write-off whose party is gone loads as not found.
    QSqlQuery& row = m_db.prepared(QStringLiteral("SELECT %1, p.%2 FROM %3 AS h INNER JOIN %4 AS p ON p.%5 = h.%5 "
                                                  "WHERE h.%6 = ?")
                                       .arg(columns.join(QStringLiteral(", ")), m_spec.partyShortNameColumn,
                                           header.name(), m_spec.partyTable, m_spec.partyColumn, m_spec.keyColumn),
        { number.trimmed() });
    if (!row.next()) {
        row.finish();
        return std::nullopt;
    }
    ShownWriteOff shown;
    const int n = int(header.columns().size());
    for (int i = 0; i < n; ++i) {
        // Amount columns go through Money so a stored REAL comes back as decimal text; every other
        // column is trimmed text.
        const bool isAmount = header.columns()[size_t(i)].type == platform::ColumnType::Double;
        shown.header << (isAmount ? Money::fromVariant(row.value(i)).toString() : textOf(row.value(i)).trimmed());
    }
    // The short name is the one extra column after the header's n columns.
    shown.partyShortName = textOf(row.value(n)).trimmed();
    row.finish();

    const platform::TableDef& lineTable = *m_spec.lines;
    const QueryStatement lineRows = writeOffLinesStatement(m_spec, number.trimmed());
    QSqlQuery& lines = m_db.prepared(lineRows.sql, lineRows.params);
    while (lines.next()) {
        WriteOffLine line;
        // Only the first WriteOffColumns values of each line row are kept, in the line table's
        // column order; a Null stays empty text.
        for (int c = 0; c < WriteOffColumns; ++c) {
            const QVariant v = lines.value(c);
            const bool isAmount = lineTable.columns()[size_t(c)].type == platform::ColumnType::Double;
            line[size_t(c)] = v.isNull() ? QString()
                : isAmount               ? Money::fromVariant(v).toString()
                                         : textOf(v).trimmed();
        }
        shown.lines.push_back(line);
    }
    lines.finish();

    // own sums this write-off's applied plus discount per month key, and months lists each month
    // once, in first-seen order.
    MonthAmounts own;
    QStringList months;
    for (const WriteOffLine& line : shown.lines) {
        if (!own.contains(monthKey(line[ColMonth])))
            months << line[ColMonth];
        addTo(own, line[ColMonth], amountOf(line[ColApplied]) + amountOf(line[ColDiscount]));
    }
    const QString party = shown.header.value(header.indexOf(m_spec.partyColumn)).toString();
    // The view's open amount already has this write-off taken off, so adding own back gives the
    // month as it stood before this write-off. Example: the view shows 300 and this write-off
    // applies 500 there, so openBefore is 800. update later sends these figures back as
    // openWhenShown.
    for (const auto& [month, open] : openMonthAmounts(party, months))
        shown.openBefore[month] = (amountOf(open) + amountOf(own[month])).toString();
    return shown;
}

// The result is keyed by monthKey. A month the view does not return gets no entry, which
// checkMonths reads as a month with no account. No months means no query at all.
MonthAmounts WriteOffStore::openMonthAmounts(const QString& party, const QStringList& months)
{
    MonthAmounts open;
    if (months.isEmpty())
        return open;
    const QStringList& c = m_spec.openMonthsColumns;
    QVariantList params { party };
    for (const QString& month : months)
        params << month.trimmed();
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %1 IN (%5)")
            .arg(c.value(0), c.value(3), m_spec.openMonthsView, m_spec.partyColumn, placeholders(months.size())),
        params);
    while (q.next())
        open.emplace(monthKey(textOf(q.value(0))), Money::fromVariant(q.value(1)).toString());
    q.finish();
    return open;
}

// Fills grid lines from the view: the month, then positions 1 to 3 as amounts. A blank party gives
// no rows and runs no query.
std::vector<WriteOffLine> WriteOffStore::openMonths(const QString& party, const QString& month)
{
    std::vector<WriteOffLine> rows;
    if (party.trimmed().isEmpty())
        return rows;
    const QueryStatement open = openMonthsStatement(m_spec, party, month);
    QSqlQuery& q = m_db.prepared(open.sql, open.params);
    while (q.next()) {
        WriteOffLine line;
        line[ColMonth] = textOf(q.value(0)).trimmed();
        for (int i = 1; i <= 3; ++i)
            line[size_t(i)] = Money::fromVariant(q.value(i)).toString();
        rows.push_back(line);
    }
    q.finish();
    return rows;
}

QString WriteOffStore::headerText(const QVariantList& header, const QString& column) const
{
    return header.value(m_spec.header->indexOf(column)).toString().trimmed();
}

// One value per table column: amount columns become exact decimal text through storedAmount, and
// the rest become trimmed text. Positions beyond the given header read as empty QVariants.
QVariantList WriteOffStore::storedHeader(const QVariantList& header) const
{
    QVariantList values;
    const auto& columns = m_spec.header->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const QVariant v = header.value(int(i));
        values << (columns[i].type == platform::ColumnType::Double ? storedAmount(v)
                                                                   : QVariant(v.toString().trimmed()));
    }
    return values;
}

// Reads what the stored write-off holds before a change: whether its header row exists, its party,
// and each month's applied plus discount summed over its lines. Months are listed once, in
// first-seen order. update and remove use it to recompute the months the old lines touched.
WriteOffStore::Named WriteOffStore::storedNames(const QString& number)
{
    Named named;
    if (const auto party = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(m_spec.partyColumn, m_spec.header->name(), m_spec.keyColumn),
            { number })) {
        named.exists = true;
        named.party = textOf(*party).trimmed();
    }
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                     .arg(m_spec.monthColumn, m_spec.appliedColumn, m_spec.discountColumn,
                                         m_spec.lines->name(), m_spec.keyColumn),
        { number });
    while (q.next()) {
        const QString month = textOf(q.value(0)).trimmed();
        if (!named.amounts.contains(monthKey(month)))
            named.months << month;
        addTo(named.amounts, month, Money::fromVariant(q.value(1)) + Money::fromVariant(q.value(2)));
    }
    q.finish();
    return named;
}

QVariantList WriteOffStore::checkedHeader(
    const QVariantList& header, const std::vector<WriteOffLine>& lines, int lineCount) const
{
    WriteOffEntry entry;
    entry.number = headerText(header, m_spec.keyColumn);
    // The window asks for a confirmed party; a caller without a window names it by its code,
    // whose existence the transaction checks.
    entry.partyShortName = headerText(header, m_spec.partyColumn);
    entry.date = headerText(header, m_spec.dateColumn);
    entry.lines = lines;
    entry.lineCount = lineCount;
    if (const std::optional<SaveRefusal> refusal = checkWriteOff(m_spec, entry))
        throw RefusedSave(refusal->message.text, refusal->message.title);

    // The totals as the window shows them, whatever a caller put there.
    QVariantList values = header;
    const platform::TableDef& table = *m_spec.header;
    while (values.size() < qsizetype(table.columns().size()))
        values << QVariant();
    const QString total = receivedTotal(headerText(header, m_spec.chequeColumn), headerText(header, m_spec.cashColumn));
    const WriteOffTotals totals = writeOffTotals(total, lines, lineCount);
    // Example: cheque 1000 and cash 200 with one line applying 900 of 1000 open give a total of
    // 1200, unapplied 300 and outstanding 100.
    values[table.indexOf(m_spec.totalColumn)] = total;
    values[table.indexOf(m_spec.unappliedColumn)] = totals.unapplied;
    values[table.indexOf(m_spec.outstandingColumn)] = totals.outstanding;
    return values;
}

// Runs inside the save's transaction, for each line with amounts. The view's current open amount
// plus what this write-off already had stored in that month must equal what the window loaded;
// without a loaded figure, the line's own open column is used. Example: the window loaded 800, the
// view now shows 300, and 500 was stored for this write-off, so 800 = 800 and the save goes on. If
// another computer applied 100 in the meantime, the view shows 200 and the save stops.
void WriteOffStore::checkMonths(const QString& party, const std::vector<WriteOffLine>& lines, int lineCount,
    const MonthAmounts& ownStored, const MonthAmounts& openWhenShown)
{
    const int rows = std::min(lineCount, int(lines.size()));
    QStringList months;
    for (int r = 0; r < rows; ++r)
        if (hasAmounts(lines[size_t(r)]))
            months << lines[size_t(r)][ColMonth].trimmed();
    const MonthAmounts open = openMonthAmounts(party, months);
    for (int r = 0; r < rows; ++r) {
        const WriteOffLine& line = lines[size_t(r)];
        if (!hasAmounts(line))
            continue;
        const QString month = line[ColMonth].trimmed();
        const QString key = monthKey(month);
        const auto now = open.find(key);
        // A month of neither an account row nor a billed order: its write-off would make an
        // account the billing never had.
        if (now == open.end())
            throw platform::DbError(QStringLiteral("%1月份無帳款資料, 無法銷帳!").arg(month));
        // The month as it stood before this write-off, against what the window had loaded.
        const auto own = ownStored.find(key);
        const Money before = amountOf(now->second) + (own == ownStored.end() ? Money() : amountOf(own->second));
        const auto shown = openWhenShown.find(key);
        const Money loaded = amountOf(shown == openWhenShown.end() ? line[ColOpen] : shown->second);
        if (before != loaded)
            throw platform::DbError(QStringLiteral("%1月份帳款已被其他電腦異動, 請重新載入!").arg(month));
    }
}

void WriteOffStore::checkPartyExists(const QString& party)
{
    if (!m_db.exists(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_spec.partyTable, m_spec.partyColumn), { party }))
        throw platform::DbError(QStringLiteral("%1代號「%2」已不存在, 無法儲存!").arg(m_spec.partyWord, party));
}

// Inserts each line with amounts, binding in insertSql's column order. Applied and discount are
// each bound twice and "Y" once, and 序 is the row number plus one, so a skipped line leaves a gap.
// Each written month is appended to `months` for recomputeAccounts.
void WriteOffStore::writeLines(
    const QString& number, const std::vector<WriteOffLine>& lines, int lineCount, QStringList& months)
{
    const QString insert = m_spec.lines->insertSql();
    const int rows = std::min(lineCount, int(lines.size()));
    for (int r = 0; r < rows; ++r) {
        const WriteOffLine& line = lines[size_t(r)];
        if (!hasAmounts(line))
            continue;
        const QString applied = amountOf(line[ColApplied]).toString();
        const QString discount = amountOf(line[ColDiscount]).toString();
        m_db.prepared(insert,
                { line[ColMonth].trimmed(), amountOf(line[ColBilled]).toString(),
                    amountOf(line[ColReceived]).toString(), amountOf(line[ColOpen]).toString(), applied, discount,
                    QStringLiteral("Y"), applied, discount, r + 1, number })
            .finish();
        months << line[ColMonth].trimmed();
    }
}

// Adds the cheque's bank to the party's bank list when it is not there yet. Nothing happens when
// the spec has no bank column or the bank is empty.
void WriteOffStore::addDraweeBank(const QString& party, const QString& bank)
{
    if (m_spec.draweeBankColumn.isEmpty() || bank.isEmpty())
        return;
    const QString table = m_spec.partyBankTable;
    if (m_db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?")
                        .arg(table, m_spec.partyColumn, m_spec.partyBankNameColumn),
            { party, bank }))
        return;
    // After the greatest 序 rather than the count, so a gap left by a deleted bank cannot repeat a key.
    const auto greatest = m_db.scalar(
        QStringLiteral("SELECT ifnull(max(序), 0) FROM %1 WHERE %2 = ?").arg(table, m_spec.partyColumn), { party });
    // Example: existing 序 values 1 and 3 give a new 序 of 4, where a count of rows would give 3
    // again.
    m_db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, 序) VALUES (?, ?, ?)")
                  .arg(table, m_spec.partyBankNameColumn, m_spec.partyColumn),
        { bank, party, (greatest ? greatest->toInt() : 0) + 1 });
}

void WriteOffStore::recomputeAccount(const QString& party, const QString& month)
{
    recomputeAccounts(party, { month });
}

// Months are deduplicated case-blind and keep their first spelling. An empty party, or no month
// left after that, does nothing.
void WriteOffStore::recomputeAccounts(const QString& party, const QStringList& months)
{
    if (party.isEmpty())
        return;
    QStringList touched;
    QSet<QString> seen;
    for (const QString& month : months) {
        if (month.isEmpty() || seen.contains(month.toUpper()))
            continue;
        seen.insert(month.toUpper());
        touched << month;
    }
    if (touched.isEmpty())
        return;
    // One pass over the party's lines for every month the save touched: a party with years of
    // write-offs would otherwise be read again per month.
    const QueryStatement monthSums = writeOffMonthSumsStatement(m_spec, party, touched);
    QSqlQuery& sums = m_db.prepared(monthSums.sql, monthSums.params);
    QHash<QString, qint64> received;
    // A month with no lines left returns no row, and QHash::value then gives 0, so its account
    // figure is written as zero.
    while (sums.next())
        received.insert(sums.value(0).toString().toUpper(), sums.value(1).toLongLong());
    sums.finish();
    const QString account = m_spec.accountTable;
    for (const QString& month : touched) {
        const QString amount = Money::fromMicros(received.value(month.toUpper())).toString();
        QSqlQuery& update
            = m_db.prepared(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                                .arg(account, m_spec.accountColumn, m_spec.partyColumn, m_spec.monthColumn),
                { amount, party, month });
        const int changed = update.numRowsAffected();
        update.finish();
        // When no account row matched the party and month, one is inserted with the recomputed
        // amount.
        if (changed == 0)
            m_db.prepared(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                              .arg(account, m_spec.partyColumn, m_spec.monthColumn, m_spec.accountColumn),
                    { party, month, amount })
                .finish();
    }
}

void WriteOffStore::add(const QVariantList& header, const std::vector<WriteOffLine>& lines, int lineCount)
{
    const QVariantList values = checkedHeader(header, lines, lineCount);
    const QString number = headerText(values, m_spec.keyColumn);
    const QString party = headerText(values, m_spec.partyColumn);
    // Every check and write below runs in this transaction. A throw leaves before commit, so a
    // failed check leaves nothing half written.
    Transaction tx(m_db);
    checkPartyExists(party);
    // A new write-off has nothing stored and nothing loaded, so each month's current view amount
    // must equal the line's own open column.
    checkMonths(party, lines, lineCount, {}, {});
    m_db.exec(m_spec.header->insertSql(), storedHeader(values));
    QStringList months;
    writeLines(number, lines, lineCount, months);
    recomputeAccounts(party, months);
    if (!m_spec.draweeBankColumn.isEmpty())
        addDraweeBank(party, headerText(values, m_spec.draweeBankColumn));
    tx.commit();
}

void WriteOffStore::update(const QString& storedNumber, const QVariantList& header,
    const std::vector<WriteOffLine>& lines, int lineCount, const MonthAmounts& openWhenShown)
{
    const QVariantList values = checkedHeader(header, lines, lineCount);
    const QString number = headerText(values, m_spec.keyColumn);
    const QString party = headerText(values, m_spec.partyColumn);
    Transaction tx(m_db);
    checkPartyExists(party);
    // The old rows are read under storedNumber, because the edit may have changed the number.
    const Named before = storedNames(storedNumber);
    if (!before.exists)
        throw platform::DbError(QStringLiteral("%1「%2」已被刪除, 無法更新!").arg(m_spec.keyColumn, storedNumber));
    // When the party changed, the old amounts belonged to the old party, so they are not added
    // back in checkMonths.
    const bool sameParty = before.party.compare(party, Qt::CaseInsensitive) == 0;
    checkMonths(party, lines, lineCount, sameParty ? before.amounts : MonthAmounts {}, openWhenShown);
    // The old lines are deleted, and the header is updated where the key is still storedNumber.
    // The new lines are then written under the possibly new number.
    m_db.exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.lines->name(), m_spec.keyColumn), { storedNumber });
    QVariantList stored = storedHeader(values);
    stored << storedNumber;
    m_db.exec(m_spec.header->updateSql({ m_spec.keyColumn }), stored);
    QStringList months;
    writeLines(number, lines, lineCount, months);
    // A new party gets its old party's months recomputed without these lines. For the same party,
    // the old months join the new ones, so a month the edit dropped is recomputed down.
    if (!sameParty)
        recomputeAccounts(before.party, before.months);
    else
        months << before.months;
    recomputeAccounts(party, months);
    if (!m_spec.draweeBankColumn.isEmpty())
        addDraweeBank(party, headerText(values, m_spec.draweeBankColumn));
    tx.commit();
}

void WriteOffStore::remove(const QString& number)
{
    Transaction tx(m_db);
    // The stored months are read before the rows are deleted, so they can be recomputed afterwards
    // from the lines that remain.
    const Named before = storedNames(number);
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.header->name(), m_spec.keyColumn), { number });
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_spec.lines->name(), m_spec.keyColumn), { number });
    recomputeAccounts(before.party, before.months);
    tx.commit();
}

} // namespace core
