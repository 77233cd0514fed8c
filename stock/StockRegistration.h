#pragma once
// What the materials and stock subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace stock {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace stock
