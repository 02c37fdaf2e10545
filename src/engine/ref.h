// Weak handles. Whoever does not own an Object holds it as a Ref, which
//   - tests false (and equals nullptr) once its target is destroyed,
//   - keeps its identity after that, so it still works as a map key,
//   - throws when it is used dead or empty, instead of dangling.
// Objects and Refs belong to the main thread.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace mall {

// A Ref was used with nothing behind it.
struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Ref was used after its target was destroyed. In a coroutine this is no error: the coroutine is abandoned.
struct DestroyedReference : MissingReference {
    using MissingReference::MissingReference;
};

// Remembers the largest input read so far, such as a table and its number of rows, so that running out of room for
// live objects can name what most likely filled it.
void NoteInputSize(std::string_view name, std::size_t rows);

// Anything a Ref can point at, own an event handler or have member coroutines. Plain classes may derive from it too.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Never reused, and larger for objects made later.
    std::uint64_t Id() const { return id_; }

    // True from just before the destroy callbacks on.
    bool IsBeingDestroyed() const { return doomed_; }

private:
    friend class Lifecycle;

    // Kills every Ref while the memory lives on.
    void Expire();

    std::uint64_t id_;
    bool doomed_ = false;
};

namespace detail {

// The low bits of an id index the table of live objects; the rest is a serial number.
inline constexpr std::uint64_t kObjectSlotCount = 1 << 20;

struct ObjectSlot {
    std::uint64_t id;
    Object* object;
};
extern ObjectSlot objectSlots[kObjectSlotCount];

inline Object* FindObject(std::uint64_t id) {
    const ObjectSlot& slot = objectSlots[id % kObjectSlotCount];
    return slot.id == id ? slot.object : nullptr;
}

[[noreturn]] void ThrowMissingReference(std::uint64_t id, const std::type_info& type);

}  // namespace detail

// T is an Object, or an interface that Objects implement. It may be incomplete until the Ref is set or followed.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : id_(IdOf(target)) {}
    Ref(T& target) : id_(IdOf(&target)) {}

    template <class U>
        requires(!std::is_same_v<U, T>) && std::is_convertible_v<U*, T*>
    constexpr Ref(const Ref<U>& other) : id_(other.Id()) {}

    explicit operator bool() const { return detail::FindObject(id_) != nullptr; }

    // Null when dead or empty. The pointer is good until the end of the frame, so do not keep it.
    T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(detail::FindObject(id_));
        } else {
            return dynamic_cast<T*>(detail::FindObject(id_));
        }
    }

    T* operator->() const {
        T* target = Get();
        if (!target) detail::ThrowMissingReference(id_, typeid(T));
        return target;
    }
    T& operator*() const { return *operator->(); }

    // Empty unless the target is alive and a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(detail::FindObject(id_));
    }

    // 0 for a Ref that was never set.
    constexpr std::uint64_t Id() const { return id_; }

    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const Object* object) const { return object ? id_ == object->Id() : !*this; }
    bool operator==(const Object& object) const { return id_ == object.Id(); }

    template <class U>
    constexpr bool operator==(const Ref<U>& other) const {
        return id_ == other.Id();
    }

    // Creation order, so that an ordered container of Refs is walked the same way in every run.
    template <class U>
    constexpr std::strong_ordering operator<=>(const Ref<U>& other) const {
        return id_ <=> other.Id();
    }

private:
    static std::uint64_t IdOf(T* target) {
        const auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Id() : 0;
    }

    std::uint64_t id_ = 0;
};

}  // namespace mall

template <class T>
struct std::hash<mall::Ref<T>> {
    std::size_t operator()(const mall::Ref<T>& ref) const noexcept { return ref.Id(); }
};
