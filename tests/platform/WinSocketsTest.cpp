// The Windows sockets stand-in over POSIX: a loopback connection with Windows' time-out
// option, non-blocking mode and error numbers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <string>

#include "platform/win/WinSockets.h"

namespace {

// A listening loopback socket of the test's own, on a port the system chose.
class Listener {
public:
    // The port in address_ is still zero at bind, which lets the system pick a free one;
    // getsockname then writes the chosen port back into address_. Address() is fit for connecting
    // only because that call comes after bind.
    Listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // An in-out argument: getsockname reads the room it has from it, so it must hold the full
        // size beforehand.
        socklen_t length = sizeof address_;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address_), sizeof address_);
        ::listen(fd_, 1);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address_), &length);
    }
    ~Listener() { ::close(fd_); }
    const win::SOCKADDR_IN& Address() const { return address_; }
    // Waits for a connection and hands over its plain POSIX descriptor, which the caller must
    // close. The listen queue completes a connection on its own, so one thread can connect first
    // and accept afterwards.
    int Accept() const { return ::accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    win::SOCKADDR_IN address_{};
};

// Uses EXPECT and not ASSERT, since a fatal assertion returns void and this function returns a
// socket. A failure is therefore recorded while the test goes on, and the caller must close the
// result.
win::SOCKET Connected(const Listener& listener)
{
    const win::SOCKET s = win::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(s, win::INVALID_SOCKET);
    EXPECT_EQ(win::connect(s, reinterpret_cast<const win::SOCKADDR*>(&listener.Address()), sizeof(win::SOCKADDR_IN)),
              0);
    return s;
}

TEST(WinSockets, AReceiveThatOutlastsItsTimeOutAnswersWSAETIMEDOUT)
{
    win::WSADATA data;
    ASSERT_EQ(win::WSAStartup(win::MAKEWORD(2, 2), &data), 0);
    Listener listener;
    const win::SOCKET s = Connected(listener);
    const int peer = listener.Accept();
    // Windows takes this time-out as a DWORD of milliseconds, where POSIX takes a timeval.
    const win::DWORD milliseconds = 50;
    ASSERT_EQ(
        win::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds),
        0);
    char buffer[16];
    EXPECT_EQ(win::recv(s, buffer, sizeof buffer, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAETIMEDOUT);

    // Sending after the time-out shows that the connection outlives it. The six bytes are sent
    // before the peer closes, so they must be read first, and only the receive after them answers
    // 0.
    ASSERT_EQ(::send(peer, "answer", 6, 0), 6);
    ::close(peer);
    EXPECT_EQ(win::recv(s, buffer, sizeof buffer, 0), 6);
    EXPECT_EQ(std::string(buffer, 6), "answer");
    EXPECT_EQ(win::recv(s, buffer, sizeof buffer, 0), 0);  // the peer closed
    EXPECT_EQ(win::shutdown(s, win::SD_BOTH), 0);
    EXPECT_EQ(win::closesocket(s), 0);
    win::WSACleanup();
}

TEST(WinSockets, ANonBlockingSocketWithNothingToReadWouldBlock)
{
    Listener listener;
    const win::SOCKET s = Connected(listener);
    const int peer = listener.Accept();
    unsigned long on = 1;
    ASSERT_EQ(win::ioctlsocket(s, win::FIONBIO, &on), 0);
    char buffer[4];
    EXPECT_EQ(win::recv(s, buffer, sizeof buffer, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEWOULDBLOCK);
    // The zero time-out of the poll makes it answer at once: 0 means that no entry is ready, which
    // agrees with the receive that would have blocked.
    win::WSAPOLLFD poll{static_cast<int>(s), POLLIN, 0};
    EXPECT_EQ(win::WSAPoll(&poll, 1, 0), 0);
    unsigned long off = 0;
    EXPECT_EQ(win::ioctlsocket(s, win::FIONBIO, &off), 0);
    EXPECT_EQ(win::ioctlsocket(s, 0, &off), win::SOCKET_ERROR);  // no other command
    ::close(peer);
    win::closesocket(s);
}

TEST(WinSockets, TheLookUpGivesTheLoopbackAddressAndTheWindowsTimeOutNeedsADword)
{
    win::ADDRINFOA hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    win::ADDRINFOA* found = nullptr;
    ASSERT_EQ(win::getaddrinfo("127.0.0.1", nullptr, &hints, &found), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<const win::SOCKADDR_IN*>(found->ai_addr)->sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    win::freeaddrinfo(found);

    const win::SOCKET s = win::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // One byte is less than the DWORD the option needs, so the call must fail instead of reading
    // past the value.
    const char shortValue = 1;
    EXPECT_EQ(win::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &shortValue, 1), win::SOCKET_ERROR);
    win::closesocket(s);
}

}  // namespace
