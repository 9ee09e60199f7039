/*
 * Turns typed static calls into HostCall records and hands them to the host in use. The CallStatic
 * variants differ only in the return kind they request and the type they unpack; they all go
 * through Call, which looks up HostService each time, so a handle keeps working after the host is
 * replaced.
 */
#include "Engine/Host/HostClass.h"

#include "Engine/Core/Loop.h"
#include "Engine/Host/HostService.h"

namespace Engine {

namespace {

template <typename T> T Expect(HostValue v, const std::string& entry) {
    // The match is by exact type, with no conversion: an int32_t 1 answered to a bool or float
    // call throws HostError, as does an empty std::monostate.
    if (auto* p = std::get_if<T>(&v)) return std::move(*p);
    throw HostError("host method " + entry + " answered with a value of the wrong type");
}

} // namespace

HostValue HostClass::Call(HostReturn kind, const std::string& entry, int32_t sequence, const std::string& method,
                          const std::vector<std::string>& args) const {
    HostCall call;
    call.ClassName = m_ClassName;
    call.Entry = entry;
    // Tells the host which kind of value to answer with; it has to agree with the type given to
    // Expect by the caller.
    call.Returns = kind;
    call.Sequence = sequence;
    call.Method = method;
    call.Args = args;
    return GetService<HostService>().Invoke(call);
}

void HostClass::CallStatic(const std::string& entry, int32_t sequence, const std::string& method,
                           const std::vector<std::string>& args) const {
    // The answer is dropped unchecked, so a host may return a value here without causing an error.
    Call(HostReturn::Void, entry, sequence, method, args);
}

bool HostClass::CallStaticBool(const std::string& entry, int32_t sequence, const std::string& method,
                               const std::vector<std::string>& args) const {
    return Expect<bool>(Call(HostReturn::Bool, entry, sequence, method, args), entry);
}

int32_t HostClass::CallStaticInt(const std::string& entry, int32_t sequence, const std::string& method,
                                 const std::vector<std::string>& args) const {
    return Expect<int32_t>(Call(HostReturn::Int, entry, sequence, method, args), entry);
}

float HostClass::CallStaticFloat(const std::string& entry, int32_t sequence, const std::string& method,
                                 const std::vector<std::string>& args) const {
    return Expect<float>(Call(HostReturn::Float, entry, sequence, method, args), entry);
}

std::string HostClass::CallStaticString(const std::string& entry, int32_t sequence, const std::string& method,
                                        const std::vector<std::string>& args) const {
    return Expect<std::string>(Call(HostReturn::String, entry, sequence, method, args), entry);
}

} // namespace Engine
