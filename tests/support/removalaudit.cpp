// Preloaded into a test program and the processes it starts: every removal
// of a file or folder and every rename (which replaces what lies at its
// target) is appended to the file named by FOLVEX_REMOVAL_AUDIT, one line
// each: the monotonic time in µs, the pid and its parent's pid, what the
// process was started as, the call, the absolute path (and the rename's
// target), the result and the frames that made the call. A test that finds
// files missing reads from it which process removed them and when, whatever
// code path did it: the program's own helpers, Qt's or SQLite's.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What the process was started as: its first two words of the command line.
const char *startedAs()
{
    static char text[160];
    if (text[0] != '\0')
        return text;
    char line[4096];
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    ssize_t size = fd >= 0 ? ::read(fd, line, sizeof line - 1) : -1;
    if (fd >= 0)
        ::close(fd);
    if (size <= 0) {
        std::snprintf(text, sizeof text, "?");
        return text;
    }
    line[size] = '\0';
    const char *first = line;
    const char *slash = std::strrchr(first, '/');
    const size_t firstLength = std::strlen(first);
    const char *second = firstLength + 1 < size_t(size) ? first + firstLength + 1 : "";
    std::snprintf(text, sizeof text, "%s %s", slash ? slash + 1 : first, second);
    return text;
}

// The path as absolute, relative to the folder of dirfd (or the working
// folder).
void absolutePath(int dirfd, const char *path, char *out, size_t size)
{
    if (!path) {
        std::snprintf(out, size, "(null)");
        return;
    }
    if (path[0] == '/') {
        std::snprintf(out, size, "%s", path);
        return;
    }
    char base[PATH_MAX] = "?";
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base))
            std::snprintf(base, sizeof base, "?");
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t length = ::readlink(link, base, sizeof base - 1);
        base[length > 0 ? length : 0] = '\0';
    }
    std::snprintf(out, size, "%s/%s", base, path);
}

void note(const char *call, int dirfd, const char *path, int targetDirfd, const char *target, int result,
          int error)
{
    const char *auditFile = std::getenv("FOLVEX_REMOVAL_AUDIT");
    if (!auditFile || !*auditFile)
        return;
    char from[PATH_MAX + 64];
    absolutePath(dirfd, path, from, sizeof from);
    char to[PATH_MAX + 64] = "";
    if (target) {
        char resolved[PATH_MAX + 64];
        absolutePath(targetDirfd, target, resolved, sizeof resolved);
        std::snprintf(to, sizeof to, " -> %s", resolved);
    }
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    void *frames[12];
    const int count = backtrace(frames, 12);
    char **names = backtrace_symbols(frames, count);
    char line[8192];
    int used = std::snprintf(line, sizeof line, "%lld pid %d ppid %d [%s] %s %s%s = %d%s%s |",
                             (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000, int(::getpid()),
                             int(::getppid()), startedAs(), call, from, to, result, result != 0 ? " " : "",
                             result != 0 ? std::strerror(error) : "");
    // The frames past this file's own, shortened to the function's name.
    for (int i = 2; names && i < count && used > 0 && used < int(sizeof line) - 2; ++i) {
        const char *name = std::strchr(names[i], '(');
        const char *end = name ? std::strchr(name, '+') : nullptr;
        if (name && end && end > name + 1)
            used += std::snprintf(line + used, sizeof line - size_t(used), " %.*s", int(end - name - 1), name + 1);
        else
            used += std::snprintf(line + used, sizeof line - size_t(used), " ?");
    }
    std::free(names);
    if (used <= 0)
        return;
    if (used > int(sizeof line) - 2)
        used = int(sizeof line) - 2;
    line[used++] = '\n';
    // One append of the whole line: the lines of processes running side by
    // side do not mix.
    const int fd = ::open(auditFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const ssize_t written = ::write(fd, line, size_t(used));
    (void)written;
    ::close(fd);
}

template<typename T>
T real(const char *name)
{
    return reinterpret_cast<T>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int unlink(const char *path)
{
    static auto call = real<int (*)(const char *)>("unlink");
    const int result = call(path);
    const int error = errno;
    note("unlink", AT_FDCWD, path, AT_FDCWD, nullptr, result, error);
    errno = error;
    return result;
}

extern "C" int unlinkat(int dirfd, const char *path, int flags)
{
    static auto call = real<int (*)(int, const char *, int)>("unlinkat");
    const int result = call(dirfd, path, flags);
    const int error = errno;
    note((flags & AT_REMOVEDIR) ? "unlinkat-dir" : "unlinkat", dirfd, path, AT_FDCWD, nullptr, result, error);
    errno = error;
    return result;
}

extern "C" int rmdir(const char *path)
{
    static auto call = real<int (*)(const char *)>("rmdir");
    const int result = call(path);
    const int error = errno;
    note("rmdir", AT_FDCWD, path, AT_FDCWD, nullptr, result, error);
    errno = error;
    return result;
}

extern "C" int remove(const char *path)
{
    static auto call = real<int (*)(const char *)>("remove");
    const int result = call(path);
    const int error = errno;
    note("remove", AT_FDCWD, path, AT_FDCWD, nullptr, result, error);
    errno = error;
    return result;
}

extern "C" int rename(const char *from, const char *to)
{
    static auto call = real<int (*)(const char *, const char *)>("rename");
    const int result = call(from, to);
    const int error = errno;
    note("rename", AT_FDCWD, from, AT_FDCWD, to, result, error);
    errno = error;
    return result;
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static auto call = real<int (*)(int, const char *, int, const char *)>("renameat");
    const int result = call(fromDir, from, toDir, to);
    const int error = errno;
    note("renameat", fromDir, from, toDir, to, result, error);
    errno = error;
    return result;
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static auto call = real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    const int result = call ? call(fromDir, from, toDir, to, flags)
                            : int(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    const int error = errno;
    note("renameat2", fromDir, from, toDir, to, result, error);
    errno = error;
    return result;
}
