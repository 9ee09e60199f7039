#pragma once
#include <string>
#include <typeinfo>

namespace Kelvo {

// The readable, namespace-qualified name of a type, for log lines and error messages.
std::string TypeName(const std::type_info& type);

template <typename T> std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Kelvo
