/*
 * Seeds the lookup and picker tests' tables through a db handle. Codes are inserted out of order
 * so that ordering is observable, and only A01 gets every optional customer field.
 */
#pragma once
// Small rows for the picker tests, with a quote and a wildcard among the texts.

#include "platform/db/Db.h"

namespace testing_support {

// The column prefix is the table name's first two characters: "客戶資料" gives 客戶代號 and 客戶簡稱, "廠商資料"
// gives 廠商代號 and 廠商簡稱. The table name goes into the SQL text, while the code and name are bound.
inline void addParty(platform::Db& db, const QString& table, const QVariantList& codeAndName)
{
    const QString party = table.left(2);
    db.exec(QStringLiteral("INSERT INTO %1 (%2代號, %2簡稱) VALUES (?, ?)").arg(table, party), codeAndName);
}

// Customers, vendors, their banks and the code tables.
inline void seedLookupRows(platform::Db& db)
{
    // C%1 and 百分% carry a LIKE wildcard, O'Neil a quote, and N1 a null short name.
    for (const QVariantList& row : { QVariantList { "B01", "大華" }, { "A02", "永豐" }, { "A01", "大同" },
             QVariantList { "C%1", "百分%" }, QVariantList { "Q1", "O'Neil" }, QVariantList { "N1", QVariant() } })
        addParty(db, "客戶資料", row);
    // A01's fields fill the twelve-column answer that the customer picker hands back.
    db.exec("UPDATE 客戶資料 SET 電話1 = '02-1', 傳真號碼 = '02-9', 聯絡人 = '王', 發票稅率 = 5, 統一編號 = '123',"
            " 結帳日 = '25', 通訊地址 = '台北', 送貨地址1 = 'd1', 送貨地址2 = 'd2', 送貨地址3 = 'd3' WHERE 客戶代號 = "
            "'A01'");
    for (const QVariantList& row : { QVariantList { "V2", "乙廠" }, QVariantList { "V1", "甲廠" } })
        addParty(db, "廠商資料", row);
    db.exec("UPDATE 廠商資料 SET 電話1 = '04-1' WHERE 廠商代號 = 'V1'");
    // Two categories; P01 has a null remark and P04 an empty one.
    for (const QVariantList& row :
        { QVariantList { "P03", "03-燙金種類", "亮金", "金" }, QVariantList { "P01", "01-單位", "張", QVariant() },
            QVariantList { "P02", "03-燙金種類", "霧銀", "銀" }, QVariantList { "P04", "01-單位", "個", "" } })
        db.exec("INSERT INTO 片語資料 (代號, 類別, 內容, 備註) VALUES (?, ?, ?, ?)", row);
    // E03 is the only employee with a departure date. E02, E03 and E04 are drivers, so serving
    // drivers are E02 and E04.
    for (const QVariantList& row : { QVariantList { "E01", "王大明", "", "0" }, { "E02", "李司機", QVariant(), "1" },
             { "E03", "陳離職", "1000301", "1" }, { "E04", "林小王", "", "1" } })
        db.exec("INSERT INTO 員工資料 (員工代號, 員工姓名, 離職日期, 司機) VALUES (?, ?, ?, ?)", row);
    for (const QVariantList& row :
        { QVariantList { "K2", "台銀", "本公司", "222" }, { "K1", "土銀", "本公司", "111" } })
        db.exec("INSERT INTO 銀行資料 (銀行代號, 銀行名稱, 戶名, 帳號) VALUES (?, ?, ?, ?)", row);
    // A01 has two banks whose 序 order (乙銀 1, 甲銀 2) differs from insert order.
    for (const QVariantList& row : { QVariantList { "甲銀", "A01", 2 }, { "乙銀", "A01", 1 }, { "丙銀", "A02", 1 } })
        db.exec("INSERT INTO 客戶銀行資料 (銀行名稱, 客戶代號, 序) VALUES (?, ?, ?)", row);
    // X9 has a null price.
    for (const QVariantList& row :
        { QVariantList { "P02", "燙金加工", 1.5 }, { "P01", "燙銀加工", 12 }, { "X9", "其他", QVariant() } })
        db.exec("INSERT INTO 品名資料 (品名代號, 發票品名, 單價) VALUES (?, ?, ?)", row);
}

} // namespace testing_support
