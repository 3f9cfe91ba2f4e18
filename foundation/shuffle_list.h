#pragma once
// ShuffleList<T>: a read-only view that shows a source list in a random order without copying it. The permutation
// follows the source's count lazily: growth places each new element at a uniformly drawn position (inside-out
// shuffle), shrinking drops the entries that point past the end; the order is never reshuffled as a whole.
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace Brimlark {

template <class T>
class ShuffleList {
public:
    explicit ShuffleList(std::vector<T>& original) : _original(&original) {}

    std::vector<T>& Original() const { return *_original; }
    int Count() const { return static_cast<int>(_original->size()); }

    /// The element at view position i; throws std::out_of_range outside 0..Count-1.
    T& Item(int i) {
        const auto& map = IndexMap();
        if (i < 0 || i >= static_cast<int>(map.size())) throw std::out_of_range("ShuffleList index out of range");
        return (*_original)[static_cast<size_t>(map[static_cast<size_t>(i)])];
    }
    T& operator[](int i) { return Item(i); }

    /// The permutation, brought in line with the source's count first.
    const std::vector<int>& IndexMap() {
        const int n = Count();
        int m = static_cast<int>(_indexMap.size());
        if (n == m) return _indexMap;
        if (n < m) {
            std::erase_if(_indexMap, [n](int v) { return v >= n; });
            return _indexMap;
        }
        for (int i = m; i < n; ++i) {
            _indexMap.push_back(i);
            const int j = Engine::Random::Range(0, i + 1);
            _indexMap[static_cast<size_t>(i)] = _indexMap[static_cast<size_t>(j)];
            _indexMap[static_cast<size_t>(j)] = i;
        }
        return _indexMap;
    }

    /// Enumeration yields the source's own order, not the shuffled one.
    auto begin() const { return _original->begin(); }
    auto end() const { return _original->end(); }

private:
    std::vector<T>* _original;
    std::vector<int> _indexMap;
};

}  // namespace Brimlark
