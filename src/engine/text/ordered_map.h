// A map that is walked in the order its keys were first added.
// It is a vector searched from the front, meant for up to a few hundred entries: keys need only ==, and adding or
// erasing invalidates iterators and pointers into it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mall {

template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    // Null when the key is absent.
    Value* Find(const auto& key) { return ValueAt(find(key), end()); }
    const Value* Find(const auto& key) const { return ValueAt(find(key), end()); }
    Value GetOr(const auto& key, Value fallback) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    // A key that is already present keeps its place.
    Value& Set(Key key, Value value) {
        if (Value* present = Find(key)) return *present = std::move(value);
        return entries_.emplace_back(std::move(key), std::move(value)).second;
    }
    // False, with nothing changed, when the key is already present.
    bool TryAdd(Key key, Value value) {
        if (contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

    // The rest behaves as in std::map.
    Value& operator[](const Key& key) {
        Value* present = Find(key);
        return present ? *present : entries_.emplace_back(key, Value{}).second;
    }
    Value& at(const auto& key) { return Required(Find(key)); }
    const Value& at(const auto& key) const { return Required(Find(key)); }
    iterator find(const auto& key) { return std::find_if(begin(), end(), HasKey(key)); }
    const_iterator find(const auto& key) const { return std::find_if(begin(), end(), HasKey(key)); }
    bool contains(const auto& key) const { return find(key) != end(); }
    std::size_t erase(const Key& key) {
        const auto position = find(key);
        if (position == end()) return 0;
        entries_.erase(position);
        return 1;
    }
    iterator erase(const_iterator position) { return entries_.erase(position); }
    void clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Order counts.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    static auto HasKey(const auto& key) {
        return [&key](const value_type& entry) { return entry.first == key; };
    }
    static auto* ValueAt(auto position, auto last) { return position == last ? nullptr : &position->second; }
    static auto& Required(auto* value) {
        if (!value) throw std::out_of_range("the key is not in the map");
        return *value;
    }

    std::vector<value_type> entries_;
};

}  // namespace mall
