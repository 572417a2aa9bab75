#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callable with its captures stored inline, so making, copying and calling one never
// touches the heap. Captures larger than Capacity bytes fail to compile: keep them small
// (a `this` and a few values) or store the state in the owning component.
template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "captures too large for InlineFunction");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned capture");
        static_assert(std::is_copy_constructible_v<Fn>, "InlineFunction needs a copyable callable");
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
        invoke_ = [](void* self, Args... args) -> R {
            return (*static_cast<Fn*>(self))(std::forward<Args>(args)...);
        };
        manage_ = [](Op op, void* dst, void* src) {
            switch (op) {
                case Op::Copy:
                    ::new (dst) Fn(*static_cast<const Fn*>(src));
                    break;
                case Op::Move:
                    ::new (dst) Fn(std::move(*static_cast<Fn*>(src)));
                    static_cast<Fn*>(src)->~Fn();
                    break;
                case Op::Destroy:
                    static_cast<Fn*>(dst)->~Fn();
                    break;
            }
        };
    }

    InlineFunction(const InlineFunction& other) { copyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { moveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            reset();
            copyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            moveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }

    // Calling an empty function is a programming error; callers test it first when the
    // callback is optional.
    R operator()(Args... args) const {
        return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

    void reset() {
        if (manage_ != nullptr) {
            manage_(Op::Destroy, storage_, nullptr);
        }
        invoke_ = nullptr;
        manage_ = nullptr;
    }

  private:
    enum class Op { Copy, Move, Destroy };

    void copyFrom(const InlineFunction& other) {
        if (other.manage_ != nullptr) {
            other.manage_(Op::Copy, storage_, const_cast<unsigned char*>(other.storage_));
        }
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }
    void moveFrom(InlineFunction& other) {
        if (other.manage_ != nullptr) {
            other.manage_(Op::Move, storage_, other.storage_);
        }
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity] = {};
    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(Op, void*, void*) = nullptr;
};

// The engine's everyday callback: no argument, no result.
using Callback = InlineFunction<void()>;

}  // namespace engine
