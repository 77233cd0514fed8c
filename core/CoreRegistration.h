#pragma once
// What the application core adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace core {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace core
