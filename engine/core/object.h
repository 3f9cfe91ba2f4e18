#pragma once
// The base of everything a scene holds (game objects and components): a stable id given at creation, a name, and a
// liveness token that `Ref<T>` handles watch, so that a reference that outlives its target reads as none.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable id, unique in the run, increasing in creation order. Sets and maps that are iterated order by it.
    uint64_t Id() const { return _id; }
    /// False once destruction has been requested (it happens at the end of the frame).
    bool IsAlive() const { return _life->alive && !_life->destroying; }
    /// True between a destruction request and the end of the frame.
    bool IsDestroying() const { return _life->destroying; }

    struct Life {
        bool alive = true;
        bool destroying = false;
    };
    const std::shared_ptr<Life>& LifeToken() const { return _life; }

protected:
    void MarkDestroying() { _life->destroying = true; }

private:
    friend class Scene;
    friend class GameObject;
    uint64_t _id;
    std::shared_ptr<Life> _life;
};

/// A liveness-checked reference to a scene object or component. It reads as none once the target has been destroyed
/// (or its destruction requested), so it never dangles. Copying is cheap and does not allocate.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->LifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return (_life && _life->alive && !_life->destroying) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }

private:
    T* _target = nullptr;
    std::shared_ptr<Object::Life> _life;
};

}  // namespace Engine
