#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperty.h"

namespace engine {

class Texture;

// Values one renderer draws with instead of its materials' own, without making a material
// instance. What is not set here falls back to the material. The entries live in a fixed
// array, so copying a block in and out of a renderer every frame allocates nothing.
class MaterialOverrides {
  public:
    static constexpr int kCapacity = 16;

    // A property beyond kCapacity is dropped (and logged once per block).
    void setColor(int id, Color value);
    void setColor(std::string_view name, Color value);
    void setFloat(int id, float value);
    void setFloat(std::string_view name, float value);
    void setVector(int id, Vector4 value);
    void setVector(std::string_view name, Vector4 value);
    void setTexture(int id, std::shared_ptr<Texture> value);
    void setTexture(std::string_view name, std::shared_ptr<Texture> value);

    // nullptr when that property is not overridden as that kind.
    const MaterialProperty* find(int id, MaterialProperty::Kind kind) const;
    const MaterialProperty* find(std::string_view name, MaterialProperty::Kind kind) const;
    bool has(std::string_view name) const;

    // Every property falls back to the material again.
    void clear();
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    std::span<const MaterialProperty> entries() const {
        return {entries_.data(), static_cast<size_t>(count_)};
    }

  private:
    MaterialProperty* slot(int id, MaterialProperty::Kind kind);

    std::array<MaterialProperty, kCapacity> entries_{};
    int count_ = 0;
    bool overflowLogged_ = false;
};

}  // namespace engine
