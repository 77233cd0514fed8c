/*
 * Maps paper codes to portrait sizes and keeps a layout's paper, orientation and margins, from
 * which it derives the sheet's size as it lies.
 */
#include "platform/report/PageSettings.h"

#include <utility>

namespace platform::report {

PaperSize paperSizeOf(int paperCode)
{
    switch (paperCode) {
    case PaperCode::Legal:
        return { Twips(12240), Twips(20160) };
    case PaperCode::A3:
        return { Twips(16838), Twips(23811) };
    case PaperCode::A4:
        return { Twips(11906), Twips(16838) };
    case PaperCode::A5:
        return { Twips(8391), Twips(11906) };
    case PaperCode::B4:
        return { Twips(14570), Twips(20636) };
    case PaperCode::B5:
        return { Twips(10319), Twips(14570) };
    default:
        // Letter is also returned for any code not listed, UserDefined included; setPaper handles
        // UserDefined itself.
        return { Twips(12240), Twips(15840) };
    }
}

PageSettings::PageSettings()
{
    // Starts on the default printer's paper. A UserDefined result brings its own width and height.
    const OwnPaper own = printersOwnPaper();
    setPaper(own.code, own.size.width, own.size.height);
}

void PageSettings::setPaper(int code, Twips width, Twips height)
{
    paperCode = code;
    if (code == PaperCode::UserDefined) {
        paperWidth = width;
        paperHeight = height;
    } else {
        const PaperSize s = paperSizeOf(code);
        paperWidth = s.width;
        paperHeight = s.height;
    }
}

Twips PageSettings::sheetWidth() const
{
    // Landscape takes the longer side as the width, whichever way the sizes were given: A4 lies
    // 16838 by 11906.
    return orientation == Orientation::Landscape ? std::max(paperWidth, paperHeight) : paperWidth;
}

Twips PageSettings::sheetHeight() const
{
    return orientation == Orientation::Landscape ? std::min(paperWidth, paperHeight) : paperHeight;
}

void PageSettings::setMargins(Twips left, Twips top, Twips right, Twips bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

} // namespace platform::report
