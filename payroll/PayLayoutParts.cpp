/*
 * Text helpers for the payroll layouts: a custom item's heading cut to three whole characters, and
 * a pay date put through a ###/##/## mask.
 */
#include "payroll/PayLayoutParts.h"

#include "platform/text/NumberFormat.h"

namespace payroll::layout {

QString shortItemName(const QString& name)
{
    int cut = 0;
    for (int chars = 0; cut < name.size() && chars < 3; ++chars)
        cut += name.at(cut).isHighSurrogate() && cut + 1 < name.size() ? 2 : 1;
    return name.left(cut);
}

QString headingDate(const QString& rocDate)
{
    return platform::formatMask(QVariant(rocDate.trimmed()), QStringLiteral("###/##/##"));
}

} // namespace payroll::layout
