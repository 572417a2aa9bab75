#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperty.h"
#include "engine/tween/ColorTweenTarget.h"

namespace engine {

class Texture;

// How a material is drawn: a shader by name, its named inputs, its keywords and the fixed
// state (blending, culling, queue). A shared asset: every renderer that lists it draws with
// the same values, so changing it changes them all (hold it by std::shared_ptr). A renderer
// that needs its own values asks for an instance (MeshRenderer::material()) or uses overrides.
// Tracked, so a colour tween notices when the material is gone. Every change bumps version().
class Material : public Tracked, public ColorTweenTarget {
  public:
    enum class BlendMode : uint8_t { Opaque, AlphaBlend, Additive };
    enum class Cull : uint8_t { Back, Front, Off };
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;

    // The main colour starts white, so an untinted material shows its texture as it is.
    explicit Material(std::string_view shader = "Standard");
    static std::shared_ptr<Material> create(std::string_view shader = "Standard");
    // A new material with the same shader, properties, keywords and state, and its own
    // identity; named after this one with " (Instance)".
    std::shared_ptr<Material> clone() const;

    std::string name;

    const std::string& shader() const { return shader_; }
    void setShader(std::string_view shader);

    // The main colour, "_Color".
    Color color() const;
    void setColor(Color color);
    // "_MainTex".
    const std::shared_ptr<Texture>& mainTexture() const;
    void setMainTexture(std::shared_ptr<Texture> texture);

    // Properties by ShaderNames id or by name. A getter for a property that is missing (or of
    // another kind) returns the fallback.
    void setColor(int id, Color value);
    void setColor(std::string_view property, Color value);
    Color getColor(int id, Color fallback = Color::clear()) const;
    Color getColor(std::string_view property, Color fallback = Color::clear()) const;
    void setFloat(int id, float value);
    void setFloat(std::string_view property, float value);
    float getFloat(int id, float fallback = 0.0f) const;
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    void setVector(int id, Vector4 value);
    void setVector(std::string_view property, Vector4 value);
    Vector4 getVector(int id, Vector4 fallback = Vector4::zero()) const;
    Vector4 getVector(std::string_view property, Vector4 fallback = Vector4::zero()) const;
    void setTexture(int id, std::shared_ptr<Texture> value);
    void setTexture(std::string_view property, std::shared_ptr<Texture> value);
    // nullptr when missing.
    const std::shared_ptr<Texture>& getTexture(int id) const;
    const std::shared_ptr<Texture>& getTexture(std::string_view property) const;
    bool hasProperty(std::string_view property) const;
    // Everything the shader gets, in the order first set.
    std::span<const MaterialProperty> properties() const { return properties_; }

    // Shader variants switched on, e.g. "_EMISSION". Enabling twice keeps one entry.
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    // ShaderNames ids of the enabled keywords, in the order enabled.
    std::span<const int> keywords() const { return keywords_; }

    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);
    Cull cull() const { return cull_; }
    void setCull(Cull cull);
    // Blended materials do not write depth, so what lies behind them still shows.
    bool depthWrite() const { return blendMode_ == BlendMode::Opaque; }
    // Lower queues draw first. Unless set explicitly it follows the blend mode (opaque 2000,
    // blended 3000); setRenderQueue(-1) goes back to that.
    int renderQueue() const;
    void setRenderQueue(int queue);

    uint32_t version() const { return version_; }

    // ColorTweenTarget: tweens drive the main colour.
    Color tweenColor() const override { return color(); }
    void setTweenColor(Color value) override { setColor(value); }
    HandleId tweenTargetId() const override { return handleId(); }

  private:
    // For clone(): same values, fresh identity.
    Material(const Material& other);

    MaterialProperty* find(int id, MaterialProperty::Kind kind);
    const MaterialProperty* find(int id, MaterialProperty::Kind kind) const;
    MaterialProperty& slot(int id, MaterialProperty::Kind kind);

    std::string shader_;
    // Pooled: the materials of a torn-down level leave their lists to the next one.
    std::vector<MaterialProperty, PoolAllocator<MaterialProperty>> properties_;
    std::vector<int, PoolAllocator<int>> keywords_;
    BlendMode blendMode_ = BlendMode::Opaque;
    Cull cull_ = Cull::Back;
    int renderQueue_ = -1;
    uint32_t version_ = 0;
};

}  // namespace engine
