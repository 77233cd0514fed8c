#include "platform/forms/TraditionalChinese.h"

#include "platform/text/Fonts.h"

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool loadQtTranslations()
{
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);
    auto* translator = new QTranslator(qApp);
    if (!translator->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void useTraditionalFaces()
{
    for (const QString& named : oldFaceNames())
        QFont::insertSubstitutions(named, traditionalFaces(named));
    // The machine's own face stays first, so Latin text keeps its look; only the characters it
    // lacks come from the Traditional faces, before anything the font configuration sorts first.
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    for (const QString& face : traditionalFaces({}))
        if (!families.contains(face))
            families << face;
    font.setFamilies(families);
    QApplication::setFont(font);
}

void useTraditionalChinese()
{
    loadQtTranslations();
    useTraditionalFaces();
}

QString statusDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

} // namespace platform
