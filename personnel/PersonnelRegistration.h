#pragma once
// What the personnel subsystem adds to the schema and window registries.

namespace platform {
class SchemaRegistry;
}

namespace personnel {

void registerSchema(platform::SchemaRegistry& registry);
void registerWindows();

} // namespace personnel
