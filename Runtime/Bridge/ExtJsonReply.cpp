/*
 * Reads optional values out of host messages. The three readers share Present, which decides
 * whether a key counts as there, and fall back to a default when it does not.
 */
#include "Runtime/Bridge/ExtJsonReply.h"

#include "Runtime/Extend/ExtString.h"

#include <stdexcept>

namespace Kelvo {

namespace {

// The pointer leads into the reply itself, so it is valid only while the reply lives unchanged. A
// reply that is an array or a plain value reads as having no keys.
const ExtJsonReply::Json* Present(const ExtJsonReply::Json& reply, const std::string& key) {
    if (reply.is_null()) throw std::invalid_argument("no reply object to read \"" + key + "\" from");
    if (!reply.is_object()) return nullptr;
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return nullptr;
    return &*it;
}

} // namespace

int32_t ExtJsonReply::OptInt(const Json& reply, const std::string& key, int32_t def) {
    const Json* v = Present(reply, key);
    if (!v) return def;
    return ExtString::ToInt(v->is_string() ? v->get<std::string>() : v->dump());
}

std::string ExtJsonReply::OptString(const Json& reply, const std::string& key, const std::string& def) {
    const Json* v = Present(reply, key);
    if (!v) return def;
    return v->is_string() ? v->get<std::string>() : v->dump();
}

ExtJsonReply::Json ExtJsonReply::OptJArray(const Json& reply, const std::string& key) {
    const Json* v = Present(reply, key);
    if (!v || !v->is_array()) return Json::array();
    return *v;
}

} // namespace Kelvo
