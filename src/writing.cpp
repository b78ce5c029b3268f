#include "writing.h"

#include <atomic>

namespace {

std::atomic<const char *> file_name{nullptr};
static_assert(handler_safe<const char *>);
std::atomic<phase> file_phase{phase::none};
static_assert(handler_safe<phase>);
std::atomic<int> file_left{0};
static_assert(handler_safe<int>);
// Whether the file was opened through the link noted below, and whether
// that open created the link's target (which a give-up may read as it is
// set).
std::atomic<bool> file_through{false};
std::atomic<bool> file_created{false};
static_assert(handler_safe<bool>);

#ifndef _WIN32
// The link: noted before the file is marked through, read only once it is.
bool link_noted = false;
dev_t link_dev = 0;
ino_t link_ino = 0;
#endif

} // namespace

void mark_file(const char *name, phase p, int left)
{
    if (name != nullptr) {
        file_name.store(name);
    }
    file_left.store(left);
    if (p == phase::opening) {
        file_through.store(false);
        file_created.store(false);
    }
    file_phase.store(p);
}

file_mark marked()
{
    phase p = file_phase.load();
    return {file_name.load(), p, file_left.load()};
}

#ifndef _WIN32
void mark_through(const char *name)
{
    struct stat at {};
    link_noted = lstat(name, &at) == 0 && S_ISLNK(at.st_mode);
    link_dev = at.st_dev;
    link_ino = at.st_ino;
    file_through.store(true);
}

void mark_created(bool created)
{
    file_created.store(created);
}

bool is_the_link(const struct stat &at)
{
    return file_through.load() && link_noted && at.st_dev == link_dev && at.st_ino == link_ino;
}

bool target_created()
{
    return file_created.load();
}
#endif
