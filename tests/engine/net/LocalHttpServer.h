#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// A tiny HTTP/1.1 server on 127.0.0.1 and a port the system picks, for tests that need a real
// socket: one thread, blocking sockets, one request per connection, fixed replies per path.
// Unknown paths answer 404.
class LocalHttpServer {
  public:
    struct Response {
        int status = 200;
        std::string body;
        std::string location;  // sent as a Location header when set (redirects)
    };

    LocalHttpServer() = default;
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Set up routes before start().
    void route(std::string_view path, Response response);
    // Binds and starts serving; false when no socket could be opened.
    bool start();
    void stop();

    int port() const { return port_; }
    std::string url(std::string_view path) const;
    int requestCount() const { return requests_.load(); }

  private:
    void serve();
    void answer(int connection);

    std::map<std::string, Response, std::less<>> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
