#pragma once
// The start-up repair of the orders' delivery state: every order that the two mismatch views
// name gets its closed flag and its shipped quantity back from its stored delivery lines.

namespace platform {
class Db;
}

namespace sales {

struct RepairCount {
    int closedFlags = 0;
    int quantities = 0;
};

// The two passes, each in one transaction with bound values; the closed flags first. Throws
// DbError; a failed pass leaves the passes before it in force and skips the later one.
RepairCount repairOrderDeliveryState(platform::Db& db);

// What the main screen runs once at its first activation: the repair, its failure shown
// under "檢核訂單資料錯誤" and never passed on.
void RepairOrderDeliveryState();

} // namespace sales
