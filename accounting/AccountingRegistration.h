#pragma once
// What the bookkeeping subsystems add to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace accounting {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace accounting
