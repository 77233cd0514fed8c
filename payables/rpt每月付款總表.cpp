/*
 * Sets up the monthly payment summary on the shared monthly summary layout, by vendor and payment
 * month.
 */
#include "payables/rpt每月付款總表.h"

#include "payables/PayablesPrints.h"

rpt每月付款總表::rpt每月付款總表(platform::Db& db, QString printDate)
    : MonthlySummaryLayout(db,
          { QStringLiteral("廠商"), QStringLiteral("付款年月"), QStringLiteral("每月付款總表"),
              &payables::monthlyPaymentStatement },
          std::move(printDate))
{
}
