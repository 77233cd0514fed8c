#pragma once
// The full repair of derived fields: orders, deliveries and purchase orders whose number holds
// "#" go, then six passes put back what the mismatch views list: the orders' closed flag and
// shipped quantity, the missing customer and vendor account rows, and their received and paid
// amounts; last the monthly account totals the books sum are rebuilt from the vouchers. A step
// whose tables are not in the database is passed over.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class Db;
class SchemaRegistry;
} // namespace platform

namespace maintenance {

struct RepairOutcome {
    int deletedRows = 0; // over the six tables
    int closedFlags = 0; // pass 1
    int quantities = 0; // pass 2
    int customerAccountsAdded = 0; // pass 3
    int vendorAccountsAdded = 0; // pass 4
    int receivedAmounts = 0; // pass 5
    int paidAmounts = 0; // pass 6
    bool monthTotalsRebuilt = false;
    QStringList passedOver; // the views of the passes whose tables are missing (科目月計 for the totals)
};

// The six deletes in one transaction, then each pass in its own, every value bound. A failure
// rolls back the step in progress, keeps the earlier steps and skips the rest. Throws DbError.
RepairOutcome repairDerivedFields(platform::Db& db);

// The repair on the program's database with its failure shown under "檢核訂單資料錯誤" and never
// passed on. True when it ran through.
bool 檢核訂單資料();

// The four account views; the two order views belong to the deliveries.
struct RepairView {
    QString name;
    QString select;
    QStringList tables; // what it reads; its pass is passed over while one is missing
};
const std::vector<RepairView>& repairViews();
void registerRepairViews(platform::SchemaRegistry& registry);

} // namespace maintenance
