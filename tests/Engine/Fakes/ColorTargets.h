#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Render/IColored.h"

#include <string>
#include <vector>

namespace TestFakes {

// Stand-ins for sprite renderers, canvas groups and filled images.
class FakeSprite : public Engine::Behaviour, public Engine::IColored {
public:
    Engine::Color GetColor() const override { return Tint; }
    void SetColor(const Engine::Color& c) override { Tint = c; }
    Engine::Color Tint = Engine::Color::White();
};

class FakeGroup : public Engine::Behaviour, public Engine::IAlphaGroup {
public:
    float GetAlpha() const override { return Value; }
    void SetAlpha(float a) override { Value = a; }
    float Value = 1;
};

class FakeFill : public Engine::Behaviour, public Engine::IFillable {
public:
    float GetFillAmount() const override { return Amount; }
    void SetFillAmount(float a) override { Amount = a; }
    float Amount = 0;
};

// Records the by-name messages its object receives; "Hide" with 1 deactivates the object the way a
// dialog's exit event does.
class MessageLog : public Engine::Behaviour {
public:
    struct Entry {
        std::string Method;
        int Arg;
        int Frame;
    };
    std::vector<Entry> Calls;

    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;
    size_t Count(std::string_view method) const;
};

} // namespace TestFakes
