// Test helper: a small HTTP server on 127.0.0.1 in a thread of the test process. It
// serves a bounded number of connections from its script, one answer each: it reads the
// request up to its blank line, then sends the answer (or nothing), and then closes, or
// holds the connection open until the client closes it. Every wait is bounded, so the
// server always ends by itself.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tsltest {

class LoopbackHttpServer {
public:
    enum class After { close, holdOpen };
    struct Reply {
        std::string answer;
        After after = After::close;
        bool answers = true;  // false: reads the request and never sends anything
    };

    explicit LoopbackHttpServer(std::vector<Reply> script) : script_(std::move(script))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port_; }  // 0 when the server could not listen
    // The requests received so far, one per connection.
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static std::string Ok(const std::string& body, const std::string& lineEnd = "\r\n")
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain" + lineEnd + "Connection: close" + lineEnd + lineEnd + body;
    }

private:
    static constexpr int kPollMilliseconds = 50;
    static constexpr int kMaxWaitMilliseconds = 20000;  // the longest any client is waited for

    // Waits for the socket to be readable; false when stopped or after the longest wait.
    bool WaitReadable(int fd) const
    {
        for (int waited = 0; waited < kMaxWaitMilliseconds && !stop_; waited += kPollMilliseconds) {
            pollfd poll{fd, POLLIN, 0};
            if (::poll(&poll, 1, kPollMilliseconds) > 0) return true;
        }
        return false;
    }

    void Serve()
    {
        for (const Reply& reply : script_) {
            if (!WaitReadable(listener_)) return;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            Answer(client, reply);
            ::close(client);
        }
    }

    void Answer(int client, const Reply& reply)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
            if (received <= 0) break;
            request.append(buffer, static_cast<size_t>(received));
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        if (reply.answers) {
            for (size_t sent = 0; sent < reply.answer.size();) {
                const ssize_t now =
                    ::send(client, reply.answer.data() + sent, reply.answer.size() - sent, MSG_NOSIGNAL);
                if (now <= 0) break;
                sent += static_cast<size_t>(now);
            }
            if (reply.after == After::close) return;
        }
        // Held open: until the client closes its side, or the longest wait.
        while (WaitReadable(client))
            if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }

    std::vector<Reply> script_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace tsltest
