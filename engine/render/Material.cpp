/*
 * Keeps a material's inputs in a flat list searched by id, with at most one entry per id. Setters
 * go through slot(), which finds or adds the entry and bumps the version, then write the member
 * that matches the kind; typed getters go through find(), which also demands the right kind and
 * otherwise yields the fallback. Calls by name turn the name into an id with ShaderNames and join
 * the same path. Keywords are a second list of unique ids, and the fixed state sits beside them.
 */
#include "engine/render/Material.h"

#include <utility>

#include "engine/render/ShaderNames.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Resolved on first use, not at static initialisation: a material may be made by another
// translation unit's static initialiser before this one's have run.
int colorId() {
    static const int id = ShaderNames::id("_Color");
    return id;
}
int mainTexId() {
    static const int id = ShaderNames::id("_MainTex");
    return id;
}
// Getters return textures by reference, so a missing one needs an object that outlives the call.
const std::shared_ptr<Texture>& noTexture() {
    static const std::shared_ptr<Texture> none;
    return none;
}
}  // namespace

// Goes through slot(), so a new material already has version 1 and its main colour is the first
// property.
Material::Material(std::string_view shader) : shader_(shader) {
    setColor(colorId(), Color::white());
}

// The bases are default-constructed rather than copied, which gives the copy its own tracked
// identity. version_ is left out too and starts at 0, so the versions of two materials say nothing
// about each other. Texture pointers are copied, so both materials share the textures.
Material::Material(const Material& other)
    : Tracked(),
      ColorTweenTarget(),
      name(other.name + " (Instance)"),
      shader_(other.shader_),
      properties_(other.properties_),
      keywords_(other.keywords_),
      blendMode_(other.blendMode_),
      cull_(other.cull_),
      renderQueue_(other.renderQueue_) {}

std::shared_ptr<Material> Material::create(std::string_view shader) {
    // Pooled with its control block: a rebuilt level reuses the last one's materials' memory.
    return std::allocate_shared<Material>(PoolAllocator<Material>{}, shader);
}

std::shared_ptr<Material> Material::clone() const {
    // Plain new because the copy constructor is private and allocate_shared could not reach it.
    return std::shared_ptr<Material>(new Material(*this));
}

void Material::setShader(std::string_view shader) {
    shader_.assign(shader);
    ++version_;
}

MaterialProperty* Material::find(int id, MaterialProperty::Kind kind) {
    for (MaterialProperty& p : properties_) {
        if (p.id == id && p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

const MaterialProperty* Material::find(int id, MaterialProperty::Kind kind) const {
    for (const MaterialProperty& p : properties_) {
        if (p.id == id && p.kind == kind) {
            return &p;
        }
    }
    return nullptr;
}

// A name holds one value: setting it as another kind replaces the old entry in place.
MaterialProperty& Material::slot(int id, MaterialProperty::Kind kind) {
    // Counts the change before the caller writes the value, and does so even when the value turns
    // out the same.
    ++version_;
    for (MaterialProperty& p : properties_) {
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    }
    // Adding may move the list, so references to entries, including the one returned here, hold
    // only until the next new property.
    MaterialProperty& added = properties_.emplace_back();
    added.id = id;
    added.kind = kind;
    return added;
}

Color Material::color() const {
    // White is also the answer if "_Color" has been set as another kind, for example by setFloat.
    return getColor(colorId(), Color::white());
}
void Material::setColor(Color value) {
    setColor(colorId(), value);
}
const std::shared_ptr<Texture>& Material::mainTexture() const {
    return getTexture(mainTexId());
}
void Material::setMainTexture(std::shared_ptr<Texture> texture) {
    setTexture(mainTexId(), std::move(texture));
}

void Material::setColor(int id, Color value) {
    slot(id, MaterialProperty::Kind::Color).color = value;
}
void Material::setColor(std::string_view property, Color value) {
    setColor(ShaderNames::id(property), value);
}
Color Material::getColor(int id, Color fallback) const {
    const MaterialProperty* p = find(id, MaterialProperty::Kind::Color);
    return p != nullptr ? p->color : fallback;
}
Color Material::getColor(std::string_view property, Color fallback) const {
    return getColor(ShaderNames::find(property), fallback);
}

void Material::setFloat(int id, float value) {
    slot(id, MaterialProperty::Kind::Float).number = value;
}
void Material::setFloat(std::string_view property, float value) {
    setFloat(ShaderNames::id(property), value);
}
float Material::getFloat(int id, float fallback) const {
    const MaterialProperty* p = find(id, MaterialProperty::Kind::Float);
    return p != nullptr ? p->number : fallback;
}
float Material::getFloat(std::string_view property, float fallback) const {
    return getFloat(ShaderNames::find(property), fallback);
}

void Material::setVector(int id, Vector4 value) {
    slot(id, MaterialProperty::Kind::Vector).vector = value;
}
void Material::setVector(std::string_view property, Vector4 value) {
    setVector(ShaderNames::id(property), value);
}
Vector4 Material::getVector(int id, Vector4 fallback) const {
    const MaterialProperty* p = find(id, MaterialProperty::Kind::Vector);
    return p != nullptr ? p->vector : fallback;
}
Vector4 Material::getVector(std::string_view property, Vector4 fallback) const {
    return getVector(ShaderNames::find(property), fallback);
}

void Material::setTexture(int id, std::shared_ptr<Texture> value) {
    slot(id, MaterialProperty::Kind::Texture).texture = std::move(value);
}
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> value) {
    setTexture(ShaderNames::id(property), std::move(value));
}
// The reference may point into the property list, so copy the pointer to keep it past a later set.
const std::shared_ptr<Texture>& Material::getTexture(int id) const {
    const MaterialProperty* p = find(id, MaterialProperty::Kind::Texture);
    return p != nullptr ? p->texture : noTexture();
}
const std::shared_ptr<Texture>& Material::getTexture(std::string_view property) const {
    return getTexture(ShaderNames::find(property));
}

bool Material::hasProperty(std::string_view property) const {
    const int id = ShaderNames::find(property);
    // Matches an entry of any kind, so this can be true while a getter of one kind still returns
    // its fallback.
    for (const MaterialProperty& p : properties_) {
        if (p.id == id) {
            return true;
        }
    }
    return false;
}

void Material::enableKeyword(std::string_view keyword) {
    const int id = ShaderNames::id(keyword);
    for (int k : keywords_) {
        if (k == id) {
            return;
        }
    }
    keywords_.push_back(id);
    ++version_;
}

void Material::disableKeyword(std::string_view keyword) {
    const int id = ShaderNames::find(keyword);
    for (size_t i = 0; i < keywords_.size(); ++i) {
        if (keywords_[i] == id) {
            // Erasing shifts the later ids down and keeps their order; ids are unique, so the
            // search can stop here.
            keywords_.erase(keywords_.begin() + static_cast<std::ptrdiff_t>(i));
            ++version_;
            return;
        }
    }
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    const int id = ShaderNames::find(keyword);
    for (int k : keywords_) {
        if (k == id) {
            return true;
        }
    }
    return false;
}

void Material::setBlendMode(BlendMode mode) {
    blendMode_ = mode;
    ++version_;
}

void Material::setCull(Cull cull) {
    cull_ = cull;
    ++version_;
}

int Material::renderQueue() const {
    // 0 and up is an explicit queue and wins over the blend mode: 2500 stays 2500 for an
    // AlphaBlend material, while -1 gives 3000.
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return blendMode_ == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent;
}

void Material::setRenderQueue(int queue) {
    // Every negative collapses to the one unset mark, so -7 acts like -1.
    renderQueue_ = queue < 0 ? -1 : queue;
    ++version_;
}

}  // namespace engine
