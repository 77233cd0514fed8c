// The one place that knows every subsystem: their schemas and their windows.

#include "core/CoreRegistration.h"
#include "masters/MastersRegistration.h"
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"

namespace platform {

void registerAllSchemas()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    core::registerSchema(SchemaRegistry::instance());
    masters::registerSchema(SchemaRegistry::instance());
}

void registerAllWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    core::registerWindows();
    masters::registerWindows();
}

} // namespace platform
