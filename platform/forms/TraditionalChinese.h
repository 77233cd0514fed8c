#pragma once
// What makes the program read as Traditional Chinese whatever the machine is set to: Qt's own
// texts, the faces our text is drawn in and the date the status bars show.

class QDate;
class QString;

namespace platform {

// Qt's own texts (dialog buttons, the print, page setup and file dialogs) in Traditional
// Chinese, and the default locale Taiwan's. False when Qt's translations are not installed.
bool loadQtTranslations();

// The application's font falls back on the Traditional faces for every Chinese character, and
// the faces windows and layouts name by their old names stand for Traditional faces, so no text
// is drawn in a Simplified face the font configuration would otherwise pick first.
void useTraditionalFaces();

// Both of the above, as the program starts.
void useTraditionalChinese();

// A date as the status bars show it: 2026/12/14.
QString statusDateText(const QDate& date);

} // namespace platform
