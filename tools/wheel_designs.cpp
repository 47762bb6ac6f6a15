// Finds and checks the known designs the program ships in data/wheel-designs.txt.
//
//   wheel_designs check FILE
//       reads and proves every design of FILE, prints each, and fails when one is refused.
//   wheel_designs make [--effort N] [--seeds N] [--matches T] [--only V/T] START...
//       for every pool of 6 to 31 numbers and t = 2, 3, 4 up to 2,000 sets, the smallest of:
//       the designs for it in the START files (tools/wheel_constructions.py writes the classical
//       ones; the shipped file itself is a start, so a run never loses what an earlier one
//       found), each polished by the local searches; the design one number smaller with sets
//       added for the new number, polished (C(v+1,5,t) <= C(v,5,t) + C(v,4,t-1)); the search
//       alone with N seeds. Writes each design in the same form to standard output as soon as it
//       is found, so a long run stopped halfway keeps what it found.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>

#include "wheel/construction.h"
#include "wheel/designs.h"
#include "wheel/proof.h"

namespace {

std::string readAll(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

wheel::Pool firstNumbers(int count)
{
    wheel::Pool pool(static_cast<std::size_t>(count));
    std::iota(pool.begin(), pool.end(), 1);
    return pool;
}

std::vector<stats::NumberSet> numberSets(const std::vector<wheel::Mask>& sets)
{
    std::vector<stats::NumberSet> numbers;
    for (wheel::Mask set : sets) {
        stats::NumberSet numberSet{};
        auto* place = numberSet.begin();
        for (wheel::Mask rest = set; rest != 0; rest &= rest - 1)
            *place++ = std::countr_zero(rest) + 1;
        numbers.push_back(numberSet);
    }
    return numbers;
}

std::vector<wheel::Mask> masks(const std::vector<stats::NumberSet>& sets)
{
    std::vector<wheel::Mask> result;
    for (const auto& set : sets) {
        wheel::Mask mask = 0;
        for (int n : set)
            mask |= wheel::Mask{1} << (n - 1);
        result.push_back(mask);
    }
    return result;
}

int check(const char* file)
{
    const auto catalogue = wheel::Catalogue::read(readAll(file));
    for (int t = 2; t <= 4; ++t) {
        for (int v = wheel::MinPoolSize; v <= wheel::MaxPoolSize; ++v) {
            if (const auto* design = catalogue.find(v, t))
                std::printf("%2d %d %5zu %s\n", v, t, design->sets.size(), design->origin.c_str());
        }
    }
    for (const auto& problem : catalogue.problems())
        std::fprintf(stderr, "%s\n", problem.c_str());
    return catalogue.problems().empty() ? 0 : 1;
}

struct Options
{
    int effort = 4;
    int seeds = 3;
    int onlyPool = 0;
    int onlyMatches = 0;
    int matches = 0; // only this t, when set
    std::vector<wheel::Catalogue> starts;
};

int make(const Options& options)
{
    std::printf(
        "# Known designs for 組み合わせ保証: written by tools/wheel_designs, checked by its\n"
        "# `check` and proved again each time the program reads them.\n");
    std::map<std::pair<int, int>, wheel::KnownDesign> best;
    for (int t = 2; t <= 4; ++t) {
        if (options.matches != 0 && t != options.matches)
            continue;
        for (int v = wheel::MinPoolSize; v <= wheel::MaxPoolSize; ++v) {
            const wheel::Guarantee guarantee{t, t};
            if (wheel::lowerBound(v, guarantee) > wheel::MaxSets)
                continue;
            const bool wanted =
                options.onlyPool == 0 || (options.onlyPool == v && options.onlyMatches == t);
            const auto pool = firstNumbers(v);
            const auto began = std::chrono::steady_clock::now();
            wheel::KnownDesign found{v, t, "", {}};
            const auto consider = [&](const wheel::Wheel& wheel, const std::string& origin) {
                if (wheel.outcome != wheel::Outcome::Built ||
                    !wheel::prove(pool, guarantee, wheel.sets).holds())
                    return;
                if (found.sets.empty() || wheel.sets.size() < found.sets.size())
                    found = {v, t, origin, masks(wheel.sets)};
            };
            for (const auto& start : options.starts) {
                if (const auto* design = start.find(v, t)) {
                    // As it is, then polished: a Steiner system cannot shrink, anything else may.
                    wheel::Wheel asIs;
                    asIs.outcome = wheel::Outcome::Built;
                    asIs.sets = numberSets(design->sets);
                    consider(asIs, design->origin);
                    if (wanted) {
                        consider(
                            wheel::polish(pool, guarantee, asIs.sets, {nullptr, 7, options.effort}),
                            design->origin == "search" ? "search" : "polished");
                    }
                }
            }
            if (wanted) {
                if (const auto smaller = best.find({v - 1, t}); smaller != best.end()) {
                    consider(wheel::polish(pool, guarantee, numberSets(smaller->second.sets),
                                           {nullptr, 11, options.effort}),
                             "recursion");
                }
                consider(wheel::build(pool, guarantee), "search");
                for (int seed = 2; seed < 2 + options.seeds; ++seed) {
                    consider(
                        wheel::build(pool, guarantee,
                                     {nullptr, static_cast<std::uint64_t>(seed), options.effort}),
                        "search");
                }
            }
            if (found.sets.empty())
                continue;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::fprintf(stderr, "%2d %d/%d %5zu (bound %lld) %s  %.1f s\n", v, t, t,
                         found.sets.size(), static_cast<long long>(wheel::lowerBound(v, guarantee)),
                         found.origin.c_str(), seconds);
            best[{v, t}] = found;
            std::fputs(wheel::designText(found).c_str(), stdout);
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "make") == 0) {
        Options options;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--effort" && i + 1 < argc) {
                options.effort = std::atoi(argv[++i]);
            } else if (arg == "--seeds" && i + 1 < argc) {
                options.seeds = std::atoi(argv[++i]);
            } else if (arg == "--matches" && i + 1 < argc) {
                options.matches = std::atoi(argv[++i]);
            } else if (arg == "--only" && i + 1 < argc) {
                std::sscanf(argv[++i], "%d/%d", &options.onlyPool, &options.onlyMatches);
            } else {
                const auto catalogue = wheel::Catalogue::read(readAll(argv[i]));
                for (const auto& problem : catalogue.problems())
                    std::fprintf(stderr, "%s: %s\n", argv[i], problem.c_str());
                options.starts.push_back(catalogue);
            }
        }
        return make(options);
    }
    std::fprintf(stderr, "usage: wheel_designs check FILE | make [--effort N] [--seeds N] "
                         "[--matches T] [--only V/T] START...\n");
    return 2;
}
