#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One HTTP GET that never blocks the frame: SendWebRequest() starts it and Poll(), called once a frame
// by whoever waits for it, moves it on until isDone(). No threads of ours; the transfer runs on the
// main thread. Redirects are followed; only http and https are allowed. Not copyable or movable: the
// transfer points back at it.
class WebRequest {
public:
    explicit WebRequest(std::string url);
    ~WebRequest();   // aborts a running transfer
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

    int timeout = 0;   // seconds for the whole transfer; 0 waits as long as it takes. Set before sending.

    void SendWebRequest();   // a second call is ignored
    void Poll();             // does nothing before sending or once done
    void Abort();            // ends it at once with the error "Request aborted"

    const std::string& url() const { return requestUrl; }
    bool isDone() const { return done; }
    // Empty when the transfer succeeded; also set for an HTTP status of 400 or more.
    const std::string& error() const { return errorText; }
    long responseCode() const { return status; }
    const std::string& text() const { return body; }
    // Case-insensitive; the last value when a name came more than once.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& GetResponseHeaders() const { return headers; }

private:
    struct Transfer;
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void Finish(std::string error);

    std::string requestUrl;
    std::unique_ptr<Transfer> transfer;
    bool sent = false;
    bool done = false;
    std::string errorText;
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace engine
