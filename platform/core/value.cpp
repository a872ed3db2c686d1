/*
 * Turns values and type names into short text for messages. The two switches cover each kind and
 * fall back to "?" for a number outside the enum, while describeMissing shortens a mangled type
 * name.
 */
#include "platform/core/value.h"

#include "platform/core/component.h"

#include <fmt/format.h>

namespace mg {

const char* kindName(ValueKind k) {
    switch (k) {
        case ValueKind::None: return "none";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Object: return "object";
    }
    return "?";
}

std::string describe(const Value& v) {
    switch (kindOf(v)) {
        case ValueKind::None: return "()";
        case ValueKind::Bool: return std::get<bool>(v) ? "true" : "false";
        case ValueKind::Int: return std::to_string(std::get<int>(v));
        // The shortest text that reads back as the same float: 0.1f gives "0.1", where
        // std::to_string would give "0.100000".
        case ValueKind::Float: return fmt::format("{}", std::get<float>(v));
        case ValueKind::String: return "\"" + std::get<std::string>(v) + "\"";
        case ValueKind::Object: {
            const GameObject* o = std::get<ObjectRef>(v).get();
            return o ? o->path() : "<missing object>";
        }
    }
    return "?";
}

std::string describeMissing(const std::type_info& type) {
    std::string name = type.name();
    // Strip the Itanium length prefixes well enough for a log line ("N2mg10GameObjectE" -> "mg::GameObject").
    if (name.rfind("N", 0) == 0) {
        std::string out;
        // Starts after the N. For "N2mg10GameObjectE" it reads 2 and takes "mg", reads 10 and
        // takes "GameObject", then stops at the E because it is no digit.
        std::size_t i = 1;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
            std::size_t len = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) len = len * 10 + (name[i++] - '0');
            if (!out.empty()) out += "::";
            out += name.substr(i, len);
            i += len;
        }
        name = out;
    } else {
        // A type outside a namespace has one prefix: "5Thing" becomes "Thing". Without leading
        // digits the length stays 0 and the name is kept whole.
        std::size_t i = 0, len = 0;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) len = len * 10 + (name[i++] - '0');
        if (len > 0) name = name.substr(i, len);
    }
    return "reference to a missing " + name;
}

}  // namespace mg
