// https reads verify the server's certificate: against the system's certificates by default, or against the CA file
// of the settings (a test server's own certificate). A certificate nobody vouches for is refused, not read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <httplib.h>

#include "engine/core/runtime.h"
#include "services/http_fetcher.h"

namespace {

namespace fs = std::filesystem;
using Services::HttpResult;

// Starts a real TLS server on the loopback address with a certificate made for this run, then
// fetches one small JSON value from it under different CA settings. SetUp makes the key and
// certificate, binds a free port and serves from a second thread. Read makes a fresh fetcher for
// each call and polls it until the result arrives. TearDown stops the server before it joins the
// thread and removes the folder.
class HttpsFetchTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("crowd-tls-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
        // A skip leaves SetUp here, but TearDown still runs, which is why it checks the server and
        // the thread first.
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a test certificate";
        server = std::make_unique<httplib::SSLServer>((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
        server->Get("/value.json", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("\"hello\"", "application/json");
        });
        // Binding comes before the thread starts, so the port is known and written before anything
        // else uses it.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // listen_after_bind returns only once the server is stopped, so joining first would wait
        // forever.
        if (server) server->stop();
        if (thread.joinable()) thread.join();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    HttpResult Read(const std::string& caFile) {
        Services::HttpSettings settings;
        settings.caFile = caFile;
        Services::HttpFetcher fetcher(settings);
        const uint64_t id = fetcher.Get("https://127.0.0.1:" + std::to_string(port) + "/value.json", 1024);
        std::vector<HttpResult> results;
        // Ends at the first result or after 5000 sleeps of at least 1 ms, so a fetch that never
        // completes fails the test after some five seconds and does not hang it.
        for (int frame = 0; frame < 5000 && results.empty(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fetcher.TakeCompleted(results);
        }
        EXPECT_EQ(results.size(), 1u);
        if (results.empty()) return {};
        EXPECT_EQ(results[0].id, id);
        return results[0];
    }

    fs::path folder;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST_F(HttpsFetchTest, TheCaFileOfTheSettingsIsTrustedAndAnUnknownCertificateIsNot) {
    const HttpResult trusted = Read((folder / "cert.pem").string());
    EXPECT_EQ(trusted.status, HttpResult::Status::Ok) << trusted.error;
    EXPECT_EQ(trusted.body, "\"hello\"");
    // Same server and same certificate as above; only the CA file is gone, so the refusal can come
    // from nothing but the trust check.
    const HttpResult unknown = Read("");
    EXPECT_EQ(unknown.status, HttpResult::Status::Failed);
    EXPECT_NE(unknown.error.find("the certificate is not trusted"), std::string::npos) << unknown.error;
    EXPECT_TRUE(unknown.body.empty());
}

}  // namespace
