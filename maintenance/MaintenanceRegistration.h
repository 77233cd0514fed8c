#pragma once
// What system maintenance adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace maintenance {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace maintenance
