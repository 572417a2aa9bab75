#pragma once

#include <string>
#include <string_view>

namespace engine {

// Interns shader property and keyword names as small integers, so that code which sets a
// property every frame resolves the name once and then compares integers. Ids are dense
// (0, 1, 2, ...) and stable for the life of the program; the backend uses name() to find a
// uniform by its name when it builds a program.
class ShaderNames {
  public:
    // The id of name, interning it on first use (that first use allocates; later ones do not).
    static int id(std::string_view name);
    // The id of name, or -1 if it was never interned. Never allocates.
    static int find(std::string_view name);
    // The name behind id; empty for an unknown id.
    static const std::string& name(int id);
    static int count();
};

}  // namespace engine
