#ifndef VQ_VALUECACHE_H
#define VQ_VALUECACHE_H

#include <QHash>

#include <cstddef>

namespace vq {

// Rows read from a title, held by value under their key. value() hands out
// a pointer into the cache that stays valid until that key is removed or
// the cache cleared: the hash keeps every value in a node of its own and,
// never shared (the cache cannot be copied), never copies them.
template <class Key, class T>
class ValueCache
{
public:
    using const_iterator = typename QHash<Key, T>::const_iterator;

    ValueCache() = default;
    ValueCache(const ValueCache &) = delete;
    ValueCache &operator=(const ValueCache &) = delete;

    // Null when the key has no value.
    T *value(const Key &key, std::nullptr_t = nullptr)
    {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it.value();
    }
    const T *value(const Key &key, std::nullptr_t = nullptr) const
    {
        const auto it = values.constFind(key);
        return it == values.constEnd() ? nullptr : &it.value();
    }
    // Replaces the key's value in place, where pointers to it keep pointing.
    T &insert(const Key &key, const T &item)
    {
        return *values.insert(key, item);
    }
    void remove(const Key &key) { values.remove(key); }
    void clear() { values.clear(); }
    bool contains(const Key &key) const { return values.contains(key); }
    int size() const { return values.size(); }
    bool isEmpty() const { return values.isEmpty(); }
    const_iterator constBegin() const { return values.constBegin(); }
    const_iterator constEnd() const { return values.constEnd(); }

private:
    QHash<Key, T> values;
};

} // namespace vq

#endif
