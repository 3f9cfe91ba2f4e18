#pragma once
// A clean store with the analytics file of its own data folder, a consent dialog that records what it is asked and
// answers when the test says, and readers of the analytics file.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics_file.h"
#include "services/consent_dialog.h"
#include "support/store_fixture.h"

namespace TestSupport {

class RecordingConsentDialog : public Services::ConsentDialog {
public:
    struct Log {
        std::vector<Services::ConsentRequest> requests;
    };
    explicit RecordingConsentDialog(std::shared_ptr<Log> log) : _log(std::move(log)) {}
    void Show(Services::ConsentRequest request) override { _log->requests.push_back(std::move(request)); }

private:
    std::shared_ptr<Log> _log;
};

class AnalyticsTest : public StoreTest {
protected:
    /// Installs a recording dialog for this run (a restart goes back to the silent one).
    void InstallDialog() {
        dialog = std::make_shared<RecordingConsentDialog::Log>();
        Services::ConsentDialog::Install(std::make_unique<RecordingConsentDialog>(dialog));
    }
    /// The player answers the latest question with `message`.
    void Answer(const std::string& message) {
        ASSERT_TRUE(dialog && !dialog->requests.empty()) << "nothing was asked";
        dialog->requests.back().answer(message);
    }
    /// The analytics file's lines, parsed.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadFile(dataDir / Services::kAnalyticsFileName));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    /// The names of the analytics file's lines, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const nlohmann::json& line : Lines()) names.push_back(line["name"].get<std::string>());
        return names;
    }
    std::shared_ptr<RecordingConsentDialog::Log> dialog;
};

}  // namespace TestSupport
