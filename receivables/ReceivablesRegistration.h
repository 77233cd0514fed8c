#pragma once
// What the billing and receivables subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace receivables {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace receivables
