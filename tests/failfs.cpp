// A small file system for the end-to-end rows (FUSE): one directory of
// regular files kept in memory, whose chosen calls on a chosen name fail
// or wait as a real file system's can. Above all, a close that
// fails after it has let go of its descriptor, as Linux's close always
// does: a flush that fails (on NFS, at a full quota), which a tracer can
// only fake by skipping the call.
//
// usage: failfs [--fail-flush NAME] [--hold NAME] [--refuse-unlink] MOUNTPOINT
//   --fail-flush NAME  the flush of NAME (at each close) fails with EIO
//   --hold NAME        the create and each write of NAME wait until the
//                      file system is sent SIGUSR1, one call a signal,
//                      each said first on standard error ("holding /NAME")
//   --refuse-unlink    every removal fails with EPERM
// It stays in the foreground until the file system is unmounted.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex lock;
std::map<std::string, std::string> files; // name (no slash) -> contents
std::string fail_flush;
std::string held;
// The calls held so far, and those let go: each SIGUSR1 lets one more go.
int holds = 0;
std::atomic<int> released{0};
static_assert(std::atomic<int>::is_always_lock_free, "a handler may only touch a lock-free atomic");
bool refuse_unlink = false;

// The name of a file at the top, or empty for the top itself (or for a
// file already removed, which has no path).
std::string name_of(const char *path)
{
    return path != nullptr ? std::string(path + 1) : std::string();
}

void *fs_init(struct fuse_conn_info *, struct fuse_config *cfg)
{
    // A removal is one (not a rename to a hidden name while the file is
    // open), and the kernel caches no names and no attributes, so that
    // each call reaches this program.
    cfg->hard_remove = 1;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

extern "C" void note_release(int)
{
    released.fetch_add(1);
}

// Holds a call on the held file until the row lets it go, and says so on
// standard error first, so that the row knows when the call is held. The
// calls are held one at a time, in the order they come.
void hold_call(const char *path)
{
    if (held.empty() || name_of(path) != held) {
        return;
    }
    static std::mutex one_at_a_time;
    std::lock_guard<std::mutex> hold(one_at_a_time);
    int mine = ++holds;
    (void)std::fprintf(stderr, "holding %s\n", path);
    (void)std::fflush(stderr);
    struct timespec tick {
        0, 10000000
    };
    while (released.load() < mine) {
        (void)nanosleep(&tick, nullptr);
    }
}

int fs_getattr(const char *path, struct stat *st, struct fuse_file_info *)
{
    std::memset(st, 0, sizeof *st);
    if (path == nullptr) {
        return -ENOENT;
    }
    std::string name = name_of(path);
    if (name.empty()) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    std::lock_guard<std::mutex> hold(lock);
    auto f = files.find(name);
    if (f == files.end()) {
        return -ENOENT;
    }
    st->st_mode = S_IFREG | 0644;
    st->st_nlink = 1;
    st->st_size = static_cast<off_t>(f->second.size());
    return 0;
}

int fs_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t, struct fuse_file_info *,
               enum fuse_readdir_flags)
{
    if (!name_of(path).empty()) {
        return -ENOTDIR;
    }
    (void)fill(buf, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    (void)fill(buf, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto &f : files) {
            names.push_back(f.first);
        }
    }
    for (const auto &n : names) {
        (void)fill(buf, n.c_str(), nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    }
    return 0;
}

int fs_create(const char *path, mode_t, struct fuse_file_info *fi)
{
    fi->direct_io = 1;
    hold_call(path);
    std::lock_guard<std::mutex> hold(lock);
    files[name_of(path)].clear();
    return 0;
}

int fs_open(const char *path, struct fuse_file_info *fi)
{
    fi->direct_io = 1;
    std::lock_guard<std::mutex> hold(lock);
    auto f = files.find(name_of(path));
    if (f == files.end()) {
        return -ENOENT;
    }
    if ((fi->flags & O_TRUNC) != 0) {
        f->second.clear();
    }
    return 0;
}

int fs_truncate(const char *path, off_t size, struct fuse_file_info *)
{
    std::lock_guard<std::mutex> hold(lock);
    auto f = files.find(name_of(path));
    if (f == files.end()) {
        return -ENOENT;
    }
    f->second.resize(static_cast<std::size_t>(size));
    return 0;
}

int fs_read(const char *path, char *buf, size_t size, off_t at, struct fuse_file_info *)
{
    std::lock_guard<std::mutex> hold(lock);
    auto f = files.find(name_of(path));
    if (f == files.end()) {
        return -ENOENT;
    }
    auto from = static_cast<std::size_t>(at);
    if (from >= f->second.size()) {
        return 0;
    }
    std::size_t n = std::min(size, f->second.size() - from);
    std::memcpy(buf, f->second.data() + from, n);
    return static_cast<int>(n);
}

int fs_write(const char *path, const char *buf, size_t size, off_t at, struct fuse_file_info *)
{
    hold_call(path);
    std::lock_guard<std::mutex> hold(lock);
    auto f = files.find(name_of(path));
    if (f == files.end()) {
        return -ENOENT;
    }
    auto from = static_cast<std::size_t>(at);
    if (f->second.size() < from + size) {
        f->second.resize(from + size);
    }
    std::memcpy(&f->second[from], buf, size);
    return static_cast<int>(size);
}

int fs_flush(const char *path, struct fuse_file_info *)
{
    return !fail_flush.empty() && name_of(path) == fail_flush ? -EIO : 0;
}

int fs_unlink(const char *path)
{
    if (refuse_unlink) {
        return -EPERM;
    }
    std::lock_guard<std::mutex> hold(lock);
    return files.erase(name_of(path)) == 1 ? 0 : -ENOENT;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fail-flush" && i + 1 < argc) {
            fail_flush = argv[++i];
        } else if (a == "--hold" && i + 1 < argc) {
            held = argv[++i];
        } else if (a == "--refuse-unlink") {
            refuse_unlink = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    struct sigaction release {};
    release.sa_handler = note_release;
    release.sa_flags = SA_RESTART;
    sigemptyset(&release.sa_mask);
    (void)sigaction(SIGUSR1, &release, nullptr);
    // In the foreground, until unmounted.
    static char foreground[] = "-f";
    args.push_back(foreground);
    struct fuse_operations ops {};
    ops.init = fs_init;
    ops.getattr = fs_getattr;
    ops.readdir = fs_readdir;
    ops.create = fs_create;
    ops.open = fs_open;
    ops.truncate = fs_truncate;
    ops.read = fs_read;
    ops.write = fs_write;
    ops.flush = fs_flush;
    ops.unlink = fs_unlink;
    return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
