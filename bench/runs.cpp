// Times programs that read a case count from standard input and write files
// into the current directory, or (--keep) read the files there. Every run
// starts in an emptied directory (with --keep, in the directory as it is),
// the programs take turns run after run, and the median wall time of each
// program's runs is printed, one line a program, in seconds. Each run is
// started directly, without a shell, which keeps runs of a millisecond or
// so steady.
//
// usage: bench_runs [--keep] COUNT_FILE DIR RUNS COMMAND [: COMMAND]...
//   COMMAND: a program and its arguments; ":" alone separates two.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

void die(const char *what)
{
    std::fprintf(stderr, "bench_runs: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// Removes every entry of dir, which holds files only.
void empty(const char *dir)
{
    DIR *d = opendir(dir);
    if (d == nullptr) {
        die(dir);
    }
    int fd = dirfd(d);
    std::vector<std::string> names;
    for (dirent *e = readdir(d); e != nullptr; e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            names.emplace_back(e->d_name);
        }
    }
    for (const std::string &name : names) {
        if (unlinkat(fd, name.c_str(), 0) != 0) {
            die(name.c_str());
        }
    }
    closedir(d);
}

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// One run of the command argv (a program and its arguments, null-ended) in
// dir with standard input from count_file: its wall time.
double run(char **argv, const char *count_file, const char *dir)
{
    char *program = argv[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir);
    posix_spawn_file_actions_addopen(&actions, 0, count_file, O_RDONLY, 0);
    char *envp[] = {nullptr};
    double start = now();
    pid_t pid = 0;
    int error = posix_spawn(&pid, program, &actions, nullptr, argv, envp);
    if (error != 0) {
        errno = error;
        die(program);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        die("waitpid");
    }
    double took = now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_runs: %s: failed (status %d)\n", program, status);
        std::exit(1);
    }
    return took;
}

} // namespace

int main(int argc, char **argv)
{
    bool keep = argc > 1 && std::strcmp(argv[1], "--keep") == 0;
    if (keep) {
        --argc;
        ++argv;
    }
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: bench_runs [--keep] COUNT_FILE DIR RUNS COMMAND [: COMMAND]...\n");
        return 2;
    }
    const char *count_file = argv[1];
    const char *dir = argv[2];
    char *end = nullptr;
    long runs_asked = std::strtol(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0' || runs_asked < 1 || runs_asked > 1000000) {
        std::fprintf(stderr, "bench_runs: runs: not a number from 1 to 1000000: %s\n", argv[3]);
        return 2;
    }
    int runs = static_cast<int>(runs_asked);
    // The commands, each ended by a null pointer in place of its ":".
    std::vector<char **> commands;
    commands.push_back(argv + 4);
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], ":") == 0) {
            argv[i] = nullptr;
            commands.push_back(argv + i + 1);
        }
    }
    for (char **command : commands) {
        if (command[0] == nullptr) {
            std::fprintf(stderr, "bench_runs: an empty command\n");
            return 2;
        }
    }
    size_t programs = commands.size();
    std::vector<std::vector<double>> times(programs);
    for (int r = 0; r < runs; ++r) {
        // Each round the order turns, so that neither program always runs
        // right after the other's files were removed.
        for (size_t i = 0; i < programs; ++i) {
            size_t p = (r % 2 == 0) ? i : programs - 1 - i;
            if (!keep) {
                empty(dir);
            }
            times[p].push_back(run(commands[p], count_file, dir));
        }
    }
    if (!keep) {
        empty(dir);
    }
    for (std::vector<double> &t : times) {
        std::sort(t.begin(), t.end());
        size_t n = t.size();
        double median = n % 2 != 0 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
        std::printf("%.6f\n", median);
    }
    return 0;
}
