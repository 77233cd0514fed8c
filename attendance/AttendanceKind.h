#pragma once
// The three kinds of attendance record (overtime, leave, late arrivals) as data: each is a
// table of text columns keyed by a ten-character number (the record's ROC date and a serial),
// dated by one column and charged to a pay date. The windows, the store and the printouts
// read their differences from here.

#include <QString>
#include <QStringList>

namespace platform {
class TableDef;
}

namespace attendance {

enum class Kind { Overtime, Leave, LateArrival };

struct AttendanceKind {
    Kind kind;
    QString noun; // "加班", "請假", "遲到": "加班單號", "加班日期", "加班資料" ...
    QString unitName; // "frm加班作業系統"
    QString caption; // "加班作業系統"
    const platform::TableDef* table = nullptr;
    QString categoryColumn; // "類別", "請假類別"; empty for late arrivals
    QString amountColumn; // the figure a save must not leave at 0: "加班時間", "遲到時間"; leave: none

    QString tableName() const { return noun + QStringLiteral("資料"); }
    QString numberColumn() const { return noun + QStringLiteral("單號"); }
    QString dateColumn() const { return noun + QStringLiteral("日期"); }
    bool hasCategory() const { return !categoryColumn.isEmpty(); }

    static const AttendanceKind& overtime();
    static const AttendanceKind& leave();
    static const AttendanceKind& lateArrival();
};

const platform::TableDef& overtimeTable(); // 加班資料
const platform::TableDef& leaveTable(); // 請假資料
const platform::TableDef& lateArrivalTable(); // 遲到資料

// The overtime rates and the leave categories in the lists' order.
QStringList overtimeCategories(); // 加班費1, 加班費2
QStringList leaveCategories(); // 事假 ... 無薪假

} // namespace attendance
