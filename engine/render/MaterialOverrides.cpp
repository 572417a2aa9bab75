/*
 * Keeps override values in a fixed array whose first count_ entries are live. Setters ask slot()
 * for the entry with that id, reusing or appending one, and write only if they get it; lookups
 * walk the live entries alone. clear() just lets go of textures and zeroes the count, so old ids
 * and numbers stay behind it unseen.
 */
#include "engine/render/MaterialOverrides.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture.h"

namespace engine {

// Returns nullptr when a new id finds the array full, and the setters then drop the value. Ids
// already present still update: with 16 entries a 17th id is refused, while setting any of the 16
// works.
MaterialProperty* MaterialOverrides::slot(int id, MaterialProperty::Kind kind) {
    for (int i = 0; i < count_; ++i) {
        MaterialProperty& p = entries_[static_cast<size_t>(i)];
        if (p.id == id) {
            p.kind = kind;
            return &p;
        }
    }
    if (count_ == kCapacity) {
        if (!overflowLogged_) {
            // clear() does not reset this flag, so a block that is refilled and overflows again
            // stays quiet.
            overflowLogged_ = true;
            Log::warning("Material overrides full; dropped property " + ShaderNames::name(id));
        }
        return nullptr;
    }
    // Post-increment takes the first free index, so a count_ of 3 fills entries_[3] and becomes 4.
    MaterialProperty& added = entries_[static_cast<size_t>(count_++)];
    added.id = id;
    added.kind = kind;
    return &added;
}

void MaterialOverrides::setColor(int id, Color value) {
    if (MaterialProperty* p = slot(id, MaterialProperty::Kind::Color)) {
        p->color = value;
    }
}
void MaterialOverrides::setColor(std::string_view name, Color value) {
    setColor(ShaderNames::id(name), value);
}
void MaterialOverrides::setFloat(int id, float value) {
    if (MaterialProperty* p = slot(id, MaterialProperty::Kind::Float)) {
        p->number = value;
    }
}
void MaterialOverrides::setFloat(std::string_view name, float value) {
    setFloat(ShaderNames::id(name), value);
}
void MaterialOverrides::setVector(int id, Vector4 value) {
    if (MaterialProperty* p = slot(id, MaterialProperty::Kind::Vector)) {
        p->vector = value;
    }
}
void MaterialOverrides::setVector(std::string_view name, Vector4 value) {
    setVector(ShaderNames::id(name), value);
}
void MaterialOverrides::setTexture(int id, std::shared_ptr<Texture> value) {
    if (MaterialProperty* p = slot(id, MaterialProperty::Kind::Texture)) {
        p->texture = std::move(value);
    }
}
void MaterialOverrides::setTexture(std::string_view name, std::shared_ptr<Texture> value) {
    setTexture(ShaderNames::id(name), std::move(value));
}

const MaterialProperty* MaterialOverrides::find(int id, MaterialProperty::Kind kind) const {
    for (const MaterialProperty& p : entries()) {
        if (p.id == id && p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

const MaterialProperty* MaterialOverrides::find(std::string_view name,
                                                MaterialProperty::Kind kind) const {
    return find(ShaderNames::find(name), kind);
}

bool MaterialOverrides::has(std::string_view name) const {
    const int id = ShaderNames::find(name);
    // Matches the id under any kind, unlike find().
    for (const MaterialProperty& p : entries()) {
        if (p.id == id) {
            return true;
        }
    }
    return false;
}

// Drops texture references too, so a cleared block does not keep a texture alive.
void MaterialOverrides::clear() {
    for (int i = 0; i < count_; ++i) {
        entries_[static_cast<size_t>(i)].texture.reset();
    }
    // Zeroed after the loop, which needs the old count to reach each live entry.
    count_ = 0;
}

}  // namespace engine
