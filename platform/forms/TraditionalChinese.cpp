#include "platform/forms/TraditionalChinese.h"

#include "platform/text/Fonts.h"

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {
    // Qt 6 names the file kinds of its file dialog ("Folder", "%1 File", "Drive") under the icon
    // provider, while the Traditional Chinese catalogue still has these words under the file
    // dialog, where Qt 5 asked for them: the provider's words are looked up there.
    class FileKindWords final : public QTranslator {
    public:
        FileKindWords(const QTranslator* catalogue, QObject* parent)
            : QTranslator(parent)
            , m_catalogue(catalogue)
        {
        }
        QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
        {
            Q_UNUSED(disambiguation);
            if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
                return {};
            return m_catalogue->translate("QFileDialog", source, nullptr, n);
        }
        bool isEmpty() const override { return false; }

    private:
        const QTranslator* m_catalogue;
    };
} // namespace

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
    QCoreApplication::installTranslator(new FileKindWords(translator, translator));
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
