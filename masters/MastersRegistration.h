#pragma once
// What the master-data subsystems add to the schema registry.

namespace platform {
class SchemaRegistry;
}

namespace masters {

void registerSchema(platform::SchemaRegistry& registry);

} // namespace masters
