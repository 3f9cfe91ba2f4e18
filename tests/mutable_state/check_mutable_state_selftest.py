#!/usr/bin/env python3
"""The mutable-state check itself, on a scratch tree: constants of every kind are never reported and the listed
mutable items pass; then, one at a time, a planted namespace-scope variable, a planted function-local static and a
planted static data member each fail the check and are named by it, and so does an allowlist line whose item is gone.
Usage: check_mutable_state_selftest.py <check_mutable_state.py> <scratch dir>
"""
import os
import re
import shutil
import subprocess
import sys

CONSTANTS = r'''// Nothing here is mutable state.
#include <functional>
#include <string>
#include <vector>

#if defined(SOMETHING)
#define PLANTED_MACRO(x) static int x = 0;
#endif

namespace Planted {

constexpr int kA = 1;
const int kB = 2;
inline constexpr const char* kC = "c {";
const char* const kD = "d";
static const std::string kE = "e";
std::string const kF = "f";
const std::vector<std::pair<const char*, int>> kG{{"a", 1}, {"b", 2}};
extern int g_declaredElsewhere;
static const int kArray[] = {1, 2};
constexpr int kDigits = 1'000'000;
constexpr char kQuote = '"';
const char* const kRaw = R"x(a } "quoted" static int fake = 0;)x";
using Alias = int;
typedef int Other;
enum class Mode { A, B };
struct Forward;
int Function(int a, int b);
static int Helper();
std::vector<int (*)(int)>& Handlers();
template <class T>
constexpr T kPi = T(3.14);
// static int commented = 0;
/* static int alsoCommented = 0; */

struct Holder {
    static constexpr int kLimit = 4;
    static const std::string kName;
    static inline const std::vector<int> kList{1, 2};
    static Holder& Get();
    static int Count() {
        static const int kOnce = 1;
        return kOnce;
    }
    static std::function<void()> MakeHook(std::vector<int> v);
    static void (*Pick(int which))(int);
    int notStatic = 0;
    mutable int cache = 0;
    struct Inner {
        static constexpr double kHalf = 0.5;
    };
};
const std::string Holder::kName = "holder";

template <class T>
class Typed {
public:
    static constexpr T kZero{};
    static const T& Zero() { return kZero; }
};

int Use(int x) {
    static constexpr int kLocal = 3;
    static const std::string kLocalName = "local";
    static const char* const kLocalText = "text";
    for (int i = 0; i < x; ++i) {
        int plain = i;
        (void)plain;
    }
    if (x > 2) {
        const int y = static_cast<int>(x * 2);
        x += y;
    }
    const auto lambda = [](int y) {
        static const int kInLambda = 2;
        return y + kInLambda;
    };
    std::vector<int> v{1, 2, 3};
    switch (x) {
        case 1: {
            x = 2;
            break;
        }
        default: break;
    }
    return kLocal + lambda(x) + static_cast<int>(v.size());
}

}  // namespace Planted
'''

MUTABLE = r'''// Mutable state the scratch allowlist lists.
#include <optional>
#include <string>
#include <vector>

namespace Listed {
namespace {
int g_counter = 0;
static std::string g_name;
const char* g_pointer = "can be pointed elsewhere";
}  // namespace
std::optional<int> g_maybe;
thread_local int t_perThread = 0;

struct State {
    static int s_count;
    static inline std::vector<std::vector<const int*>> s_lists;
};
int State::s_count = 0;

int& Counter() {
    static int count = 0;
    return count;
}

void Twice() {
    static int a = 0, b = 0;
    ++a;
    ++b;
}

class Widget {
public:
    enum class Kind : unsigned char { Small, Large };
    Widget() : _size{1} {}
    static inline int s_made = 0;

private:
    int _size;
};

struct Registry {
    static Registry& Get() {
        static Registry* const registry = new Registry();
        return *registry;
    }
};

}  // namespace Listed
'''

ALLOWLIST = '''# the scratch tree's mutable state
match/listed.cpp g_counter a counter
match/listed.cpp g_name a name
match/listed.cpp g_pointer a pointer that can be pointed elsewhere
match/listed.cpp g_maybe a maybe
match/listed.cpp t_perThread one a thread
match/listed.cpp State::s_count a count
match/listed.cpp State::s_lists lists
match/listed.cpp Counter()::count a count
match/listed.cpp Twice()::a one
match/listed.cpp Twice()::b another
match/listed.cpp Registry::Get()::registry a registry that hands out a mutable one
match/listed.cpp Widget::s_made the widgets made
'''

PLANTS = [
    ("a namespace-scope variable", "foundation/planted.cpp",
     "namespace Planted {\nnamespace {\nstd::vector<int> plantedQueue;\n}\n}  // namespace Planted\n",
     r"foundation/planted.cpp:3: namespace-scope variable plantedQueue is mutable state"),
    ("a function-local static", "ui/planted.cpp",
     "namespace Planted {\nint NextTicket() {\n    if (true) {\n        static int planted = 0;\n"
     "        return ++planted;\n    }\n    return 0;\n}\n}  // namespace Planted\n",
     r"ui/planted.cpp:4: function-local static NextTicket\(\)::planted is mutable state"),
    ("a static data member", "services/planted.h",
     "#pragma once\nnamespace Planted {\nclass Planted {\npublic:\n    static inline bool plantedFlag = false;\n};\n}\n",
     r"services/planted.h:5: static data member Planted::plantedFlag is mutable state"),
]


def run(checker, root):
    process = subprocess.run([sys.executable, checker, root, os.path.join(root, "allowlist.txt")],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return process.returncode, process.stdout


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def fail(message):
    print("check_mutable_state_selftest: " + message)
    sys.exit(1)


def main(argv):
    if len(argv) != 3:
        fail("usage: check_mutable_state_selftest.py <check_mutable_state.py> <scratch dir>")
    checker, work = argv[1], argv[2]
    shutil.rmtree(work, ignore_errors=True)
    write(work, "engine/core/constants.h", CONSTANTS)
    write(work, "match/listed.cpp", MUTABLE)
    write(work, "allowlist.txt", ALLOWLIST)

    # The clean tree passes: every constant is left alone, every listed item is found (a missed one would be gone).
    code, out = run(checker, work)
    if code != 0:
        fail("the scratch tree, whose mutable items are all listed, was refused:\n" + out)

    for what, relative, text, expected in PLANTS:
        write(work, relative, text)
        code, out = run(checker, work)
        if code == 0:
            fail("the planted %s (%s) was not found:\n%s" % (what, relative, out))
        if not re.search(expected, out):
            fail("the report does not name the planted %s as expected (%s):\n%s" % (what, expected, out))
        if len([line for line in out.splitlines() if "is mutable state" in line]) != 1:
            fail("the report blames more than the planted %s:\n%s" % (what, out))
        os.remove(os.path.join(work, relative))

    # An item that has moved into a state object leaves its allowlist line behind: that line fails the check.
    write(work, "match/listed.cpp", MUTABLE.replace("thread_local int t_perThread = 0;\n", ""))
    code, out = run(checker, work)
    if code == 0 or not re.search(r"allowlist.txt:6: match/listed.cpp t_perThread is no longer in the sources", out):
        fail("the allowlist line of an item that is gone was not reported:\n" + out)

    shutil.rmtree(work)
    print("check_mutable_state_selftest: the planted namespace-scope variable, function-local static and static data "
          "member are each reported, a line whose item is gone is reported, constants never are")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
