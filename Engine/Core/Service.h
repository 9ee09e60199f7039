#pragma once

namespace Engine {

// An engine-wide service (input, physics, tweens, audio, ...): made on first use, destroyed at
// shutdown in reverse order of creation.
class Service {
public:
    virtual ~Service() = default;
};

} // namespace Engine
