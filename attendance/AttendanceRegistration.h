#pragma once
// What the attendance subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace attendance {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace attendance
