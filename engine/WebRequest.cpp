/*
 * Runs one HTTP GET on a curl multi handle of its own, without blocking. SendWebRequest sets up
 * the handles and makes the first Poll; each later Poll lets curl move on, and curl calls OnHeader
 * and OnBody from inside it to fill the headers and body. Success, failure and abort all end in
 * Finish, which records the error text and frees the curl handles, while the received data stays
 * readable.
 */
#include "engine/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

#include "engine/Log.h"

namespace engine {

namespace {
// curl's global setup has to come before its other calls and should happen once per process,
// however many requests are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The cast matters because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// 16 * 2^20 = 16,777,216 bytes.
constexpr size_t kMaxBody = 16u << 20;   // a clock check or a small record, never a download
}  // namespace

struct WebRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must leave the multi handle before either is cleaned up. The checks cover a
    // start that failed halfway.
    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

WebRequest::WebRequest(std::string url) : requestUrl(std::move(url)) {}

// Defined here because unique_ptr needs the complete Transfer type to delete it.
WebRequest::~WebRequest() = default;

void WebRequest::SendWebRequest() {
    if (sent) return;
    // Set before anything can fail, so a request that could not start is not tried again.
    sent = true;
    GlobalInit();
    transfer = std::make_unique<Transfer>();
    transfer->multi = curl_multi_init();
    transfer->easy = curl_easy_init();
    if (!transfer->multi || !transfer->easy) return Finish("Cannot start the request");

    CURL* e = transfer->easy;
    curl_easy_setopt(e, CURLOPT_URL, requestUrl.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "havlok");
    // The buffer lives in Transfer beside the handle, so it lasts as long as curl may write to it.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    if (timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout) * 1000L);
    if (curl_multi_add_handle(transfer->multi, e) != CURLM_OK) return Finish("Cannot start the request");
    // Starts the work in this frame instead of waiting for the caller's next Poll.
    Poll();
}

void WebRequest::Poll() {
    if (!sent || done || !transfer) return;
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(transfer->multi, &running); mc != CURLM_OK)
        return Finish(curl_multi_strerror(mc));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(transfer->multi, &left)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != transfer->easy) continue;
        CURLcode rc = msg->data.result;
        // Read before Finish, which destroys the handle.
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK) {
            // Copied out because Finish frees the buffer; curl may leave it empty, hence the
            // general text as fallback.
            std::string detail = transfer->errorBuffer;
            return Finish(detail.empty() ? curl_easy_strerror(rc) : detail);
        }
        // A 404 is a completed transfer for curl, so it becomes "HTTP error 404" here and the body
        // is kept.
        return Finish(status >= 400 ? "HTTP error " + std::to_string(status) : "");
    }
}

void WebRequest::Abort() {
    if (done) return;
    // Aborting an unsent request also uses it up: a later SendWebRequest returns at once.
    sent = true;
    Finish("Request aborted");
}

void WebRequest::Finish(std::string error) {
    done = true;
    errorText = std::move(error);
    // Callers must return right after Finish, since the handles no longer exist.
    transfer.reset();
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    // Searched from the back so that the latest of several equal names wins.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (EqualsIgnoreCase(it->first, name)) return it->second;
    return std::nullopt;
}

// curl passes one header line per call, without a terminating null, hence the explicit length.
size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    std::string_view line(data, size * count);
    // Each response of a redirect chain starts with its status line; keep the last response's headers.
    if (line.starts_with("HTTP/")) {
        r->headers.clear();
        return size * count;
    }
    auto colon = line.find(':');
    // Splits at the first colon only, so "Host: a:80" keeps "a:80". The blank line that ends the
    // headers has no colon and is skipped.
    if (colon != std::string_view::npos && colon > 0)
        r->headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return size * count;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    // Checked before appending, so the body stays within the limit. Returning fewer bytes than
    // given makes curl fail the transfer, and Poll then finishes with that error.
    if (r->body.size() + n > kMaxBody) return 0;   // curl reports a write error
    r->body.append(data, n);
    return n;
}

}  // namespace engine
