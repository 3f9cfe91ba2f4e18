/*
 * Sends storage warnings and failures to the log, each distinct line once until Reset, and keeps
 * the first failure and the lines not yet taken by TakeUnshown.
 */
#include "engine/core/storage_report.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/core/storage_report_state.h"

namespace Engine {
namespace {

using State = StorageReportState;

State& TheState() { return *CurrentEngineState().storageReport; }

bool TellOnce(const std::string& line) {
    State& state = TheState();
    // Warnings and failures share this list, so a text already told as a warning isn't logged
    // again as an error.
    if (std::find(state.told.begin(), state.told.end(), line) != state.told.end()) return false;
    state.told.push_back(line);
    state.unshown.push_back(line);
    return true;
}

}  // namespace

void StorageReport::Warning(const std::string& line) {
    if (TellOnce(line)) Log::Warning(line);
}

void StorageReport::Failure(const std::string& line) {
    if (TheState().firstFailure.empty()) TheState().firstFailure = line;
    if (TellOnce(line)) Log::Error(line);
}

const std::string& StorageReport::FirstFailure() { return TheState().firstFailure; }

std::vector<std::string> StorageReport::TakeUnshown() {
    std::vector<std::string> lines;
    // Only unshown is emptied; told stays, so a line already taken doesn't come back.
    lines.swap(TheState().unshown);
    return lines;
}

void StorageReport::Reset() { TheState() = State{}; }

}  // namespace Engine
