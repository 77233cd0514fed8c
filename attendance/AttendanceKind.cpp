/*
 * Defines the overtime, leave and late-arrival tables, each all text and keyed on its slip number.
 * Each kind gets one static AttendanceKind that pairs it with its table, window name, title,
 * category column and time column. A kind without one of those columns gets an empty string there.
 * The fixed category lists for overtime and leave follow.
 */
#include "attendance/AttendanceKind.h"

#include "platform/db/Schema.h"

namespace attendance {

using platform::ColumnType;

namespace {
    // Builds a text column of the given width; every column in these tables uses it.
    platform::Column text(const char16_t* name, int width) { return { QString::fromUtf16(name), ColumnType::Text, width }; }
} // namespace

// Every value is text, numbers included: the pay run and the lists read them through val().
// Employee codes take ten characters as personnel's do, so a long code reaches the pay run whole.
const platform::TableDef& overtimeTable()
{
    static const platform::TableDef t(QStringLiteral("加班資料"),
        { text(u"加班單號", 10), text(u"員工代號", 10), text(u"員工姓名", 10), text(u"加班日期", 7),
            text(u"發薪日期", 7), text(u"類別", 10), text(u"開始時", 2), text(u"開始分", 2), text(u"結束時", 2),
            text(u"結束分", 2), text(u"加班工時", 10), text(u"加班時間", 10), text(u"備註", 50) },
        { QStringLiteral("加班單號") });
    return t;
}

const platform::TableDef& leaveTable()
{
    static const platform::TableDef t(QStringLiteral("請假資料"),
        { text(u"請假單號", 10), text(u"員工代號", 10), text(u"員工姓名", 10), text(u"請假日期", 7),
            text(u"發薪日期", 7), text(u"請假類別", 20), text(u"請假工時1", 10), text(u"請假工時2", 10),
            text(u"說明", 50) },
        { QStringLiteral("請假單號") });
    return t;
}

const platform::TableDef& lateArrivalTable()
{
    static const platform::TableDef t(QStringLiteral("遲到資料"),
        { text(u"遲到單號", 10), text(u"員工代號", 10), text(u"員工姓名", 10), text(u"遲到日期", 7),
            text(u"發薪日期", 7), text(u"遲到時間", 10), text(u"備註", 50) },
        { QStringLiteral("遲到單號") });
    return t;
}

// Created on first use. The table pointer stays valid because the table definition is itself a
// function-local static.
const AttendanceKind& AttendanceKind::overtime()
{
    static const AttendanceKind k { Kind::Overtime, QStringLiteral("加班"), QStringLiteral("frm加班作業系統"),
        QStringLiteral("加班作業系統"), &overtimeTable(), QStringLiteral("類別"), QStringLiteral("加班時間") };
    return k;
}

const AttendanceKind& AttendanceKind::leave()
{
    // No single time column: leave records its hours in 請假工時1 and 請假工時2.
    static const AttendanceKind k { Kind::Leave, QStringLiteral("請假"), QStringLiteral("frm請假作業系統"),
        QStringLiteral("請假作業系統"), &leaveTable(), QStringLiteral("請假類別"), QString() };
    return k;
}

const AttendanceKind& AttendanceKind::lateArrival()
{
    // Late arrival has no category column, only 遲到時間.
    static const AttendanceKind k { Kind::LateArrival, QStringLiteral("遲到"), QStringLiteral("frm遲到扣款作業"),
        QStringLiteral("遲到扣款作業"), &lateArrivalTable(), QString(), QStringLiteral("遲到時間") };
    return k;
}

// A new list on each call.
QStringList overtimeCategories() { return { QStringLiteral("加班費1"), QStringLiteral("加班費2") }; }

QStringList leaveCategories()
{
    return { QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("婚假"), QStringLiteral("產假"),
        QStringLiteral("喪假"), QStringLiteral("公假"), QStringLiteral("特休假"), QStringLiteral("曠職"),
        QStringLiteral("無薪假") };
}

} // namespace attendance
