#pragma once
// What the customer and vendor rosters share: the party they list (the two differ only in
// the party word and the terms field) and the one statement their row check and their
// layouts run, built from the criteria globals.

#include <QString>
#include <QVariantList>

namespace masters {

struct Party {
    QString word; // 客戶 / 廠商
    QString terms; // 收款方式 / 付款方式

    static Party customer();
    static Party vendor();

    QString table() const { return word + QStringLiteral("資料"); }
    QString code() const { return word + QStringLiteral("代號"); }
    QString shortName() const { return word + QStringLiteral("簡稱"); }
    QString fullName() const { return word + QStringLiteral("全銜"); }
    QString title() const { return word + QStringLiteral("名冊資料表"); } // 客戶名冊資料表
};

struct RosterQuery {
    QString sql;
    QVariantList params;
};

// The parties from ReportFrom to ReportTo whose short name holds ReportFilter1 and whose
// address holds ReportFilter2, in code order. A Null short name or address counts as empty
// text, so empty filters leave no party out.
RosterQuery rosterQuery(const Party& party);

} // namespace masters
