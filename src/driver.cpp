#include "driver.h"

#include "case_files.h"
#include "case_triple.h"
#include "say.h"
#include "signals.h"
#include "step_count.h"
#include "writing.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>

namespace {

// Standard output's buffer for the case files. Given one, the runtime need
// not size one of its own: on Linux, where the stream stays open from file
// to file, that saves the lookup (fstat) of the first file; on Windows,
// where freopen lets the buffer go with each file, an allocation a file.
char file_buffer[BUFSIZ];

// Points the case stream at a new, empty file called name. The open's own
// reason is kept when it fails, and a file that could not be opened is
// neither created nor truncated. The file is marked from just before the
// open until it is finished, with the phase it is in: a stop that gives the
// case up removes it only once the open has put it on standard output, and
// while the open still waits (a FIFO no one reads), or after it failed
// (the mark stays at opening, with descriptor 1 free), leaves what stands
// at the name as it stands.
bool open_file(const char *name, int &error)
{
    mark_file(name, phase::opening);
#ifdef _WIN32
    if (std::freopen(name, "w", case_stream()) == nullptr) {
        error = reason();
        return false;
    }
    // Only a saving: should it fail, the runtime's own buffer serves.
    (void)std::setvbuf(case_stream(), file_buffer, _IOFBF, sizeof file_buffer);
#else
    // The case descriptor is the lowest free one (writing.h), so the file
    // takes it, and the case stream writes on it as it stands: one open,
    // and nothing to move.
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP) {
        // O_NOFOLLOW refuses only a symbolic link at the name (or a loop of
        // them): it is written through, as ever, and marked so, with which
        // link it is (a link there later that is not it is another
        // program's). Its target is opened as it stands, and created only
        // where there is none, so that a target the open made is known.
        // Only such a name costs these calls more.
        mark_through(name);
        fd = open(name, O_WRONLY | O_TRUNC);
        if (fd < 0 && errno == ENOENT) {
            fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
            mark_created(fd >= 0);
        }
    }
    if (fd < 0) {
        error = reason();
        return false;
    }
    if (fd != case_fd) {
        // A close reported as done that left the descriptor open (musl
        // reports a close's EINTR as success, whether or not the kernel
        // freed it): the file is moved onto the case descriptor all the same.
        if (dup2(fd, case_fd) < 0) {
            error = reason();
            (void)close(fd);
            return false;
        }
        (void)close(fd);
    }
    std::clearerr(case_stream());
#endif
    mark_file(name, phase::open);
    // From here the file's errors are read off errno: a write the runtime
    // loses may leave nothing else behind but the stream's error indicator.
    errno = 0;
    return true;
}

// Closes the case descriptor, so that
// a failed close is seen. The stream itself stays for the next file, which
// then takes the freed descriptor number. On Windows the runtime's freopen
// closes the file itself, and a failed close is not seen.
bool close_file()
{
#ifdef _WIN32
    return true;
#else
    return close(case_fd) == 0;
#endif
}

// Completes the file the case stream is attached to, into which it has
// just printed its line: pushes the line out and closes the file, or else
// lets the file go and removes it (removal_error says why it is left, if it
// is). The Windows runtime may lose a write to a full device with fflush
// still saying all went well: only the error indicator shows it.
bool finish_file(const char *name, int printed, int &error, int &removal_error)
{
    // Each test runs only after the one before it passed, so errno still
    // holds the reason of the call that failed.
    if (printed >= 0 && std::fflush(case_stream()) == 0 && std::ferror(case_stream()) == 0) {
        // From here the file is let go; a give-up before its close returns
        // removes it by its name.
        mark_file(name, phase::closing);
        if (close_file()) {
            mark_file(nullptr, phase::none);
            return true;
        }
        error = reason();
        removal_error = discard(name);
        mark_file(name, phase::failed, removal_error);
    } else {
        error = reason();
#ifdef _WIN32
        // Windows cannot remove an open file, and no other program can move
        // or remove one that the runtime holds open: it is let go first,
        // then removed by its name.
        (void)std::fclose(case_stream());
        removal_error = discard(name);
        mark_file(name, phase::failed, removal_error);
#else
        // Removed while still open, so that only the file casegen opened
        // goes, whatever another program has put at the name since. The
        // stream and what it still holds are let go then, however long
        // that takes: a give-up meanwhile has nothing more to remove.
        removal_error = discard_open(name);
        mark_file(name, phase::failed, removal_error);
        (void)std::fclose(case_stream());
#endif
    }
    // The mark stays: a give-up while the failure is still being reported
    // names a file left.
    return false;
}

// Lets go of whatever the case descriptor was at start (a terminal, a pipe,
// nothing), so that the first case file takes it, and gives the case
// stream the case files' buffer.
void release_stdout()
{
#ifndef _WIN32
    // Nothing was written to it; closed at start, this fails, and that is
    // fine too.
    (void)close(case_fd);
    (void)std::setvbuf(case_stream(), file_buffer, _IOFBF, sizeof file_buffer);
#endif
}

// Writes both files of case k.
failure run_case(long long k)
{
    int error = 0;
    int removal_error = 0;
    name_in(k);
    if (!open_file(infile, error)) {
        return {infile, error, 0};
    }
    triple t = draw_case_triple();
    if (!finish_file(infile, std::fprintf(case_stream(), CASE_IN_LINE, t[0], t[1], t[2]), error,
                     removal_error)) {
        return {infile, error, removal_error};
    }

    name_out(k);
    if (!open_file(outfile, error)) {
        return {outfile, error, 0};
    }
    if (!finish_file(outfile,
                     std::fprintf(case_stream(), CASE_OUT_LINE, count_steps(t[0], t[1], t[2])),
                     error, removal_error)) {
        return {outfile, error, removal_error};
    }
    return {nullptr, 0, 0};
}

} // namespace

failure write_cases(long long count)
{
    if (count < 1) {
        return {nullptr, 0, 0};
    }
    release_stdout();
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
