#pragma once
// RemoteDatabase: reads of the remote realtime database through its REST layout. A value at a path is read with an
// HTTP GET of the database's address + "/" + path + ".json", which answers with the JSON value there ("null" when
// there is none). Reads run on the fetcher's worker thread; their values reach the main thread through
// TakeCompleted, called between frames.
//
//   RemoteDatabase database("https://promo.example.org", settings);
//   const uint64_t id = database.Read("addtype/native");
//   database.TakeCompleted(values);   // main thread
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/http_fetcher.h"

namespace Services {

struct DatabaseValue {
    uint64_t id = 0;
    std::string path;
    /// The value as text: a string's characters, a number or a boolean as written; none when the path holds nothing
    /// (null, 404) or could not be read.
    std::optional<std::string> text;
    /// Why there is no text, one line ("addtype/native: the server answered 404").
    std::string problem;
    /// The database answered (a missing value) rather than not at all (a dead server, a time-out).
    bool answered = false;
};

class RemoteDatabase {
public:
    /// The longest value read, in bytes: every value of the layout is a short text.
    static constexpr size_t kMaxValueBytes = size_t{64} * 1024;

    /// A client of the database at `address` (http or https; a trailing "/" is ignored).
    RemoteDatabase(std::string address, HttpSettings settings);

    /// Queues a read of the value at `path` ("addtype/native"); returns its id.
    uint64_t Read(const std::string& path);
    /// Replaces `out` with the values read since the last call (main thread).
    void TakeCompleted(std::vector<DatabaseValue>& out);
    /// Cuts the read under way and stops the worker; later reads complete at once as not answered.
    void Stop() { _fetcher.Stop(); }

    /// The text of one JSON value as the database answers it; none for null, an object or an array.
    static std::optional<std::string> ValueText(const std::string& json);

private:
    std::string _address;
    HttpFetcher _fetcher;
    std::vector<HttpResult> _results;
};

}  // namespace Services
