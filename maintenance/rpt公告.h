#pragma once
// The notice: a title and the print date over each memo's eleven lines and its addressee,
// one memo per page; neither the company nor the memo's code and date.

#include "maintenance/MemoLayouts.h"

class rpt公告 : public maintenance::MemoLayout {
public:
    rpt公告(platform::Db& db, QString printDate);

private:
    void PageHeader_Format();
};
