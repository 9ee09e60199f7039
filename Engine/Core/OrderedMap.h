/*
 * Keeps the entries in a vector, which gives the iteration order, and a hash index from each key
 * to its position there. Lookups go through the index to the vector; adding appends to both, and
 * erasing renumbers the entries behind the gap. The two must always agree: the index entry of the
 * key at position i is i. References, pointers and iterators into the map follow vector rules, so
 * adding or erasing can invalidate them.
 */
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// A dictionary that iterates in insertion order. Replacing a value keeps its place; a key added again
// after a removal goes to the end.
template <typename K, typename V, typename Hash = std::hash<K>> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        // A repeated key keeps its first place and takes its last value: {a,1}, {b,2}, {a,3}
        // iterates as a=3, b=2.
        for (auto& kv : init) Put(kv.first, kv.second);
    }

    V& operator[](const K& key) {
        auto it = m_Index.find(key);
        if (it != m_Index.end()) return m_Items[it->second].second;
        // The size before the append is the position the new entry will get, so the index is
        // filled first.
        m_Index.emplace(key, m_Items.size());
        m_Items.emplace_back(key, V{});
        return m_Items.back().second;
    }

    // Sets the value; a new key goes to the end, an existing one keeps its place.
    void Put(const K& key, V value) { (*this)[key] = std::move(value); }
    // Adds a new key; false (and nothing changed) when it exists.
    bool Insert(const K& key, V value) {
        // The check comes before anything is written, so an existing entry keeps both its value
        // and its place.
        if (Contains(key)) return false;
        m_Index.emplace(key, m_Items.size());
        m_Items.emplace_back(key, std::move(value));
        return true;
    }

    bool Contains(const K& key) const { return m_Index.count(key) > 0; }
    V* Find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Items[it->second].second;
    }
    V& At(const K& key) {
        if (V* v = Find(key)) return *v;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    const V& At(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }

    bool Erase(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        // The position is copied out because erasing the index entry invalidates the iterator.
        size_t pos = it->second;
        m_Index.erase(it);
        m_Items.erase(m_Items.begin() + static_cast<long>(pos));
        // Each later entry has moved down by one. Erasing a from a, b, c leaves b at 0 and c at 1,
        // so the cost grows with the number of entries behind the erased one.
        for (size_t i = pos; i < m_Items.size(); ++i) m_Index[m_Items[i].first] = i;
        return true;
    }

    void Clear() {
        m_Items.clear();
        m_Index.clear();
    }
    size_t Size() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    // Position of a key in iteration order, or -1.
    long IndexOf(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? -1 : static_cast<long>(it->second);
    }
    const value_type& EntryAt(size_t i) const { return m_Items.at(i); }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(m_Items.size());
        for (auto& kv : m_Items) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(m_Items.size());
        for (auto& kv : m_Items) out.push_back(kv.second);
        return out;
    }

    // Values may be changed through these iterators, but keys must not be: the index would still
    // hold the old key.
    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

    // Order counts: a, b and b, a with the same values are unequal.
    bool operator==(const OrderedMap& o) const { return m_Items == o.m_Items; }

private:
    std::vector<value_type> m_Items;
    std::unordered_map<K, size_t, Hash> m_Index;
};

} // namespace Engine
