#include "say.h"

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

#ifndef _WIN32
char words[std::size(worded)][64];
#endif

// The words keep_words kept for an errno value, or null.
const char *kept_words(int why)
{
#ifndef _WIN32
    for (std::size_t i = 0; i < std::size(worded); ++i) {
        if (worded[i] == why) {
            return words[i];
        }
    }
#else
    (void)why;
#endif
    return nullptr;
}

// A line being built: its text, where it ends, and its room, of which the
// line end keeps one byte.
struct line {
    char text[320];
    char *end;
};

void put(line &l, const char *text)
{
    const char *room = l.text + sizeof l.text - 1;
    while (*text != '\0' && l.end < room) {
        *l.end++ = *text++;
    }
}

// Puts "error N" for an errno value that has no words kept.
void put_number(line &l, int why)
{
    char digits[16];
    char *d = digits + sizeof digits;
    *--d = '\0';
    auto v = static_cast<unsigned>(why);
    do {
        *--d = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    put(l, "error ");
    put(l, d);
}

// Starts the line "casegen: WHAT", the start of every message.
line start(const char *what)
{
    line l{};
    l.end = l.text;
    put(l, "casegen: ");
    put(l, what);
    return l;
}

// Ends the line and writes it on standard error: a message that cannot be
// written has nowhere else to go.
void send(line &l)
{
    *l.end++ = '\n';
    auto length = static_cast<std::size_t>(l.end - l.text);
#ifdef _WIN32
    (void)std::fwrite(l.text, 1, length, stderr);
#else
    (void)write(STDERR_FILENO, l.text, length);
#endif
}

#ifndef _WIN32
// Whether standard error can take a line without blocking.
bool stderr_writable()
{
    struct pollfd err {};
    err.fd = STDERR_FILENO;
    err.events = POLLOUT;
    return poll(&err, 1, 0) == 1 && (err.revents & POLLOUT) != 0;
}
#endif

} // namespace

int reason()
{
    return errno != 0 ? errno : EIO;
}

void say(const char *what, const char *why, const char *more)
{
    line l = start(what);
    put(l, ": ");
    put(l, why);
    if (more != nullptr) {
        put(l, ": ");
        put(l, more);
    }
    send(l);
}

void say_error(const char *what, int error)
{
    say(what, std::strerror(error));
}

void say_refused(const char *what, const char *shown, const char *why)
{
    line l = start(what);
    put(l, " ");
    put(l, shown);
    put(l, " (");
    put(l, why);
    put(l, ")");
    send(l);
}

void say_left(const char *name, int failed, int why, bool in_handler)
{
    line l = start(name);
    put(l, ": ");
    if (failed != 0) {
        // Copied into the line before strerror is asked again, which may
        // hand back the same buffer.
        put(l, std::strerror(failed));
        put(l, " (");
    } else {
        put(l, "given up, ");
    }
    if (why == left_linked) {
        put(l, "removed, but the file is left under another name");
    } else {
        put(l, "not removed: ");
        if (why == left_replaced) {
            put(l, "another file stands at ");
            put(l, name);
        } else if (why == left_moved) {
            put(l, "it was moved to another name");
        } else if (why == left_through) {
            put(l, "it is a symbolic link, and its target is left partly written");
        } else if (why == left_created) {
            put(l, "it is a symbolic link, and its target, created by this run, is left partly "
                   "written");
        } else if (!in_handler) {
            put(l, std::strerror(why));
        } else if (const char *kept = kept_words(why); kept != nullptr) {
            put(l, kept);
        } else {
            put_number(l, why);
        }
    }
    if (failed != 0) {
        put(l, ")");
    }
#ifndef _WIN32
    // Should the pipe have no reader, the SIGPIPE the write raises stays
    // blocked in the handler, and changes nothing.
    if (in_handler && !stderr_writable()) {
        return;
    }
#endif
    send(l);
}

void keep_words()
{
#ifndef _WIN32
    for (std::size_t i = 0; i < std::size(worded); ++i) {
        (void)std::snprintf(words[i], sizeof words[i], "%s", std::strerror(worded[i]));
    }
#endif
}
