// crowd_simcompare: compares the results of two sets of `crowd simulate --json` runs (say, two builds over the same
// seeds) measure by measure: the local place, the units on the map at the end, the local crowd's units, and the kills
// (the local player's and the match's). For each it prints the sample sizes, means and standard errors, the gap of
// the means against two standard errors of that gap, and the Kolmogorov-Smirnov distance with its asymptotic and
// permutation p-values. Each path is a file of JSON lines or a folder whose *.json and *.jsonl files are read.
//
//   crowd_simcompare --old runs/main --new runs/discs [--draws 20000]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "two_sample.h"

namespace {

namespace fs = std::filesystem;

// One row of the comparison: `name` is printed as it stands in the first column, and `read` draws
// one number from one parsed match, throwing when a field it needs is missing.
struct Measure {
    const char* name;
    std::function<double(const nlohmann::json&)> read;
};

// Takes the first crowd flagged as local and stops there. A match without one throws, which ends
// the whole comparison through the catch in main.
double LocalCrowdField(const nlohmann::json& match, const char* field) {
    for (const auto& crowd : match.at("crowds"))
        if (crowd.at("local").get<bool>()) return crowd.at(field).get<double>();
    throw std::runtime_error("no local crowd in the match of seed " + match.at("seed").dump());
}

const std::vector<Measure>& Measures() {
    // Built on the first call and kept; the order here is the order of the rows in the table.
    static const std::vector<Measure> measures = {
        {"local_place_index", [](const nlohmann::json& m) { return m.at("local_place_index").get<double>(); }},
        {"units_at_end", [](const nlohmann::json& m) { return m.at("units_at_end").get<double>(); }},
        {"local_units", [](const nlohmann::json& m) { return LocalCrowdField(m, "units"); }},
        {"local_kills", [](const nlohmann::json& m) { return LocalCrowdField(m, "kills"); }},
        {"match_kills",
         [](const nlohmann::json& m) {
             // The sum runs over every crowd, the local one included: crowds with 3, 0 and 5 kills
             // give 8.
             double kills = 0;
             for (const auto& crowd : m.at("crowds")) kills += crowd.at("kills").get<double>();
             return kills;
         }},
    };
    return measures;
}

// `matches` keeps every line read, duplicates too, while `seeds` is a set: a match read twice
// weighs twice in the statistics but has one key here.
struct Side {
    std::vector<nlohmann::json> matches;
    std::set<std::string> seeds;
};

void ReadFile(const fs::path& file, Side& side) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string line;
    // Blank lines are counted as well, so the number in an error is the line's real place in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The "\r" covers lines with Windows line ends, which getline may leave on an otherwise
        // blank line.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json match;
        try {
            // Each line must be a whole JSON value, so an object spread over several lines fails
            // at its first one. The two fields are looked up here so that a foreign file is
            // reported with its name and line; the other fields are first read in Column, whose
            // errors carry neither.
            match = nlohmann::json::parse(line);
            (void)match.at("seed");
            (void)match.at("crowds");
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": not a line of crowd simulate --json (" + e.what() + ")");
        }
        // A missing "match" counts as 1, so seed 7 alone gives the key "7/1". The key has to be
        // built before the match is moved away below.
        side.seeds.insert(match.at("seed").dump() + "/" + match.value("match", nlohmann::json(1)).dump());
        side.matches.push_back(std::move(match));
    }
}

Side ReadSide(const std::vector<std::string>& paths) {
    Side side;
    for (const std::string& path : paths) {
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            // Looks only at the folder's own entries, not at subfolders, and the extensions must
            // be in lower case.
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file() &&
                    (entry.path().extension() == ".json" || entry.path().extension() == ".jsonl"))
                    files.push_back(entry.path());
            // Directory iteration has no defined order; sorting makes the order of the matches,
            // and which bad file is reported first, repeatable.
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) ReadFile(file, side);
        } else {
            // A path named directly is read whatever its extension.
            ReadFile(path, side);
        }
    }
    return side;
}

std::vector<double> Column(const Side& side, const Measure& measure) {
    std::vector<double> values;
    values.reserve(side.matches.size());
    for (const auto& match : side.matches) values.push_back(measure.read(match));
    return values;
}

}  // namespace

// Returns 0 when all measures are kept, 1 when some measure changed and 2 when a set is empty or
// an exception ends the run. Option errors and --help leave earlier, with the code CLI11 chooses.
int main(int argc, char** argv) {
    CLI::App app{"Compares two sets of crowd simulate --json results, measure by measure"};
    std::vector<std::string> oldPaths, newPaths;
    // Used only when there are too many relabellings to try them all: 10 matches against 10 have
    // 184756, within the default limit of 200000, so this count is then ignored.
    int draws = 20000;
    double alpha = 0.01;
    app.add_option("--old", oldPaths, "Files or folders of the first set")->required();
    app.add_option("--new", newPaths, "Files or folders of the second set")->required();
    // Random draws cannot give a p-value below 1 / (draws + 1), so the minimum of 100 bottoms out
    // at 1/101, about 0.0099, just under the default alpha.
    app.add_option("--draws", draws, "Random relabellings of the permutation test")->check(CLI::Range(100, 10000000));
    app.add_option("--alpha", alpha, "The p-value below which a distribution counts as changed")
        ->check(CLI::Range(0.0, 1.0));
    CLI11_PARSE(app, argc, argv);

    try {
        const Side before = ReadSide(oldPaths);
        const Side after = ReadSide(newPaths);
        // An empty side would still produce a mean of 0 and p-values of 1, which look like
        // results, so the run stops before the table.
        if (before.matches.empty() || after.matches.empty()) {
            std::cerr << "crowd_simcompare: no matches in " << (before.matches.empty() ? "--old" : "--new") << "\n";
            return 2;
        }
        // The note on the seeds is information only: nothing below pairs matches by seed, and the
        // exit code does not depend on it.
        std::cout << "matches: old " << before.matches.size() << ", new " << after.matches.size()
                  << (before.seeds == after.seeds ? " (the same seeds)" : " (the seeds differ)") << "\n\n";
        std::cout << "| measure | n old | n new | mean old (se) | mean new (se) | gap | 2 se of gap | means | KS D | "
                     "p asymptotic | p permutation | distribution |\n";
        std::cout << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        bool allKept = true;
        for (const Measure& measure : Measures()) {
            const std::vector<double> a = Column(before, measure), b = Column(after, measure);
            const SimCompare::Summary sa = SimCompare::Summarize(a), sb = SimCompare::Summarize(b);
            // New minus old, so a positive gap means that the measure rose.
            const double gap = sb.mean - sa.mean;
            // The errors of the two means add as squares: 0.3 and 0.4 give 0.5, so a gap of up to
            // 1.0 passes.
            const double twoSe =
                2 * std::sqrt(sa.standardError * sa.standardError + sb.standardError * sb.standardError);
            const double d = SimCompare::KolmogorovSmirnovD(a, b);
            const double pAsymptotic = SimCompare::KolmogorovSmirnovAsymptoticP(d, a.size(), b.size());
            const double pPermutation = SimCompare::KolmogorovSmirnovPermutationP(a, b, draws);
            // The bound is inclusive so that two constant, equal samples (gap 0, error 0) count as
            // kept. With one match on each side both errors are 0, and any difference counts as
            // changed.
            const bool meansKept = std::abs(gap) <= twoSe;
            // Both p-values must lie strictly above alpha; one at or below it marks the row as
            // changed.
            const bool distributionKept = pPermutation > alpha && pAsymptotic > alpha;
            // One failed check settles the verdict, but the loop goes on so that the table is
            // complete.
            allKept = allKept && meansKept && distributionKept;
            char row[512];
            std::snprintf(
                row, sizeof row,
                "| %s | %zu | %zu | %.3f (%.3f) | %.3f (%.3f) | %+.3f | %.3f | %s | %.4f | %.4f | %.4f | %s |\n",
                measure.name, sa.n, sb.n, sa.mean, sa.standardError, sb.mean, sb.standardError, gap, twoSe,
                meansKept ? "kept" : "CHANGED", d, pAsymptotic, pPermutation, distributionKept ? "kept" : "CHANGED");
            std::cout << row;
        }
        std::cout << "\n"
                  << (allKept ? "all measures kept" : "some measure changed") << " (means within two standard "
                  << "errors of their gap; KS p > " << alpha << ")\n";
        return allKept ? 0 : 1;
    } catch (const std::exception& e) {
        // Rows printed before the failure stay on standard output, so a partial table can come
        // with exit code 2.
        std::cerr << "crowd_simcompare: " << e.what() << "\n";
        return 2;
    }
}
