#pragma once
// The object type of the engine's JSON values: the interface and the order of std::map (keys sorted as
// std::string compares them), kept in one contiguous array. A parsed scene holds hundreds of thousands of small
// objects; as red-black trees each key is a node of its own somewhere on the heap, and walking a document of
// many objects is then mostly waiting for memory. Here an object's entries lie side by side, so reading one costs
// a few cache lines.
//
// The order, equality, hashing and text form of a value are those of std::map. What differs: inserting a key
// moves the entries after it, so a pointer or iterator into an object is valid only until a key is added to or
// removed from that same object (nested values live in their own storage and are not moved).
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

template <class Key, class T, class IgnoredCompare = std::less<>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class SortedVectorMap : public std::vector<std::pair<const Key, T>, Allocator> {
public:
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using value_type = typename Container::value_type;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using key_compare = std::less<>;

    SortedVectorMap() noexcept(noexcept(Container())) = default;
    explicit SortedVectorMap(const Allocator& alloc) : Container(alloc) {}
    template <class It>
    SortedVectorMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
        insert(first, last);
    }
    SortedVectorMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Container(alloc) {
        insert(init.begin(), init.end());
    }

    template <class K>
    iterator find(const K& key) {
        const iterator it = lowerBound(key);
        return it != this->end() && equal(it->first, key) ? it : this->end();
    }
    template <class K>
    const_iterator find(const K& key) const {
        const const_iterator it = lowerBound(key);
        return it != this->end() && equal(it->first, key) ? it : this->end();
    }
    template <class K>
    size_type count(const K& key) const {
        return find(key) == this->end() ? 0 : 1;
    }
    template <class K>
    bool contains(const K& key) const {
        return find(key) != this->end();
    }

    template <class K>
    T& at(const K& key) {
        const iterator it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K>
    const T& at(const K& key) const {
        const const_iterator it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }

    template <class K>
    T& operator[](K&& key) {
        return try_emplace(std::forward<K>(key)).first->second;
    }
    template <class K>
    const T& operator[](const K& key) const {
        return at(key);
    }

    // The value is made only when the key is new.
    template <class K, class... Args>
    std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        const iterator at = lowerBound(key);
        if (at != this->end() && equal(at->first, key)) return {at, false};
        return {insertAt(at, value_type(Key(std::forward<K>(key)), T(std::forward<Args>(args)...))), true};
    }
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        return try_emplace(std::forward<K>(key), std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        const iterator at = lowerBound(value.first);
        if (at != this->end() && equal(at->first, value.first)) return {at, false};
        return {insertAt(at, value_type(value)), true};
    }
    std::pair<iterator, bool> insert(value_type&& value) {
        const iterator at = lowerBound(value.first);
        if (at != this->end() && equal(at->first, value.first)) return {at, false};
        return {insertAt(at, std::move(value)), true};
    }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(value_type(*first));
    }

    template <class K>
    size_type erase(const K& key) {
        const iterator it = find(key);
        if (it == this->end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator pos) { return erase(const_iterator(pos), std::next(const_iterator(pos))); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto offset = first - this->cbegin();
        const auto removed = last - first;
        if (removed == 0) return this->begin() + offset;
        // The keys are const, so entries are moved down by destroying and making each one again in place.
        for (auto it = this->begin() + offset; it + removed != this->end(); ++it) {
            it->~value_type();
            ::new (static_cast<void*>(std::addressof(*it))) value_type(std::move(*(it + removed)));
        }
        Container::resize(this->size() - static_cast<size_type>(removed));
        return this->begin() + offset;
    }

private:
    template <class K>
    static std::string_view view(const K& key) {
        return std::string_view(key);
    }
    template <class K>
    static bool equal(const Key& a, const K& b) {
        return view(a) == view(b);
    }
    template <class K>
    iterator lowerBound(const K& key) {
        const std::string_view k = view(key);
        // Text written by the engine comes sorted: a key after the last one is the common case.
        if (this->empty() || view(this->back().first) < k) return this->end();
        return std::lower_bound(this->begin(), this->end(), k,
                                [](const value_type& e, std::string_view x) { return view(e.first) < x; });
    }
    template <class K>
    const_iterator lowerBound(const K& key) const {
        const std::string_view k = view(key);
        if (this->empty() || view(this->back().first) < k) return this->end();
        return std::lower_bound(this->begin(), this->end(), k,
                                [](const value_type& e, std::string_view x) { return view(e.first) < x; });
    }
    iterator insertAt(iterator at, value_type&& value) {
        const auto offset = at - this->begin();
        if (at == this->end()) {
            Container::push_back(std::move(value));
            return this->end() - 1;
        }
        Container::push_back(std::move(this->back()));
        for (auto it = this->end() - 2; it != this->begin() + offset; --it) {
            it->~value_type();
            ::new (static_cast<void*>(std::addressof(*it))) value_type(std::move(*(it - 1)));
        }
        const iterator slot = this->begin() + offset;
        slot->~value_type();
        ::new (static_cast<void*>(std::addressof(*slot))) value_type(std::move(value));
        return slot;
    }
};

}  // namespace mg
