#pragma once
#include "Engine/Core/JsonReader.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Reads the picture tables' shared shape, {"<member>": {"<name>": entry, ...}}: every entry that
// reads goes into `out`; every problem (bad JSON, no member object, an entry without a name or one
// `read` refuses) is added to `problems`, and the rest of the table still counts.
template <class Spec, class ReadEntry>
void ReadNamedTable(std::string_view text, const char* member, std::unordered_map<std::string, Spec>& out,
                    std::vector<std::string>& problems, ReadEntry&& read) {
    out.clear();
    nlohmann::ordered_json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const std::exception& e) {
        problems.push_back(fmt::format("not JSON: {}", e.what()));
        return;
    }
    auto entries = doc.is_object() ? doc.find(member) : doc.end();
    if (entries == doc.end() || !entries->is_object()) {
        problems.push_back(fmt::format("no \"{}\" object", member));
        return;
    }
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        Spec spec;
        std::string problem;
        if (it.key().empty())
            problems.push_back("an entry has no name");
        else if (!read(it.value(), spec, problem))
            problems.push_back(fmt::format("{}: {}", it.key(), problem));
        else
            out[it.key()] = std::move(spec);
    }
}

} // namespace Engine
