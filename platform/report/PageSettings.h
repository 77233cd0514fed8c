#pragma once
// Paper, orientation and margins of a layout, as the old engine kept them: paper codes
// 1 Letter, 9 A4, 256 user-defined (with width and height); all lengths in twips.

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

struct PageSettings {
    Orientation orientation = Orientation::Portrait;
    int paperCode = PaperCode::Letter;
    Twips paperWidth = paperSizeOf(PaperCode::Letter).width; // used with UserDefined
    Twips paperHeight = paperSizeOf(PaperCode::Letter).height; // used with UserDefined
    Twips leftMargin { 1440 }, topMargin { 1440 }, rightMargin { 1440 }, bottomMargin { 1440 };

    // Sets a paper code; with UserDefined the given size, else the code's own size.
    void setPaper(int code, Twips width = {}, Twips height = {});
    // The sheet as it lies: paper size with the orientation applied.
    Twips sheetWidth() const;
    Twips sheetHeight() const;
    void setMargins(Twips left, Twips top, Twips right, Twips bottom);
};

} // namespace platform::report
