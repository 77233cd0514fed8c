#pragma once
// The picker over the invoice books: the period text in mod一般::ReportFrom and the number text
// in ReportTo are found anywhere in their columns; when no book holds the number text, every
// book of the matching periods is listed. Enter or the right button chooses; a double click
// does not.

#include "lookups/PickerWindow.h"

class frm發票月份輔助視窗 final : public lookups::PickerWindow {
public:
    explicit frm發票月份輔助視窗(QWidget* parent = nullptr);

protected:
    void onFirstActivation() override;

private:
    bool m_withNumber = true;
};
