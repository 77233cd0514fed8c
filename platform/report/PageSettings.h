#pragma once
// Paper, orientation and margins of a layout, as the old engine kept them: paper codes
// 1 Letter, 9 A4, 256 user-defined (with width and height); all lengths in twips. A layout that
// names no paper lies on the printer's own.

#include "platform/report/Twips.h"

namespace platform::report {

namespace PaperCode {
    constexpr int Letter = 1;
    constexpr int Legal = 5;
    constexpr int A3 = 8;
    constexpr int A4 = 9;
    constexpr int A5 = 11;
    constexpr int B4 = 12;
    constexpr int B5 = 13;
    constexpr int UserDefined = 256;
}

enum class Orientation { Portrait = 1, Landscape = 2 };

struct PaperSize {
    Twips width, height; // portrait
};

// The portrait size of a paper code; Letter for a code this engine does not know.
PaperSize paperSizeOf(int paperCode);

struct OwnPaper {
    int code;
    PaperSize size; // portrait, in twips
};

// The paper of the default printer: its code, or UserDefined with its size for a paper without
// one; A4 where no printer is installed or the default one names no paper (Taiwan's offices
// load A4, whatever the locale says).
// Defined beside the printer services (platform/reportui/PrintServices.cpp): asking a printer
// takes Qt's print support, which this engine does not use itself, and there a test can stand
// in for the printer.
OwnPaper printersOwnPaper();

struct PageSettings {
    // On the printer's own paper, portrait, with margins of one inch.
    PageSettings();

    Orientation orientation = Orientation::Portrait;
    int paperCode;
    Twips paperWidth; // used with UserDefined
    Twips paperHeight; // used with UserDefined
    Twips leftMargin { 1440 }, topMargin { 1440 }, rightMargin { 1440 }, bottomMargin { 1440 };

    // Sets a paper code; with UserDefined the given size, else the code's own size.
    void setPaper(int code, Twips width = {}, Twips height = {});
    // The sheet as it lies: paper size with the orientation applied.
    Twips sheetWidth() const;
    Twips sheetHeight() const;
    void setMargins(Twips left, Twips top, Twips right, Twips bottom);
};

} // namespace platform::report
