#pragma once
// Circular cursors over a list. `ListIterator<T>::next` advances and wraps (the first next returns element 1);
// `ListIteratorBehaivor<T>` over components also finds the next or previous element that is not active and enabled.
#include <vector>

namespace Brimlark {

template <class T>
class ListIterator {
public:
    ListIterator() = default;
    explicit ListIterator(std::vector<T> items) : list(std::move(items)) {}

    std::vector<T> list;

    int count() const { return static_cast<int>(list.size()); }
    int index() const { return _iterator; }
    /// Advances by one, wrapping to 0 after the last element; returns the element there. The list must not be empty.
    T& next() {
        _iterator = (_iterator + 1) % count();
        return list[static_cast<size_t>(_iterator)];
    }
    /// Moves back by one, wrapping from 0 to the last element; returns the element there.
    T& prev() {
        _iterator = (_iterator - 1 + count()) % count();
        return list[static_cast<size_t>(_iterator)];
    }

protected:
    int _iterator = 0;
};

/// For lists of component pointers.
template <class T>
class ListIteratorBehaivor : public ListIterator<T> {
public:
    using ListIterator<T>::ListIterator;

    /// The first element after the cursor (wrapping, at most count-1 looked at) that is not active and enabled; when
    /// all are, behaves as next.
    T& nextInactive() {
        const int n = this->count();
        for (int step = 1; step < n; ++step) {
            const int i = (this->_iterator + step) % n;
            if (!IsActive(this->list[static_cast<size_t>(i)])) {
                this->_iterator = i;
                return this->list[static_cast<size_t>(i)];
            }
        }
        return this->next();
    }
    /// The mirror image of nextInactive.
    T& prevInactive() {
        const int n = this->count();
        for (int step = 1; step < n; ++step) {
            const int i = ((this->_iterator - step) % n + n) % n;
            if (!IsActive(this->list[static_cast<size_t>(i)])) {
                this->_iterator = i;
                return this->list[static_cast<size_t>(i)];
            }
        }
        return this->prev();
    }

private:
    static bool IsActive(const T& c) { return c && c->isActiveAndEnabled(); }
};

}  // namespace Brimlark
