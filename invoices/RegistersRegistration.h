#pragma once
// What the invoice registers add to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace invoices::registers {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace invoices::registers
