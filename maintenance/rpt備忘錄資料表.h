#pragma once
// The memo sheet: company, title and print date over each memo's code, date, addressee and
// eleven lines, one memo per page.

#include "maintenance/MemoLayouts.h"

class rpt備忘錄資料表 : public maintenance::MemoLayout {
public:
    rpt備忘錄資料表(platform::Db& db, QString printDate);

private:
    void PageHeader_Format();
};
