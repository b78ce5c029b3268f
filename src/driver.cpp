#include "driver.h"

#include "case_triple.h"
#include "signals.h"
#include "step_count.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>

char infile[32];
char outfile[32];

namespace {

// Each case file gets this buffer; left to itself the runtime would look
// every new file up once more (fstat) to size one.
char file_buffer[BUFSIZ];

// The reason to report for a failed call: the errno value it left, or EIO
// where it failed without setting one.
int reason(int saved)
{
    return saved != 0 ? saved : EIO;
}

// Removes a case file that failed, so that no empty or truncated case is
// left looking complete. Whatever is not a regular file (a directory in the
// way, a device the name links to) is left alone.
void discard(const char *name)
{
    struct stat st {};
    if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
        // At worst the file stays; the failure is reported either way.
        (void)std::remove(name);
    }
}

// Why name could not be opened, given the errno value freopen left. glibc's
// freopen, once the open has failed, also closes the stream's old
// descriptor, which is closed already (by close_file, or from the start),
// and that close's EBADF replaces the open's reason. So the open is tried
// once more, on its own, to recover it. Only the failure path pays for this.
int open_error(const char *name, int saved)
{
#ifdef _WIN32
    (void)name;
    return reason(saved);
#else
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        return errno;
    }
    // Whatever stopped freopen has passed; the run stops all the same, and
    // the file just made is not left behind.
    (void)close(fd);
    discard(name);
    return reason(saved);
#endif
}

// Points standard output at a new, empty file called name.
bool open_file(const char *name, int &error)
{
    if (std::freopen(name, "w", stdout) == nullptr) {
        error = open_error(name, errno);
        return false;
    }
    // Only a saving: should it fail, the runtime's own buffer serves.
    (void)std::setvbuf(stdout, file_buffer, _IOFBF, sizeof file_buffer);
    // From here the file's errors are read off errno: a write the runtime
    // loses may leave nothing else behind but the stream's error indicator.
    errno = 0;
    return true;
}

// Closes the descriptor of the file standard output is attached to, so that
// a failed close is seen (freopen would close it without a word). The
// stream itself stays for the next freopen, whose new file then takes the
// freed descriptor number: nothing is left to move or close. On Windows the
// runtime's freopen closes the file itself, and a failed close is not seen.
bool close_file()
{
#ifdef _WIN32
    return true;
#else
    return close(STDOUT_FILENO) == 0;
#endif
}

// Completes the file standard output is attached to, into which printf has
// just printed its line: pushes the line out and closes the file. freopen
// would do both when standard output moves on, but would not say if either
// failed. The Windows runtime may lose a write to a full device with fflush
// still saying all went well: only the error indicator shows it.
bool finish_file(const char *name, int printed, int &error)
{
    // Each test runs only after the one before it passed, so errno still
    // holds the reason of the call that failed.
    if (printed >= 0 && std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && close_file()) {
        return true;
    }
    error = reason(errno);
    // The stream is let go first, as Windows cannot remove an open file.
    (void)std::fclose(stdout);
    discard(name);
    return false;
}

} // namespace

failure run_case(long long k)
{
    int error = 0;
    // The buffers hold the longest name, so neither snprintf can cut it.
    (void)std::snprintf(infile, sizeof infile, ".%lld.in", k);
    if (!open_file(infile, error)) {
        return {infile, error};
    }
    triple t = draw_case_triple();
    if (!finish_file(infile, std::printf("%lld %lld %lld\n", t[0], t[1], t[2]), error)) {
        return {infile, error};
    }

    (void)std::snprintf(outfile, sizeof outfile, ".%lld.out", k);
    if (!open_file(outfile, error)) {
        return {outfile, error};
    }
    if (!finish_file(outfile, std::printf("%lld\n", count_steps(t[0], t[1], t[2])), error)) {
        return {outfile, error};
    }
    return {nullptr, 0};
}

failure write_cases(long long count)
{
    if (count < 1) {
        return {nullptr, 0};
    }
    // Counted so that the largest count ends without the case number
    // overflowing. A caught signal stops the run between cases, with both
    // files of every case begun complete.
    for (long long k = 1;; ++k) {
        failure f = run_case(k);
        if (f.name != nullptr || k == count || caught_signal() != 0) {
            return f;
        }
    }
}
