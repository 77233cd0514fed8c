/*
 * Defines the employee table and its master policy, plus the SQL condition that picks serving
 * employees, those who left, or all. The policy names the two documents that copy an employee's
 * code and name, once for renames and once for the delete check.
 */
#include "masters/員工資料.h"

#include "platform/db/Schema.h"

namespace masters {

using platform::ColumnType;

const platform::TableDef& employeeTable()
{
    // The date columns (到職, 出生, 離職, 加保, 退保) are stored as seven-character text, not as dates.
    static const platform::TableDef t(QStringLiteral("員工資料"),
        {
            { QStringLiteral("員工代號"), ColumnType::Text, 10 },
            { QStringLiteral("員工姓名"), ColumnType::Text, 20 },
            { QStringLiteral("到職日期"), ColumnType::Text, 7 },
            { QStringLiteral("身份證字號"), ColumnType::Text, 20 },
            { QStringLiteral("出生日期"), ColumnType::Text, 7 },
            { QStringLiteral("離職日期"), ColumnType::Text, 7 },
            { QStringLiteral("聯絡人"), ColumnType::Text, 19 },
            { QStringLiteral("電話1"), ColumnType::Text, 19 },
            { QStringLiteral("電話2"), ColumnType::Text, 19 },
            { QStringLiteral("行動電話"), ColumnType::Text, 19 },
            { QStringLiteral("加保日期"), ColumnType::Text, 7 },
            { QStringLiteral("退保日期"), ColumnType::Text, 7 },
            { QStringLiteral("通訊地址"), ColumnType::Text, 80 },
            { QStringLiteral("戶籍地址"), ColumnType::Text, 80 },
            { QStringLiteral("備註"), ColumnType::Text, 80 },
            { QStringLiteral("司機"), ColumnType::Text, 1 },
        },
        { QStringLiteral("員工代號") });
    return t;
}

core::MasterPolicy employeePolicy()
{
    core::MasterPolicy p;
    p.table = &employeeTable();
    p.keyColumn = QStringLiteral("員工代號");
    p.shortNameColumn = QStringLiteral("員工姓名");
    // Each entry gives a document table, the column holding the employee code, and the column
    // holding the copied name. For example, 送貨資料 keeps the code in 司機代號 and the name in 司機.
    const std::vector<core::DocumentColumns> documents = {
        { QStringLiteral("送貨資料"), QStringLiteral("司機代號"), QStringLiteral("司機") },
        { QStringLiteral("採購資料"), QStringLiteral("業務員代號"), QStringLiteral("業務員名稱") },
    };
    // The same two documents get the new name on a rename and block a delete, so adding a document
    // here covers both.
    p.references.renamedWithName = documents;
    p.references.blockingDeleteAt = documents;
    p.inUseMessage = QStringLiteral("因為此筆員工資料包含相關其它資料記錄, 故無法刪除記錄!");
    return p;
}

QString servingCondition(Serving choice)
{
    switch (choice) {
    case Serving::Serving:
        // A serving employee has an empty or Null leave date, so both cases must be tested.
        return QStringLiteral("(離職日期 = '' or 離職日期 is null)");
    case Serving::Left:
        // In SQL, Null <> '' is not true, so a Null leave date falls only under Serving and never
        // under Left.
        return QStringLiteral("離職日期 <> ''");
    case Serving::All:
        // All adds no condition; callers must skip the filter when the string is empty.
        break;
    }
    // Also reached for an enum value outside the three cases, which then filters nothing.
    return {};
}

} // namespace masters
