#pragma once
// What the purchasing subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace purchasing {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace purchasing
