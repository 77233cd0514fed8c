#pragma once
// The delivery note "送貨簽認單" on its fixed-line forms: rpt送貨單_xp with 8 tight lines per
// page, rpt送貨單1_xp with 5 taller lines. Both are fed the rows of the saved query 送貨單 (by
// position), every note already filled up to whole pages; the last line of every page
// carries the remarks box with the signing space, and "接下頁" when the note goes on.

#include "core/FixedLineForm.h"
#include "platform/report/ArrayReport.h"

namespace sales {

// What differs between the two forms, in twips within the detail.
struct NoteGeometry {
    int lines; // per page
    int lineHeight; // lbl_D: a normal line
    int lastLineHeight; // lbl_PF: a page's last line, with the remarks box
    int rowBottom; // bottom of the line row
    int fieldTop, fieldHeight;
    int outerRuleBottom; // the side rules at x = 90 and 10980
    int boxBottom;
    int remarkMarkTops[2]; // "備", "註"
    int remarkTop, remarkHeight;
    int signTops[4]; // "客", "戶", "簽", "收"
    int nextPageLeft, nextPageTop;
    int noticeTop;
    bool twoRowLongTexts; // long product names and remarks take two rows
};

class DeliveryNoteLayout : public platform::report::ArrayReport {
public:
    explicit DeliveryNoteLayout(const NoteGeometry& geometry);

    void ActiveReport_ReportStart() override;
    void ActiveReport_PrintProgress() override;
    void ActiveReport_ReportEnd() override;

private:
    void buildHeader();
    void buildDetail();
    void PageHeader_Format();
    void Detail_Format();
    void Detail_BeforePrint();
    void fitLongText(const QString& field, int column, int maxBytes);

    NoteGeometry m_g;
    core::FixedLineForm m_form;
    int m_line = -1; // the line last formatted
    int m_noteStart = 0; // its note's first line
};

class rpt送貨單_xp : public DeliveryNoteLayout {
public:
    rpt送貨單_xp();
};

class rpt送貨單1_xp : public DeliveryNoteLayout {
public:
    rpt送貨單1_xp();
};

} // namespace sales
