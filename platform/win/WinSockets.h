// Windows sockets, stood in over POSIX sockets: the calls a plain IPv4 TCP client makes
// (start-up, name look-up, connect, time-outs, send, receive, poll, shut-down and close).
// Addresses and look-up records are the POSIX ones, which have the Windows layout's
// members; errors are answered as Windows answers them (INVALID_SOCKET, SOCKET_ERROR).
#pragma once

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace win {

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~SOCKET(0);
constexpr int SOCKET_ERROR = -1;

constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAETIMEDOUT = 10060;
constexpr long FIONBIO = 0x8004667E;

using ADDRINFOA = ::addrinfo;
using SOCKADDR = ::sockaddr;
using SOCKADDR_IN = ::sockaddr_in;
using WSAPOLLFD = ::pollfd;

struct WSADATA {
    WORD wVersion = 0;
    WORD wHighVersion = 0;
};
inline WORD MAKEWORD(int low, int high) { return static_cast<WORD>((low & 0xFF) | ((high & 0xFF) << 8)); }

int WSAStartup(WORD version, WSADATA* data);  // 0 on success
int WSACleanup();
int WSAGetLastError();  // the calling thread's last socket error, in Windows numbers

int getaddrinfo(const char* node, const char* service, const ADDRINFOA* hints, ADDRINFOA** result);
void freeaddrinfo(ADDRINFOA* info);

SOCKET socket(int family, int type, int protocol);
// SO_RCVTIMEO and SO_SNDTIMEO take a DWORD of milliseconds, as on Windows.
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
int getsockopt(SOCKET s, int level, int name, char* value, int* length);
// FIONBIO with a nonzero value makes the socket non-blocking, 0 blocking again.
int ioctlsocket(SOCKET s, long command, unsigned long* argument);
// A non-blocking connect answers SOCKET_ERROR with WSAEWOULDBLOCK while it is under way.
int connect(SOCKET s, const SOCKADDR* address, int length);
// Time-out in milliseconds, -1 waits for ever; the number of ready sockets, 0 on time-out.
int WSAPoll(WSAPOLLFD* fds, unsigned long count, int timeOut);
int send(SOCKET s, const char* data, int length, int flags);
// 0 when the peer closed; SOCKET_ERROR with WSAETIMEDOUT when the receive time-out passed.
int recv(SOCKET s, char* buffer, int length, int flags);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);

}  // namespace win
