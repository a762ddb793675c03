#pragma once
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The last N records of what a stand-in was asked, oldest first. Pushing past N overwrites the oldest, so
// a long session keeps a fixed amount; Total still counts every push since the last Clear.
template <class T, size_t N>
class RecordRing {
    static_assert(N > 0);

public:
    static constexpr size_t Capacity = N;

    void Push(T value) { Put(std::move(value)); }
    // Assigned over the oldest slot once full, so a string view going into a string reuses its storage.
    template <class U>
        requires(!std::is_same_v<std::decay_t<U>, T> && std::is_assignable_v<T&, U &&>)
    void Push(U&& value) {
        Put(std::forward<U>(value));
    }

    size_t Size() const { return held; }
    bool Empty() const { return held == 0; }
    size_t Total() const { return total; }
    // 0 is the oldest record held.
    const T& operator[](size_t i) const { return slots[(first + i) % N]; }
    const T& Back() const { return (*this)[held - 1]; }

    void Clear() {
        first = held = total = 0;
        slots.clear();
    }

    // Ranged for over the records held, oldest first.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const RecordRing* r, size_t i) : ring(r), index(i) {}
        const T& operator*() const { return (*ring)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++index;
            return old;
        }
        bool operator==(const Iterator& o) const { return index == o.index; }

    private:
        const RecordRing* ring = nullptr;
        size_t index = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, held}; }

private:
    template <class U>
    void Put(U&& value) {
        ++total;
        if (slots.size() < N) {   // filling up: slots are made only as records come
            slots.emplace_back(std::forward<U>(value));
            held = slots.size();
            return;
        }
        slots[first] = std::forward<U>(value);
        first = (first + 1) % N;
    }

    std::vector<T> slots;
    size_t first = 0;
    size_t held = 0;
    size_t total = 0;
};

}  // namespace engine
