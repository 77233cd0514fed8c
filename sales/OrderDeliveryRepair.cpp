/*
 * Repairs the orders' delivery state from two database views. Each view's rows are first read into
 * memory; then, in one transaction, every listed order gets its 送清 from the view's greatest flag.
 * In a second transaction, each order gets its 已出數量 from the view's delivery quantity, rounded to
 * two decimals. The numbers of rows each pass changed are returned. The wrapper runs the repair on
 * the application database and shows a DbError instead of passing it on.
 */
#include "sales/OrderDeliveryRepair.h"

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/Messages.h"
#include "platform/text/NumberFormat.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace sales {

using platform::textOf;

namespace {
    // The view's rows first: the updates then change what the view lists.
    std::vector<std::pair<QString, QString>> rowsOf(platform::Db& db, const QString& view, const QString& column)
    {
        std::vector<std::pair<QString, QString>> rows;
        // The view and column names are formatted into the statement text, not bound. Only the
        // fixed names below reach this helper.
        QSqlQuery q = db.exec(QStringLiteral("SELECT 訂單單號, %1 FROM [%2]").arg(column, view));
        while (q.next())
            rows.emplace_back(textOf(q.value(0)).trimmed(), textOf(q.value(1)).trimmed());
        return rows;
    }
} // namespace

RepairCount repairOrderDeliveryState(platform::Db& db)
{
    RepairCount count;
    {
        platform::Transaction tx(db);
        for (const auto& [order, greatest] :
            rowsOf(db, QStringLiteral("訂單送清與送貨不符合"), QStringLiteral("送清之最大值"))) {
            // Only an upper-case "Y" closes, as the old repair compared it.
            const QString closed = greatest == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
            // numRowsAffected counts only the orders that still exist under that number.
            count.closedFlags
                += db.prepared(QStringLiteral("UPDATE 訂單資料 SET 送清 = ? WHERE 訂單單號 = ?"), { closed, order })
                       .numRowsAffected();
        }
        tx.commit();
    }
    {
        platform::Transaction tx(db);
        for (const auto& [order, delivered] :
            rowsOf(db, QStringLiteral("送貨數量不符合"), QStringLiteral("送貨數量"))) {
            // A view value of 3.456 becomes 3.46 before it is written back as plain text.
            const QString shipped = platform::plainNumber(platform::roundHalfAway(platform::val(delivered), 2));
            count.quantities += db.prepared(QStringLiteral("UPDATE 訂單資料 SET 已出數量 = ? WHERE 訂單單號 = ?"),
                                      { shipped, order })
                                    .numRowsAffected();
        }
        tx.commit();
    }
    return count;
}

void RepairOrderDeliveryState()
{
    // Pending window events are handled before the repair blocks the event loop.
    QCoreApplication::processEvents();
    try {
        repairOrderDeliveryState(platform::database());
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), QStringLiteral("檢核訂單資料錯誤"));
    }
}

} // namespace sales
