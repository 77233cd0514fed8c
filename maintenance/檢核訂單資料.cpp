/*
 * Repairs the fields derived from orders, deliveries, purchases and write-offs. Documents whose
 * numbers hold "#" are deleted first. Next the sales module repairs the orders' delivery state.
 * Four view-driven passes then add the missing account rows and reset the written-off amounts, and
 * last the month totals are rebuilt. The views are defined once in repairViews and registered only
 * when their tables are known. Each pass still checks that its tables exist in the open file and
 * records its name when they do not. Each step commits its own transaction, so a DbError keeps the
 * earlier steps and skips the later ones. 檢核訂單資料 runs all of this on the program's database.
 */
#include "maintenance/檢核訂單資料.h"

#include "accounting/LedgerViews.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/db/StoredSql.h"
#include "platform/forms/Messages.h"
#include "platform/text/Money.h"
#include "sales/OrderDeliveryRepair.h"

#include <QCoreApplication>

namespace maintenance {

using platform::textOf;

namespace {

    bool tableExists(platform::Db& db, const QString& table)
    {
        // NOCASE matches SQLite's own case-insensitive table names.
        return db.exists(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), { table });
    }

    bool allExist(platform::Db& db, const QStringList& tables)
    {
        // An empty list counts as all present.
        for (const QString& t : tables)
            if (!tableExists(db, t))
                return false;
        return true;
    }

    const RepairView& viewNamed(const QString& name)
    {
        for (const RepairView& v : repairViews())
            if (v.name == name)
                return v;
        // An unknown name yields an empty view. Its empty table list passes allExist.
        static const RepairView none;
        return none;
    }

    // The view's rows, trimmed, read before the pass changes what the view lists.
    std::vector<QStringList> rowsOf(platform::Db& db, const QString& view, const QStringList& columns)
    {
        std::vector<QStringList> rows;
        // Names are bracket-quoted because they come from the view definitions, not from bound
        // values.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM [%2]").arg(columns.join(QStringLiteral(", ")), view));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns.size(); ++i)
                row << textOf(q.value(i)).trimmed();
            rows.push_back(row);
        }
        return rows;
    }

    // Deletes the rows of `table` whose `column` holds "#" anywhere.
    int deleteMarked(platform::Db& db, const QString& table, const QString& column)
    {
        if (!tableExists(db, table))
            return 0;
        // ifnull turns a NULL number into an empty string, so it never matches. instr finds "#" at
        // any position. The count returned is the number of rows deleted.
        return db.exec(QStringLiteral("DELETE FROM [%1] WHERE instr(ifnull([%2], ''), '#') > 0").arg(table, column))
            .numRowsAffected();
    }

    int deleteMarkedDocuments(platform::Db& db)
    {
        platform::Transaction tx(db);
        // Orders that lose delivery lines here and keep none are set back to nothing shipped.
        QStringList touched;
        // The affected order numbers are read before the deletes, because afterwards nothing links
        // the lost lines to their orders.
        if (tableExists(db, QStringLiteral("送貨明細"))) {
            QSqlQuery q = db.exec(
                QStringLiteral("SELECT DISTINCT 訂單單號 FROM 送貨明細 WHERE instr(ifnull(送貨單號, ''), '#') > 0"));
            while (q.next())
                touched << textOf(q.value(0));
        }
        int deleted = 0;
        deleted += deleteMarked(db, QStringLiteral("訂單資料"), QStringLiteral("訂單單號"));
        deleted += deleteMarked(db, QStringLiteral("訂單批價"), QStringLiteral("訂單單號"));
        deleted += deleteMarked(db, QStringLiteral("送貨資料"), QStringLiteral("送貨單號"));
        deleted += deleteMarked(db, QStringLiteral("送貨明細"), QStringLiteral("送貨單號"));
        deleted += deleteMarked(db, QStringLiteral("採購資料"), QStringLiteral("採購單號"));
        deleted += deleteMarked(db, QStringLiteral("採購明細"), QStringLiteral("採購單號"));
        // NOT EXISTS leaves an order that still has other delivery lines with its shipped state.
        // An order deleted above matches no row here.
        for (const QString& order : touched)
            db.prepared(
                QStringLiteral("UPDATE 訂單資料 SET 已出數量 = '0', 送清 = 'N' WHERE 訂單單號 = ? "
                               "AND NOT EXISTS (SELECT 1 FROM 送貨明細 WHERE 送貨明細.訂單單號 = 訂單資料.訂單單號)"),
                { order });
        tx.commit();
        return deleted;
    }

    // Passes 3 and 4: a missing account row with the amount "0".
    int addMissingAccounts(platform::Db& db, const QString& view, const QString& table, const QString& party,
        const QString& month, const QString& amount)
    {
        platform::Transaction tx(db);
        int added = 0;
        // The insert happens only when no row exists for the party and month, so numRowsAffected
        // is 1 or 0 and added counts real inserts.
        const QString sql = QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4]) SELECT ?, ?, '0' "
                                           "WHERE NOT EXISTS (SELECT 1 FROM [%1] WHERE [%2] = ? AND [%3] = ?)")
                                .arg(table, party, month, amount);
        for (const QStringList& r : rowsOf(db, view, { party, month }))
            added += db.prepared(sql, { r[0], r[1], r[0], r[1] }).numRowsAffected();
        tx.commit();
        return added;
    }

    // Passes 5 and 6: the amount written off against the account row.
    int setWrittenOff(platform::Db& db, const QString& view, const QString& table, const QString& party,
        const QString& month, const QString& amount)
    {
        platform::Transaction tx(db);
        int changed = 0;
        // The view gives the amount as text. It is parsed by Money and bound as micros for
        // money_value, so no amount is spliced into the SQL.
        const QString sql = QStringLiteral("UPDATE [%1] SET [%4] = money_value(?) WHERE [%2] = ? AND [%3] = ?")
                                .arg(table, party, month, amount);
        for (const QStringList& r : rowsOf(db, view, { party, month, QStringLiteral("銷帳金額") }))
            changed += db.prepared(sql, { platform::Money::fromText(r[2]).micros(), r[0], r[1] }).numRowsAffected();
        tx.commit();
        return changed;
    }

    // The account rows of `accounts` whose written-off amount differs from their write-off
    // lines' 本次沖帳 and 折讓金額 (lines of `lines` under headers of `headers`, joined by `number`).
    RepairView writtenOffView(const QString& name, const QString& accounts, const QString& party, const QString& month,
        const QString& amount, const QString& headers, const QString& lines, const QString& number)
    {
        using platform::stored::micros;
        // The write-off lines are summed per header party and line month as 本次沖帳 plus 折讓金額, in
        // micros. The result is joined to the account rows, and only those whose stored amount
        // differs are kept. For example, lines of 1000 and 50 give 1050. An account holding 1000
        // is then listed with 銷帳金額 1050. The inner join lists only account rows that already
        // exist.
        const QString sql = QStringLiteral(
            "SELECT %1.%2 AS %2, %1.%3 AS %3, %4 AS 銷帳金額 FROM %1 INNER JOIN ("
            "SELECT %5.%2 AS %2, %6.%3 AS %3, sum(%7 + %8) AS 微額 "
            "FROM %6 INNER JOIN %5 ON %5.%9 = %6.%9 GROUP BY %5.%2, %6.%3) AS 銷帳 "
            "ON 銷帳.%2 = %1.%2 AND 銷帳.%3 = %1.%3 WHERE %10 <> 銷帳.微額")
                                .arg(accounts, party, month, platform::stored::value(QStringLiteral("銷帳.微額")), headers,
                                    lines, micros(lines + QStringLiteral(".本次沖帳")),
                                    micros(lines + QStringLiteral(".折讓金額")), number)
                                .arg(micros(accounts + QLatin1Char('.') + amount));
        // The view reads the accounts, headers and lines tables, so all three gate its pass.
        return { name, sql, { accounts, headers, lines } };
    }

} // namespace

const std::vector<RepairView>& repairViews()
{
    static const std::vector<RepairView> views = {
        { QStringLiteral("客戶帳款不符合"),
            QStringLiteral("SELECT DISTINCT 訂單資料.客戶代號 AS 客戶代號, 訂單資料.請款年月 AS 請款年月 FROM 訂單資料 "
                           "WHERE trim(ifnull(訂單資料.請款年月, '')) <> '' AND NOT EXISTS (SELECT 1 FROM 客戶帳款 "
                           "WHERE 客戶帳款.客戶代號 = 訂單資料.客戶代號 AND 客戶帳款.請款年月 = 訂單資料.請款年月)"),
            { QStringLiteral("訂單資料"), QStringLiteral("客戶帳款") } },
        { QStringLiteral("廠商帳款不符合"),
            QStringLiteral("SELECT DISTINCT 採購資料.廠商代號 AS 廠商代號, 採購資料.付款年月 AS 付款年月 FROM 採購資料 "
                           "WHERE trim(ifnull(採購資料.付款年月, '')) <> '' AND NOT EXISTS (SELECT 1 FROM 廠商帳款 "
                           "WHERE 廠商帳款.廠商代號 = 採購資料.廠商代號 AND 廠商帳款.付款年月 = 採購資料.付款年月)"),
            { QStringLiteral("採購資料"), QStringLiteral("廠商帳款") } },
        // Account rows with write-off lines whose amount differs from the lines' total.
        writtenOffView(QStringLiteral("已收金額不符合"), QStringLiteral("客戶帳款"), QStringLiteral("客戶代號"),
            QStringLiteral("請款年月"), QStringLiteral("已收金額"), QStringLiteral("收款銷帳資料"),
            QStringLiteral("收款銷帳明細"), QStringLiteral("銷帳單號")),
        writtenOffView(QStringLiteral("已付金額不符合"), QStringLiteral("廠商帳款"), QStringLiteral("廠商代號"),
            QStringLiteral("付款年月"), QStringLiteral("已付金額"), QStringLiteral("付款銷帳資料"),
            QStringLiteral("付款銷帳明細"), QStringLiteral("付款單號")),
    };
    return views;
}

void registerRepairViews(platform::SchemaRegistry& registry)
{
    // A view over a missing table would make every later ALTER TABLE of the file fail, so a
    // view comes with its tables; the repair passes over a pass whose tables are missing.
    for (const RepairView& v : repairViews()) {
        // known stays true only while every table the view reads is registered.
        bool known = true;
        for (const QString& t : v.tables)
            known = known && registry.table(t);
        if (known)
            registry.addView(v.name, v.select);
    }
}

RepairOutcome repairDerivedFields(platform::Db& db)
{
    RepairOutcome out;
    // The marked documents go first, so the passes below neither repair nor count them.
    out.deletedRows = deleteMarkedDocuments(db);

    // The sales repair needs both tables. Otherwise both of its pass names are recorded as passed
    // over.
    if (allExist(db, { QStringLiteral("訂單資料"), QStringLiteral("送貨明細") })) {
        const sales::RepairCount orders = sales::repairOrderDeliveryState(db);
        out.closedFlags = orders.closedFlags;
        out.quantities = orders.quantities;
    } else {
        out.passedOver << QStringLiteral("訂單送清與送貨不符合") << QStringLiteral("送貨數量不符合");
    }

    // Checks the view's tables in the open file, and records the view as passed over when one is
    // missing.
    auto runs = [&](const QString& view) {
        if (allExist(db, viewNamed(view).tables))
            return true;
        out.passedOver << view;
        return false;
    };
    const QString customer = QStringLiteral("客戶代號"), vendor = QStringLiteral("廠商代號");
    const QString billing = QStringLiteral("請款年月"), paying = QStringLiteral("付款年月");
    // The account rows are added before passes 5 and 6 run. Their views join on existing account
    // rows, so a row added here can be corrected there.
    if (runs(QStringLiteral("客戶帳款不符合")))
        out.customerAccountsAdded = addMissingAccounts(db, QStringLiteral("客戶帳款不符合"), QStringLiteral("客戶帳款"),
            customer, billing, QStringLiteral("已收金額"));
    if (runs(QStringLiteral("廠商帳款不符合")))
        out.vendorAccountsAdded = addMissingAccounts(db, QStringLiteral("廠商帳款不符合"), QStringLiteral("廠商帳款"),
            vendor, paying, QStringLiteral("已付金額"));
    if (runs(QStringLiteral("已收金額不符合")))
        out.receivedAmounts = setWrittenOff(db, QStringLiteral("已收金額不符合"), QStringLiteral("客戶帳款"), customer,
            billing, QStringLiteral("已收金額"));
    if (runs(QStringLiteral("已付金額不符合")))
        out.paidAmounts = setWrittenOff(db, QStringLiteral("已付金額不符合"), QStringLiteral("廠商帳款"), vendor,
            paying, QStringLiteral("已付金額"));
    // The books read the totals the voucher triggers keep; a file changed behind the program's
    // back (or by an older version) gets them back from the vouchers themselves.
    if (allExist(db, accounting::monthTotalsTables())) {
        // The rebuild gets its own transaction, so a failure leaves the passes above committed.
        platform::Transaction tx(db);
        accounting::rebuildMonthTotals(db);
        tx.commit();
        out.monthTotalsRebuilt = true;
    } else {
        out.passedOver << QStringLiteral("科目月計");
    }
    return out;
}

bool 檢核訂單資料()
{
    // Pending events, such as a repaint of the calling window, run before the repair holds the
    // event loop.
    QCoreApplication::processEvents();
    try {
        repairDerivedFields(platform::database());
        return true;
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("檢核訂單資料錯誤"));
        return false;
    }
}

} // namespace maintenance
