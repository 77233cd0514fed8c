#include "conversion/MdbSource.h"

namespace conversion {

// Until the .mdb reader lands every Jet file is refused as a format this program cannot read.
std::unique_ptr<SourceDatabase> openMdbSource(const QString& path, SourceFailure& failure)
{
    failure = { .kind = SourceFailure::Kind::Format, .detail = path };
    return nullptr;
}

} // namespace conversion
