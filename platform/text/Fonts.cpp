#include "platform/text/Fonts.h"

#include <QStringList>

namespace platform {

namespace {
    struct FaceMap {
        const char16_t* named;
        const char16_t* installed[2]; // the best first; nullptr ends a shorter list
    };
    // TW-Kai, the Kai face of the CNS 11643 full character set, draws the standard forms the
    // Ministry of Education teaches (戶 with its stroke on top, 啟); UKai's TW face draws some in
    // their mainland forms (户, 啓). UKai stays behind it for what TW-Kai lacks and stands in where
    // TW-Kai is not installed.
    constexpr FaceMap faces[] = {
        { u"標楷體", { u"TW-Kai", u"AR PL UKai TW" } },
        { u"新細明體", { u"AR PL UMing TW", nullptr } },
        { u"細明體", { u"AR PL UMing TW", nullptr } },
    };
} // namespace

QStringList installedFaces(const QString& face)
{
    for (const auto& f : faces)
        if (face == QString::fromUtf16(f.named)) {
            QStringList installed;
            for (const char16_t* family : f.installed)
                if (family)
                    installed << QString::fromUtf16(family);
            return installed;
        }
    return { face };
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
        families << installedFaces(face);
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
