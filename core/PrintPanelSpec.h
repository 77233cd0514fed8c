#pragma once
// What a window's print panel holds, as data: the plain part of PrintPanel, so the print
// routines that describe a panel need no widgets.

#include "core/PrintCriteria.h"

#include <QStringList>
#include <vector>

namespace core {

// One range box `txt列印範圍<i>`: its caption and what it fills.
struct PrintPanelBox {
    QString caption; // "客戶代號:"; empty for the second box of a pair
    RangeBox range; // maxLength and upperCase also rule the box itself
    bool pairedWithNext = false; // "～" and the next box follow on the same line
    // The box's own control name ("txt員工代號_列印0"); empty: "txt列印範圍<i>".
    QString name {};
    // A label after the box (and its picker) showing the name of the code typed; any change of
    // the box empties it ("lbl員工姓名_列印0"). Empty: none.
    QString nameLabel {};
    // A caption on the picker button instead of the icon ("員工視窗").
    QString pickerCaption {};
    // A ROC date box: digits only, and a date one digit short gets its leading zero on leaving.
    bool rocDate = false;
};

// A list with an editable text after the range boxes (the accounts' `cbo科目借貸列印`): it is
// emptied and refilled with its items on every entry into print mode, so its text starts empty.
struct PrintPanelList {
    QString name {}; // empty: none
    QString caption {};
    QStringList items {};
    Criterion target = Criterion::ReportFilter2; // the global its trimmed text fills
};

struct PrintPanelSpec {
    // `sopt條件設定` (列印單筆 / 列印全部 / 列印範圍) with `lbl列印單筆`.
    bool scopeOptions = true;
    PrintScope initialScope = PrintScope::All;
    // False: 列印全部 is not offered (a wide range serves instead).
    bool offersAll = true;
    // 列印單筆 and 列印全部 lock the range boxes, 列印範圍 unlocks them; otherwise the
    // options only recolour.
    bool scopeLocksBoxes = false;

    std::vector<PrintPanelBox> boxes;
    // Per box, by index, the name of a picker button after it ("scmd客戶"); empty: none.
    QStringList boxPickers;
    // Entering print mode also writes the shown key into box 0.
    bool lowerBoxTakesShownKey = false;

    QStringList reports; // `sopt選擇報表` options; empty = no layout choice
    int initialReport = 0;

    // A button beside 預覽列印 that writes a file instead ("轉Excel檔", named "ssc" + caption);
    // empty: none.
    QString exportCaption;

    bool printerChoice = false; // `sopt印表機`: 0 點陣 (chosen at first), 1 噴墨、雷射

    PrintPanelList list;
    // Entering print mode locks the range boxes whatever the scope; a scope click frees them.
    bool entryLocksBoxes = false;
};

} // namespace core
