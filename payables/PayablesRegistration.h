#pragma once
// What the payables subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace payables {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace payables
