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

QFont fontOf(const QString& face, double points, bool bold)
{
    QFont font;
    font.setFamilies({ installedFace(face), QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UKai TW") });
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform
