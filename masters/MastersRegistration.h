#pragma once
// What the master-data subsystems add to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace masters {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace masters
