// Windows sockets over POSIX sockets.
#include "platform/win/WinSockets.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win {

namespace {

// Kept per thread, so a failure on one thread never shows in another's WSAGetLastError. Calls that
// succeed leave the old value standing.
thread_local int lastError = 0;

int Fd(SOCKET s) { return static_cast<int>(s); }

// A connect under way gives EINPROGRESS on POSIX, where Windows answers WSAEWOULDBLOCK, so both
// "try later" codes become that one. Others are shifted by 10000: Linux's ECONNREFUSED, 111,
// becomes 10111.
int WindowsError(int posixError)
{
    switch (posixError) {
    case EAGAIN:
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case ETIMEDOUT: return WSAETIMEDOUT;
    default: return 10000 + posixError;  // no caller tells the others apart
    }
}

// Must run right after the failing call, since the next library call may overwrite errno. It
// returns SOCKET_ERROR so that a caller can end with it.
int Failed()
{
    lastError = WindowsError(errno);
    return SOCKET_ERROR;
}

}  // namespace

int WSAStartup(WORD version, WSADATA* data)
{
    if (data) *data = {version, MAKEWORD(2, 2)};
    return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return lastError; }

int getaddrinfo(const char* node, const char* service, const ADDRINFOA* hints, ADDRINFOA** result)
{
    return ::getaddrinfo(node, service, hints, result);
}

void freeaddrinfo(ADDRINFOA* info) { ::freeaddrinfo(info); }

SOCKET socket(int family, int type, int protocol)
{
    // SOCK_CLOEXEC keeps the descriptor from being inherited by programs the process starts.
    const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        Failed();
        return INVALID_SOCKET;
    }
    return static_cast<SOCKET>(fd);
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length)
{
    if (level == SOL_SOCKET && (name == SO_RCVTIMEO || name == SO_SNDTIMEO)) {
        if (!value || length != static_cast<int>(sizeof(DWORD))) return Failed();
        DWORD milliseconds = 0;
        std::memcpy(&milliseconds, value, sizeof milliseconds);
        // timeval wants whole seconds and a microsecond part below one million: 2500 ms becomes 2
        // s and 500000 µs. Zero means no time-out on both systems.
        const timeval time{static_cast<time_t>(milliseconds / 1000),
                           static_cast<suseconds_t>(milliseconds % 1000) * 1000};
        return ::setsockopt(Fd(s), level, name, &time, sizeof time) == 0 ? 0 : Failed();
    }
    return ::setsockopt(Fd(s), level, name, value, static_cast<socklen_t>(length)) == 0 ? 0 : Failed();
}

int getsockopt(SOCKET s, int level, int name, char* value, int* length)
{
    socklen_t size = length ? static_cast<socklen_t>(*length) : 0;
    if (::getsockopt(Fd(s), level, name, value, &size) != 0) return Failed();
    if (length) *length = static_cast<int>(size);
    return 0;
}

int ioctlsocket(SOCKET s, long command, unsigned long* argument)
{
    if (command != FIONBIO || !argument) {
        lastError = 10022;  // WSAEINVAL
        return SOCKET_ERROR;
    }
    // The flags are read first and written back with one bit changed, so the descriptor's other
    // status flags survive.
    const int flags = ::fcntl(Fd(s), F_GETFL);
    if (flags < 0) return Failed();
    const int wanted = *argument ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(Fd(s), F_SETFL, wanted) == 0 ? 0 : Failed();
}

int connect(SOCKET s, const SOCKADDR* address, int length)
{
    return ::connect(Fd(s), address, static_cast<socklen_t>(length)) == 0 ? 0 : Failed();
}

int WSAPoll(WSAPOLLFD* fds, unsigned long count, int timeOut)
{
    int ready = 0;
    // A signal can interrupt the wait with EINTR, which is no socket error to the caller, so the
    // poll is made again.
    do ready = ::poll(fds, static_cast<nfds_t>(count), timeOut);
    while (ready < 0 && errno == EINTR);
    return ready < 0 ? Failed() : ready;
}

int send(SOCKET s, const char* data, int length, int flags)
{
    // Without MSG_NOSIGNAL, sending to a peer that has closed raises SIGPIPE, which ends the
    // process by default. The result can be less than the length asked for.
    const ssize_t sent = ::send(Fd(s), data, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
    return sent < 0 ? Failed() : static_cast<int>(sent);
}

int recv(SOCKET s, char* buffer, int length, int flags)
{
    ssize_t received = 0;
    do received = ::recv(Fd(s), buffer, static_cast<size_t>(length), flags);
    while (received < 0 && errno == EINTR);
    if (received < 0) {
        // On a blocking socket EAGAIN is Linux's receive time-out, which Windows calls one.
        const int error = errno;
        // The error was saved first because this fcntl can change errno itself.
        const bool blocking = (::fcntl(Fd(s), F_GETFL) & O_NONBLOCK) == 0;
        lastError = (error == EAGAIN && blocking) ? WSAETIMEDOUT : WindowsError(error);
        return SOCKET_ERROR;
    }
    return static_cast<int>(received);
}

int shutdown(SOCKET s, int how)
{
    const int posixHow = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
    return ::shutdown(Fd(s), posixHow) == 0 ? 0 : Failed();
}

int closesocket(SOCKET s) { return ::close(Fd(s)) == 0 ? 0 : Failed(); }

}  // namespace win
