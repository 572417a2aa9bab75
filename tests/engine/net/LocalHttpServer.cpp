/*
 * Serves canned HTTP replies from one background thread. start() opens a loopback listener, learns
 * its port and launches serve(), which accepts one connection at a time and passes it to answer().
 * That reads the request head, looks up the path and writes the reply. stop() sets a flag, wakes
 * the thread and joins it before closing the listener. The flag and the request counter are atomic
 * because both threads use them.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace {

const char* reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send() may take only part of the data, so the loop continues from the first unsent byte.
// MSG_NOSIGNAL makes a closed peer show up as an error instead of a SIGPIPE that would end the
// test process; on error the rest is dropped.
void sendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

// Destroying a std::thread that is still joinable terminates the program, so the thread has to be
// joined here if the caller did not stop the server.
LocalHttpServer::~LocalHttpServer() {
    stop();
}

void LocalHttpServer::route(std::string_view path, Response response) {
    routes_[std::string(path)] = std::move(response);
}

bool LocalHttpServer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, when the listener and port are already set.
    thread_ = std::thread([this] { serve(); });
    return true;
}

void LocalHttpServer::stop() {
    // Covers a server that never started, failed to start or was already stopped, so the
    // destructor can follow an explicit stop().
    if (listener_ < 0) {
        return;
    }
    // Set before the shutdown, so that the loop in serve() sees it as soon as accept() returns.
    stopping_ = true;
    // Wakes the blocking accept().
    ::shutdown(listener_, SHUT_RDWR);
    // The descriptor is closed only after the join; otherwise the thread could still call accept()
    // on a number the system has reused.
    thread_.join();
    ::close(listener_);
    listener_ = -1;
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::serve() {
    while (!stopping_) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::answer(int connection) {
    // A client that connects and stays silent is dropped after two seconds without data, so it
    // cannot block the only thread, and with it stop(), forever.
    timeval timeout{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::string request;
    char buffer[1024];
    // The head ends at the blank line and may arrive in pieces. The size is tested before each
    // read, so the string can pass 16384 by up to 1023 bytes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    ++requests_;
    // "GET /path HTTP/1.1"
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = request.find(' ', pathStart + 1);
    // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so substr(4, 3) gives "/ok". A line
    // without two spaces is treated as "/".
    const std::string path = pathStart == std::string::npos || pathEnd == std::string::npos
                                 ? std::string("/")
                                 : request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Response response{404, "not found", {}};
    if (auto it = routes_.find(path); it != routes_.end()) {
        response = it->second;
    }
    std::string reply =
        "HTTP/1.1 " + std::to_string(response.status) + " " + reasonFor(response.status) + "\r\n";
    reply += "Content-Type: text/plain\r\n";
    reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (!response.location.empty()) {
        reply += "Location: " + response.location + "\r\n";
    }
    reply += "Connection: close\r\n\r\n";
    reply += response.body;
    sendAll(connection, reply);
}
