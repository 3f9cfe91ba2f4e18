// crowd_houseads_server: a development promotion database on this machine.
//
//   crowd_houseads_server --sample build/houseads-sample --port 8765
//       writes a sample database (database.json and short clips in videos/) there and serves it
//   crowd_houseads_server --database my.json --videos my_videos --port 8765
//       serves a database file of your own and the videos beside it
//
// Then set "databaseAddress": "http://127.0.0.1:8765" in config/houseads.json.
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "dev_database_server.h"
#include "sample_clip.h"

namespace {
std::atomic<bool> g_stop{false};
}

int main(int argc, char** argv) {
    CLI::App app{"Serves a promotion database for trying the house ads"};
    std::string sample, database, videos;
    int port = 8765, entries = 5;
    app.add_option("--sample", sample, "Write a sample database to this folder and serve it");
    app.add_option("--entries", entries, "Promoted games in the sample")->check(CLI::Range(1, 50));
    app.add_option("--database", database, "A database file in the REST layout");
    app.add_option("--videos", videos, "The folder of the files served under /videos/");
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free one)")->check(CLI::Range(0, 65535));
    CLI11_PARSE(app, argc, argv);
    if (sample.empty() && database.empty()) {
        std::cerr << "crowd_houseads_server: give --sample <folder> or --database <file>\n";
        return 2;
    }
    nlohmann::json json;
    if (!database.empty()) {
        std::ifstream in(database);
        json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            std::cerr << "crowd_houseads_server: " << database << ": not valid JSON\n";
            return 1;
        }
    }
    if (!sample.empty()) videos = sample + "/videos";
    Tools::DevDatabaseServer server(json, videos);
    if (server.Start(port) == 0) {
        std::cerr << "crowd_houseads_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    if (!sample.empty()) {
        // The sample's video addresses name the port actually listened on.
        std::string error;
        if (!Tools::WriteSampleDatabase(sample, server.Address(), entries, error)) {
            std::cerr << "crowd_houseads_server: " << error << "\n";
            return 1;
        }
        database = sample + "/database.json";
        server.SetDatabase(Tools::SampleDatabase(server.Address(), entries));
    }
    std::cout << "serving " << database << " at " << server.Address() << " (Ctrl+C stops)" << std::endl;
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
