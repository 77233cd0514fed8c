#pragma once
// The payroll month: 甲公司's employee E001 王小明 on a monthly basis with every rate and unit
// set, the attendance charged to the pay date 1140305 (and an overtime of another pay date),
// and the first custom addition named.

#include "attendance/AttendanceTestData.h"
#include "payroll/發薪資料.h"
#include "personnel/PersonnelFixtures.h"

namespace testing_support {

inline void addE001(platform::Db& db, const QStringList& changes = {})
{
    QStringList fields = { "日月薪", "月薪", "月薪", "30000", "全勤獎金", "2000", "職務加給", "3000", "加班費1", "200",
        "加班費1_1", "時", "加班費2", "5", "加班費2_1", "分", "其他加項1", "1500", "扣勞保費", "700", "扣健保費", "450",
        "所得稅", "300", "事假", "1000", "事假單位", "天", "病假", "500", "病假單位", "天", "遲到", "10", "遲到單位", "分",
        "曠職", "1200", "曠職單位", "天", "轉帳帳號", "0123456789" };
    for (int i = 0; i + 1 < changes.size(); i += 2) {
        const qsizetype at = fields.indexOf(changes[i]);
        if (at >= 0 && at % 2 == 0)
            fields[at + 1] = changes[i + 1];
        else
            fields << changes[i] << changes[i + 1];
    }
    addPersonnel(db, "E001", "王小明", fields);
}

inline void addMonthAttendance(platform::Db& db)
{
    insertRow(db, "加班資料", overtimeValues("A1", "E001", "王小明", "1140210", "1140305", "加班費1", "90"));
    insertRow(db, "加班資料", overtimeValues("A2", "E001", "王小明", "1140211", "1140305", "加班費1", "100"));
    insertRow(db, "加班資料", overtimeValues("A3", "E001", "王小明", "1140212", "1140305", "加班費2", "45"));
    // Worked in February too, but charged to the next pay date.
    insertRow(db, "加班資料", overtimeValues("A4", "E001", "王小明", "1140226", "1140405", "加班費1", "600"));
    insertRow(db, "遲到資料", lateValues("L1", "E001", "王小明", "1140203", "1140305", "5"));
    insertRow(db, "遲到資料", lateValues("L2", "E001", "王小明", "1140204", "1140305", "12"));
    insertRow(db, "請假資料", leaveValues("V1", "E001", "王小明", "1140205", "1140305", "事假", "1", "4"));
    insertRow(db, "請假資料", leaveValues("V2", "E001", "王小明", "1140206", "1140305", "病假", "0", "4"));
    insertRow(db, "請假資料", leaveValues("V3", "E001", "王小明", "1140207", "1140305", "特休假", "1", "0"));
    insertRow(db, "請假資料", leaveValues("V4", "E001", "王小明", "1140213", "1140305", "婚假", "3", "0"));
    insertRow(db, "請假資料", leaveValues("V5", "E001", "王小明", "1140214", "1140305", "公假", "0", "4"));
}

inline void addCompany(platform::Db& db, const QString& name = QStringLiteral("甲公司"))
{
    db.exec("DELETE FROM 公司基本資料");
    db.exec("INSERT INTO 公司基本資料 (公司名稱) VALUES (?)", { name });
}

inline void addPayMonth(platform::Db& db)
{
    addCompany(db);
    addE001(db);
    addMonthAttendance(db);
    payroll::saveItemNames(db, true, { "交通費" });
}

// A stored pay record: the named columns set, every other number 0 and text empty.
inline QStringList payValues(const QString& payDate, const QString& code, const QStringList& more = {})
{
    const auto& cols = payroll::payRecordTable().columns();
    QStringList v;
    for (size_t i = 0; i < cols.size(); ++i)
        v << (payroll::isNumberColumn(int(i)) ? QStringLiteral("0") : QString());
    v[0] = payDate + code;
    v[1] = payDate;
    v[2] = code;
    v[3] = QStringLiteral("月薪");
    for (int i = 0; i + 1 < more.size(); i += 2)
        v[payroll::payColumn(more[i])] = more[i + 1];
    return v;
}

// E001's March pay as the pay-run window computes and stores it (pay date 1140305).
inline QStringList marchOfE001()
{
    return payValues("1140305", "E001",
        { "應到天數", "28", "實到天數", "25", "本薪", "30000", "全勤獎金", "2000", "職務加給", "3000", "加班費1時", "3.17",
            "加班費1單", "時", "加班費1元", "634", "加班費2時", "45", "加班費2單", "分", "加班費2元", "225", "加項1", "交通費",
            "加項1元", "1500", "勞保費", "700", "健保費", "450", "所得稅", "300", "事假1", "1.5", "事假2", "1500", "事假單位",
            "天", "病假1", "0.5", "病假2", "250", "病假單位", "天", "遲到1", "17", "遲到2", "170", "遲到單位", "分", "曠職單位",
            "天", "特休", "1", "加項合計", "37359", "減項合計", "3370", "實發金額", "33989", "備註", "婚假3天, 公假0.5天" });
}

} // namespace testing_support
