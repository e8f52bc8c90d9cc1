// Owns one object whose type the data module does not know: the toolbar's picture list and the
// grids' style repository are user-interface objects that the user-interface layer builds and
// hands to the data module, which keeps them for the whole run.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

namespace kord {

class TComponentHolder {
public:
    // Replaces the held object by a new T built from the arguments.
    template <typename T, typename... Args>
    T& Emplace(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *object;
        object_ = Owner(object.release(),
                        [](void* held) { std::default_delete<T>()(static_cast<T*>(held)); });
        type_ = &typeid(T);
        return result;
    }

    // The held object when it is a T; none when empty or holding something else.
    template <typename T>
    T* Get() const {
        return type_ != nullptr && *type_ == typeid(T) ? static_cast<T*>(object_.get()) : nullptr;
    }

    bool Empty() const { return object_ == nullptr; }

private:
    using Owner = std::unique_ptr<void, void (*)(void*)>;
    Owner object_{nullptr, [](void*) {}};
    const std::type_info* type_ = nullptr;
};

}  // namespace kord
