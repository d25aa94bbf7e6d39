// Writes the rule base of a project's fuzzy controller and the inputs it read over one page, for
// make_fuzzy_loop_fixture.m: record_fuzzy_loop PROJECT.mv > fuzzy_loop_run.txt
#include "blocks/block_library.h"
#include "fuzzy_loop_recording.h"

#include <cstdio>

namespace {

// The first 2 s hold the whole transient; after it every 25th step shows that the loop stays settled.
// The toolkit takes about a second a point, so the steps between are left out.
bool Kept(int step) { return step < 200 || step % 25 == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_fuzzy_loop PROJECT.mv\n");
        return 2;
    }
    mivo::InstallBlockLibrary();
    const mivo::fuzzyloop::Recording r = mivo::fuzzyloop::RecordFuzzyLoop(argv[1]);
    if (!r.error.empty()) {
        std::fprintf(stderr, "record_fuzzy_loop: %s\n", r.error.c_str());
        return 1;
    }
    for (const std::string& line : r.ruleBase.lines) std::printf("%s\n", line.c_str());
    for (const mivo::fuzzyloop::Sample& s : r.samples) {
        if (!Kept(s.step)) continue;
        std::printf("sample %d %.17g", s.step, s.t);
        for (double x : s.inputs) std::printf(" %.17g", x);
        std::printf("\n");
    }
    return 0;
}
