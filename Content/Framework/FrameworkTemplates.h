#pragma once

namespace Content::Framework {

// A pooled effect that returns itself to its pool 3 s after each spawn.
inline constexpr const char* kSamplePooled = "SamplePooled";

// Registers the framework's templates.
void RegisterFrameworkTemplates();

} // namespace Content::Framework
