// A storage root that takes no writes, for the end-to-end runs: preloaded into the JVM
// (LD_PRELOAD), it stands between the whole process and the C library's file calls, and for
// paths below one folder it answers as a full or a read-only file system would. The library's
// own file code runs unchanged and meets the real error codes, wherever it writes from (the
// engine's atomic writes, the patch files, the profile pictures, the media-scanner marker).
//
//   ZUNK_STORAGE_FAULT=full       no file there can be created, truncated or grown and no
//                                 folder made (ENOSPC); reading, renaming and removing work, and
//                                 so does writing over the bytes a file holds already (opened
//                                 for writing without creating, truncating or appending, through
//                                 open and write/pwrite: what a disk with no free block allows)
//   ZUNK_STORAGE_FAULT=readonly   nothing there changes at all (EROFS); reading works
//   ZUNK_STORAGE_FAULT_ROOT=DIR   the folder (absolute); without both variables nothing changes
//
// A name that is there already answers a make-folder or a remove as the file system would
// (EEXIST, ENOENT, ...): the call goes through. Paths are compared as written, after a
// relative one is joined to its folder (the working folder, or the folder a descriptor holds).
// C, so the JVM gets no second C++ runtime.
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int s_error;   // 0 off, else ENOSPC (full) or EROFS (read-only)
static char s_root[PATH_MAX];
static char s_realRoot[PATH_MAX];

static void trimSlashes(char* path) {
    size_t n = strlen(path);
    while (n > 1 && path[n - 1] == '/') path[--n] = '\0';
}

static void readyLimits(void);

__attribute__((constructor)) static void readSettings(void) {
    readyLimits();
    const char* mode = getenv("ZUNK_STORAGE_FAULT");
    const char* root = getenv("ZUNK_STORAGE_FAULT_ROOT");
    if (!mode || !root || root[0] != '/' || strlen(root) >= sizeof s_root) return;
    if (strcmp(mode, "full") == 0) s_error = ENOSPC;
    else if (strcmp(mode, "readonly") == 0) s_error = EROFS;
    else return;
    strcpy(s_root, root);
    trimSlashes(s_root);
    if (!realpath(s_root, s_realRoot)) strcpy(s_realRoot, s_root);
}

static int startsWithFolder(const char* path, const char* folder) {
    size_t n = strlen(folder);
    return n > 0 && strncmp(path, folder, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

// Whether the path (relative ones to dirfd) lies in the root.
static int inRoot(int dirfd, const char* path) {
    if (!s_error || !path) return 0;
    char full[PATH_MAX * 2];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0) return 0;
            base[n] = '\0';
        }
        snprintf(full, sizeof full, "%s/%s", base, path);
    }
    return startsWithFolder(full, s_root) || startsWithFolder(full, s_realRoot);
}

static int exists(int dirfd, const char* path) {
    struct stat st;
    return fstatat(dirfd, path, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

static int refuse(void) {
    errno = s_error;
    return -1;
}

static int writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0; }

// A full root: descriptors opened to write over a file's own bytes, with the size they may not
// pass (-1: not one of them).
#define TRACKED_FDS 4096
static off_t s_limit[TRACKED_FDS];
static int s_limitsReady;

static void readyLimits(void) {
    if (s_limitsReady) return;
    for (int i = 0; i < TRACKED_FDS; ++i) s_limit[i] = -1;
    s_limitsReady = 1;
}

static off_t limitOf(int fd) {
    readyLimits();
    return fd >= 0 && fd < TRACKED_FDS ? s_limit[fd] : -1;
}

// A write-open that a full root lets through: an existing regular file, neither created,
// truncated nor appended to.
static int overwrites(int dirfd, const char* path, int flags) {
    if (s_error != ENOSPC || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0) return 0;
    struct stat st;
    return fstatat(dirfd, path, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// After such an open: the descriptor may write up to the file's present size.
static int track(int fd) {
    if (fd < 0) return fd;
    struct stat st;
    readyLimits();
    if (fd >= TRACKED_FDS || fstat(fd, &st) != 0) {
        close(fd);
        return refuse();
    }
    s_limit[fd] = st.st_size;
    return fd;
}

// Whether a write-open is refused; *over set when it is let through as an overwrite.
static int refused(int dirfd, const char* path, int flags, int* over) {
    *over = 0;
    if (!writes(flags) || !inRoot(dirfd, path)) return 0;
    if (overwrites(dirfd, path, flags)) {
        *over = 1;
        return 0;
    }
    return 1;
}

static int modeWrites(const char* mode) { return mode && strpbrk(mode, "wa+") != NULL; }

#define NEXT(name, type) static type real_##name; if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenAtFn)(int, const char*, int, ...);
typedef int (*Open2Fn)(const char*, int);
typedef int (*OpenAt2Fn)(int, const char*, int);
typedef FILE* (*FopenFn)(const char*, const char*);
typedef int (*CreatFn)(const char*, mode_t);
typedef int (*MkdirFn)(const char*, mode_t);
typedef int (*MkdirAtFn)(int, const char*, mode_t);
typedef int (*PathFn)(const char*);
typedef int (*UnlinkAtFn)(int, const char*, int);
typedef int (*RenameFn)(const char*, const char*);
typedef int (*RenameAtFn)(int, const char*, int, const char*);
typedef int (*RenameAt2Fn)(int, const char*, int, const char*, unsigned int);

static mode_t modeArg(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    NEXT(open, OpenFn);
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArg(flags, args);
    va_end(args);
    int over;
    if (refused(AT_FDCWD, path, flags, &over)) return refuse();
    int r = real_open(path, flags, mode);
    return over ? track(r) : r;
}

int open64(const char* path, int flags, ...) {
    NEXT(open64, OpenFn);
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArg(flags, args);
    va_end(args);
    int over;
    if (refused(AT_FDCWD, path, flags, &over)) return refuse();
    int r = real_open64(path, flags, mode);
    return over ? track(r) : r;
}

int openat(int dirfd, const char* path, int flags, ...) {
    NEXT(openat, OpenAtFn);
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArg(flags, args);
    va_end(args);
    int over;
    if (refused(dirfd, path, flags, &over)) return refuse();
    int r = real_openat(dirfd, path, flags, mode);
    return over ? track(r) : r;
}

int openat64(int dirfd, const char* path, int flags, ...) {
    NEXT(openat64, OpenAtFn);
    va_list args;
    va_start(args, flags);
    mode_t mode = modeArg(flags, args);
    va_end(args);
    int over;
    if (refused(dirfd, path, flags, &over)) return refuse();
    int r = real_openat64(dirfd, path, flags, mode);
    return over ? track(r) : r;
}

// The checked forms a fortified build calls.
int __open_2(const char* path, int flags) {
    NEXT(__open_2, Open2Fn);
    int over;
    if (refused(AT_FDCWD, path, flags, &over)) return refuse();
    int r = real___open_2(path, flags);
    return over ? track(r) : r;
}

int __open64_2(const char* path, int flags) {
    NEXT(__open64_2, Open2Fn);
    int over;
    if (refused(AT_FDCWD, path, flags, &over)) return refuse();
    int r = real___open64_2(path, flags);
    return over ? track(r) : r;
}

int __openat_2(int dirfd, const char* path, int flags) {
    NEXT(__openat_2, OpenAt2Fn);
    int over;
    if (refused(dirfd, path, flags, &over)) return refuse();
    int r = real___openat_2(dirfd, path, flags);
    return over ? track(r) : r;
}

int creat(const char* path, mode_t mode) {
    NEXT(creat, CreatFn);
    if (inRoot(AT_FDCWD, path)) return refuse();
    return real_creat(path, mode);
}

int creat64(const char* path, mode_t mode) {
    NEXT(creat64, CreatFn);
    if (inRoot(AT_FDCWD, path)) return refuse();
    return real_creat64(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
    NEXT(fopen, FopenFn);
    if (modeWrites(mode) && inRoot(AT_FDCWD, path)) {
        errno = s_error;
        return NULL;
    }
    return real_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    NEXT(fopen64, FopenFn);
    if (modeWrites(mode) && inRoot(AT_FDCWD, path)) {
        errno = s_error;
        return NULL;
    }
    return real_fopen64(path, mode);
}

int mkdir(const char* path, mode_t mode) {
    NEXT(mkdir, MkdirFn);
    if (inRoot(AT_FDCWD, path) && !exists(AT_FDCWD, path)) return refuse();
    return real_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
    NEXT(mkdirat, MkdirAtFn);
    if (inRoot(dirfd, path) && !exists(dirfd, path)) return refuse();
    return real_mkdirat(dirfd, path, mode);
}

// Removing and renaming: refused on a read-only root only (a full one still frees space).
static int frozen(int dirfd, const char* path) {
    return s_error == EROFS && inRoot(dirfd, path) && exists(dirfd, path);
}

int unlink(const char* path) {
    NEXT(unlink, PathFn);
    if (frozen(AT_FDCWD, path)) return refuse();
    return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    NEXT(unlinkat, UnlinkAtFn);
    if (frozen(dirfd, path)) return refuse();
    return real_unlinkat(dirfd, path, flags);
}

int rmdir(const char* path) {
    NEXT(rmdir, PathFn);
    if (frozen(AT_FDCWD, path)) return refuse();
    return real_rmdir(path);
}

int remove(const char* path) {
    NEXT(remove, PathFn);
    if (frozen(AT_FDCWD, path)) return refuse();
    return real_remove(path);
}

int rename(const char* from, const char* to) {
    NEXT(rename, RenameFn);
    if (frozen(AT_FDCWD, from) || (s_error == EROFS && inRoot(AT_FDCWD, to))) return refuse();
    return real_rename(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
    NEXT(renameat, RenameAtFn);
    if (frozen(fromfd, from) || (s_error == EROFS && inRoot(tofd, to))) return refuse();
    return real_renameat(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
    NEXT(renameat2, RenameAt2Fn);
    if (frozen(fromfd, from) || (s_error == EROFS && inRoot(tofd, to))) return refuse();
    return real_renameat2(fromfd, from, tofd, to, flags);
}

// Writing through a descriptor of an overwrite: never past the bytes the file held.
typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef int (*TruncFn)(int, off_t);
typedef int (*CloseFn)(int);

static size_t allowed(int fd, off_t at, size_t count) {
    off_t limit = limitOf(fd);
    if (limit < 0) return count;
    if (at >= limit) return 0;
    return (off_t)count > limit - at ? (size_t)(limit - at) : count;
}

ssize_t write(int fd, const void* buf, size_t count) {
    NEXT(write, WriteFn);
    if (limitOf(fd) >= 0) {
        off_t at = lseek(fd, 0, SEEK_CUR);
        size_t n = at < 0 ? 0 : allowed(fd, at, count);
        if (n == 0 && count > 0) return refuse();
        return real_write(fd, buf, n);
    }
    return real_write(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    NEXT(pwrite, PwriteFn);
    size_t n = allowed(fd, offset, count);
    if (n == 0 && count > 0) return refuse();
    return real_pwrite(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    NEXT(pwrite64, PwriteFn);
    size_t n = allowed(fd, offset, count);
    if (n == 0 && count > 0) return refuse();
    return real_pwrite64(fd, buf, n, offset);
}

int ftruncate(int fd, off_t length) {
    NEXT(ftruncate, TruncFn);
    off_t limit = limitOf(fd);
    if (limit >= 0 && length > limit) return refuse();
    int r = real_ftruncate(fd, length);
    if (r == 0 && limit >= 0) s_limit[fd] = length;
    return r;
}

int ftruncate64(int fd, off_t length) {
    NEXT(ftruncate64, TruncFn);
    off_t limit = limitOf(fd);
    if (limit >= 0 && length > limit) return refuse();
    int r = real_ftruncate64(fd, length);
    if (r == 0 && limit >= 0) s_limit[fd] = length;
    return r;
}

int close(int fd) {
    NEXT(close, CloseFn);
    if (limitOf(fd) >= 0) s_limit[fd] = -1;
    return real_close(fd);
}
