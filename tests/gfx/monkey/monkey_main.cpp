// monkey: the long monkey run over the whole user interface. Runs seeds one
// after the other and prints the figures; exits with 1 on the first seed
// that fails, printing what failed and how to replay it.
//
//   monkey [--seed N] [--seeds N] [--ticks N] [--segment N]
//     --seed N     the first seed (default 1); given alone, only that seed runs
//     --seeds N    how many seeds, from the first one up (default 10, or 1 with --seed)
//     --ticks N    ticks of each seed (default 100000)
//     --segment N  mean ticks of a segment, one start of the program (default 20000)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MonkeyRun.h"

namespace {

bool read_number(const char* text, long& value)
{
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < 1 || v > 1000000000000LL) return false;
    value = long(v);
    return true;
}

int usage(const char* program, const char* message)
{
    if (message) std::fprintf(stderr, "%s: %s\n", program, message);
    std::fprintf(message ? stderr : stdout,
                 "usage: %s [--seed N] [--seeds N] [--ticks N] [--segment N]\n"
                 "  --seed N     the first seed (default 1); given alone, only that seed runs\n"
                 "  --seeds N    how many seeds, from the first one up (default 10, or 1 with --seed)\n"
                 "  --ticks N    ticks of each seed (default 100000)\n"
                 "  --segment N  mean ticks of a segment, one start of the program (default 20000)\n",
                 program);
    return message ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* program = argc > 0 ? argv[0] : "monkey";
    long first_seed = 1, seeds = 10, ticks = 100000, segment = 20000;
    bool seed_given = false, seeds_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) return usage(program, nullptr);
        long* target = !std::strcmp(a, "--seed")      ? &first_seed
                       : !std::strcmp(a, "--seeds")   ? &seeds
                       : !std::strcmp(a, "--ticks")   ? &ticks
                       : !std::strcmp(a, "--segment") ? &segment
                                                      : nullptr;
        if (!target) return usage(program, (std::string("unknown option '") + a + "'").c_str());
        if (i + 1 >= argc || !read_number(argv[i + 1], *target)) {
            return usage(program, (std::string(a) + " needs a whole number from 1 up").c_str());
        }
        seed_given = seed_given || target == &first_seed;
        seeds_given = seeds_given || target == &seeds;
        ++i;
    }
    if (seed_given && !seeds_given) seeds = 1;

    MonkeyFigures total;
    for (long s = 0; s < seeds; ++s) {
        MonkeyOptions options;
        options.seed = uint64_t(first_seed + s);
        options.ticks = ticks;
        options.mean_segment_ticks = segment;
        const MonkeyFigures figures = run_monkey(options);
        std::printf("seed %llu: %ld ticks, %ld segments, %ld results added, %.1f s%s\n",
                    static_cast<unsigned long long>(options.seed), figures.ticks, figures.segments,
                    figures.results_added, figures.wall_seconds, figures.failures.empty() ? "" : ", FAILED");
        std::fflush(stdout);
        add_figures(total, figures);
        if (!figures.failures.empty()) break;
    }
    std::printf("\n%s", describe_figures(total).c_str());
    return total.failures.empty() ? 0 : 1;
}
