/*
 * Binds a listening socket to a free loopback port in the constructor and serves it from one
 * worker thread, one connection at a time, until the destructor stops that thread. For each
 * connection the worker reads the request, records it under the mutex and then calls the handler,
 * so the handler runs on the worker thread and not on the test's own. Static helpers compose a raw
 * response and find a refused port without a server object.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: each connection's request is read up to its blank line and
// answered with whatever the handler returns (the whole raw response). An empty answer keeps the
// connection open and silent until the server stops, like a server that never replies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    using Handler = std::function<std::string(const std::string& request)>;

    explicit LoopbackServer(Handler h) : handler(std::move(h)) {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listenFd < 0) throw std::runtime_error("socket");
        int yes = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers running side by side don't clash;
        // getsockname then reads back which one it was.
        addr.sin_port = 0;
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 8) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t len = sizeof addr;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
        portNumber = ntohs(addr.sin_port);
        // Started last, because Serve uses the listening socket and the handler at once.
        worker = std::thread([this] { Serve(); });
    }

    // The worker must be joined before the sockets are closed, as until then it may still poll
    // them or add to held. The join also waits for a handler call in progress.
    ~LoopbackServer() {
        stop = true;
        worker.join();
        for (int fd : held) ::close(fd);
        ::close(listenFd);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return portNumber; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(portNumber) + path;
    }
    // Returns a copy taken under the lock, since the worker may append while the test looks at the
    // list.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    // A port on which nothing listens: connections to it are refused.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    // Headers are given without their line ends. Status 200, reason "OK", no headers and body "hi"
    // give the status line, "Content-Length: 2", "Connection: close", a blank line and then "hi".
    static std::string Response(int status, const std::string& reason, const std::vector<std::string>& headers,
                                const std::string& body) {
        std::string r = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
        for (const auto& h : headers) r += h + "\r\n";
        r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        return r;
    }

private:
    void Serve() {
        while (!stop) {
            pollfd p{listenFd, POLLIN, 0};
            // The 20 ms timeout bounds how long an idle worker takes to notice stop.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request = ReadRequest(fd);
            {
                std::lock_guard lock(mutex);
                requests.push_back(request);
            }
            std::string answer = handler(request);
            if (answer.empty()) {
                held.push_back(fd);
                continue;
            }
            for (size_t sent = 0; sent < answer.size();) {
                // send may take only part of the answer, hence the loop. MSG_NOSIGNAL makes a
                // client that has hung up an error return here instead of a SIGPIPE that would end
                // the test process.
                ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
        }
    }

    std::string ReadRequest(int fd) {
        std::string data;
        char buf[1024];
        // The blank line can arrive split over two reads, so the whole text so far is searched. If
        // the client closes early or the server stops, whatever has arrived is returned.
        while (data.find("\r\n\r\n") == std::string::npos && !stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
        }
        return data;
    }

    Handler handler;
    int listenFd = -1;
    int portNumber = 0;
    std::atomic<bool> stop{false};
    std::thread worker;
    std::vector<int> held;   // touched by the worker only until it is joined
    mutable std::mutex mutex;
    std::vector<std::string> requests;
};
