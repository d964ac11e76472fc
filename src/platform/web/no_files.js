// The page has no files: its standard input, output and error are the
// page itself, and no signal ever comes. These few descriptor calls are
// answered here, so that the page goes without emscripten's file system
// (half its script, and a good part of its start). Errors are WASI's
// numbers: EBADF 8, ENOSYS 52, ESPIPE 70.
mergeInto(LibraryManager.library, {
    // The end-signal pipe stays closed: nothing would write to it.
    __syscall_pipe__deps: [],
    __syscall_pipe: function (fds) { return -52; },
    __syscall_open__deps: [],
    __syscall_open: function (path, flags, varargs) { return -52; },
    // Descriptors 0 to 2 are open, each a character device (a console).
    __syscall_fcntl64__deps: [],
    __syscall_fcntl64: function (fd, command, varargs) { return fd >= 0 && fd <= 2 ? 0 : -8; },
    fd_fdstat_get__deps: [],
    fd_fdstat_get: function (fd, stat) {
        if (fd < 0 || fd > 2)
            return 8;
        HEAP8[stat >> 0] = 2;
        return 0;
    },
    // Nothing ever arrives on standard input: keys come from the page.
    __syscall_poll__deps: [],
    __syscall_poll: function (fds, count, timeout) { return 0; },
    fd_read__deps: [],
    fd_read: function (fd, iov, iovcnt, read) {
        HEAP32[read >> 2] = 0;
        return fd >= 0 && fd <= 2 ? 0 : 8;
    },
    fd_seek__deps: [],
    fd_seek: function (fd, offsetLow, offsetHigh, whence, position) { return fd >= 0 && fd <= 2 ? 70 : 8; },
});
