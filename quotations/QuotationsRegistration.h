#pragma once
// What this subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace quotations {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace quotations
