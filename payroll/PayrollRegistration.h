#pragma once
// What the payroll subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace payroll {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace payroll
