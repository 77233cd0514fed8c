#include "platform/text/Fonts.h"

#include <QStringList>

namespace platform {

namespace {
    struct FaceMap {
        const char16_t* named;
        const char16_t* installed;
    };
    constexpr FaceMap faces[] = {
        { u"標楷體", u"AR PL UKai TW" },
        { u"新細明體", u"AR PL UMing TW" },
        { u"細明體", u"AR PL UMing TW" },
    };
} // namespace

QString installedFace(const QString& face)
{
    for (const auto& f : faces)
        if (face == QString::fromUtf16(f.named))
            return QString::fromUtf16(f.installed);
    return face;
}

QStringList oldFaceNames()
{
    QStringList names;
    for (const auto& f : faces)
        names << QString::fromUtf16(f.named);
    return names;
}

QStringList traditionalFaces(const QString& face)
{
    QStringList families;
    if (!face.isEmpty())
        families << installedFace(face);
    for (const char16_t* fallback : { u"AR PL UMing TW", u"AR PL UKai TW" })
        if (!families.contains(QString::fromUtf16(fallback)))
            families << QString::fromUtf16(fallback);
    return families;
}

QFont fontOf(const QString& face, double points, bool bold)
{
    QFont font;
    font.setFamilies(traditionalFaces(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform
