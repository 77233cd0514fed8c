#pragma once
// What this subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace lookups {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace lookups
