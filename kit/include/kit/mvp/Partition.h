#pragma once
// Static storage for exactly one object at a time of any of the classes in the
// type list, sized and aligned for the largest. Constructing a class that does
// not fit fails to compile.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace kit {

class AbstractPartition {
public:
    virtual ~AbstractPartition() = default;
    virtual size_t capacityBytes() const = 0;
    virtual void* storage() = 0;

    bool isEmpty() const { return destroy_ == nullptr; }
    // Destroys the object held, if any.
    void clear() {
        if (destroy_) {
            auto d = destroy_;
            destroy_ = nullptr;
            d(storage());
        }
    }

    // Destroys the object held and constructs a T in its place. The size is
    // checked when the program runs; Partition<...>::construct checks it when
    // the program is compiled.
    template <class T, class... Args>
    T& construct(Args&&... args) {
        if (sizeof(T) > capacityBytes() || reinterpret_cast<uintptr_t>(storage()) % alignof(T) != 0)
            placementFailed(sizeof(T));
        clear();
        T* t = new (storage()) T(std::forward<Args>(args)...);
        setHeld<T>();
        return *t;
    }

protected:
    [[noreturn]] void placementFailed(size_t bytes) const;

    template <class T>
    void setHeld() {
        destroy_ = [](void* p) { static_cast<T*>(p)->~T(); };
    }

private:
    void (*destroy_)(void*) = nullptr;
};

template <class... Types>
class Partition : public AbstractPartition {
public:
    static constexpr size_t SIZE = std::max({sizeof(Types)...});
    static constexpr size_t ALIGN = std::max({alignof(Types)...});

    ~Partition() override { clear(); }

    size_t capacityBytes() const override { return SIZE; }
    void* storage() override { return bytes_; }

    // Destroys the object held and constructs a T in its place.
    template <class T, class... Args>
    T& construct(Args&&... args) {
        static_assert(sizeof(T) <= SIZE, "the class cannot be placed: it is larger than the partition");
        static_assert(alignof(T) <= ALIGN, "the class cannot be placed: its alignment exceeds the partition's");
        clear();
        T* t = new (bytes_) T(std::forward<Args>(args)...);
        setHeld<T>();
        return *t;
    }

private:
    alignas(ALIGN) unsigned char bytes_[SIZE];
};

}  // namespace kit
