/*
 * Reports the program version from the VANTREL_VERSION_* build macros, either as single numbers or
 * as dotted text.
 */
#include "core/modAPI.h"

namespace modAPI {

int VersionMajor() { return VANTREL_VERSION_MAJOR; }
int VersionMinor() { return VANTREL_VERSION_MINOR; }
int VersionRevision() { return VANTREL_VERSION_PATCH; }

QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor()).arg(VersionMinor()).arg(VersionRevision());
}

} // namespace modAPI
