#pragma once
// Event<Args...>: the synchronous multicast event behind every On... field. Invoking calls every listener before it
// returns, in the order they were added. Adding or removing listeners while the event is being invoked is safe: a
// listener added during an invocation is first called by the next one; a listener removed during an invocation is not
// called again, not even later in the same one.
//
//   Connection c = crowd.OnCountChanged.AddListener([](int count) { ... });
//   c.Disconnect();                 // or keep a ScopedConnection, which disconnects when it dies
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Brimlark {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

/// A handle on one listener. Disconnecting twice, or after the event is gone, does nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
    void Disconnect() {
        if (auto core = _core.lock()) core->Remove(_id);
        _core.reset();
    }
    bool Connected() const { return !_core.expired() && _id != 0; }

private:
    std::weak_ptr<detail::EventCore> _core;
    uint64_t _id = 0;
};

/// A connection that disconnects when it is destroyed or reassigned, so a listener never outlives its owner.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.Disconnect();
            _c = std::exchange(o._c, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _c.Disconnect(); }
    void Disconnect() { _c.Disconnect(); }

private:
    Connection _c;
};

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");

public:
    using Listener = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a listener; keep the connection to remove it.
    Connection AddListener(Listener listener) {
        const uint64_t id = _core->nextId++;
        _core->listeners.push_back({id, std::move(listener)});
        return Connection(_core, id);
    }
    void RemoveListener(Connection& connection) { connection.Disconnect(); }
    /// Removes every listener.
    void RemoveAllListeners() {
        for (auto& l : _core->listeners) l.id = 0;
        _core->Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : _core->listeners) n += l.id != 0;
        return n;
    }

    /// Calls every listener with the arguments.
    void Invoke(Args... args) {
        auto core = _core;  // the event may die inside a listener; the core lives to the end of the call
        ++core->depth;
        const size_t count = core->listeners.size();
        for (size_t i = 0; i < count; ++i) {
            if (core->listeners[i].id == 0) continue;
            // Copy: the listener may remove itself, or add listeners that reallocate the list.
            Listener call = core->listeners[i].fn;
            call(args...);
        }
        if (--core->depth == 0) core->Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> listeners;
        uint64_t nextId = 1;
        int depth = 0;
        void Remove(uint64_t id) override {
            for (auto& l : listeners)
                if (l.id == id) l.id = 0;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(listeners, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace Brimlark
