/*
 * Runs WebRequest against a small HTTP server on the loopback address, so the answers are fixed
 * and no outside network is needed. A test creates a request with Get, sends it, and then calls
 * Poll itself through Wait until isDone turns true. Status, text, headers and error are read after
 * that point. The failure and abort cases show that a request which goes wrong still ends, with a
 * non-empty error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "engine/WebRequest.h"

using engine::WebRequest;

namespace {

// Polls as a frame loop would, until the request ends or about ten seconds pass.
void Wait(WebRequest& r) {
    // The turn limit makes a stuck request fail at the caller's isDone check instead of hanging
    // the run. The second isDone check skips the sleep after the poll that finished the request.
    for (int i = 0; i < 10000 && !r.isDone(); ++i) {
        r.Poll();
        if (!r.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

TEST(WebRequestTest, GetReadsStatusBodyAndHeadersWhateverTheirCase) {
    LoopbackServer server([](const std::string&) {
        // The same header is sent twice in different case, so the lookup must ignore case and
        // return the later value.
        return LoopbackServer::Response(200, "OK", {"Date: Tue, 15 Nov 1994 08:12:31 GMT", "X-Note: first", "x-note: last"},
                                        "hello");
    });
    auto r = WebRequest::Get(server.Url("/clock?x=1"));
    EXPECT_FALSE(r->isDone());
    r->SendWebRequest();
    Wait(*r);

    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello");
    EXPECT_EQ(r->GetResponseHeader("date").value_or(""), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(r->GetResponseHeader("X-NOTE").value_or(""), "last");
    EXPECT_FALSE(r->GetResponseHeader("Missing").has_value());
    ASSERT_EQ(server.Requests().size(), 1u);
    // Calling rfind from position 0 and comparing with 0 is a starts-with test, so the path and
    // query must open the request unchanged.
    EXPECT_EQ(server.Requests()[0].rfind("GET /clock?x=1 HTTP/1.1\r\n", 0), 0u);
}

TEST(WebRequestTest, RedirectKeepsOnlyTheFinalResponsesHeaders) {
    LoopbackServer server([](const std::string& request) {
        // Any path other than /old gets the 200, so the text "there" shows that the Location was
        // followed.
        if (request.rfind("GET /old ", 0) == 0)
            return LoopbackServer::Response(302, "Found", {"Location: /new", "X-Hop: yes"}, "");
        return LoopbackServer::Response(200, "OK", {"X-Final: yes"}, "there");
    });
    auto r = WebRequest::Get(server.Url("/old"));
    r->SendWebRequest();
    Wait(*r);

    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "there");
    EXPECT_TRUE(r->GetResponseHeader("X-Final").has_value());
    EXPECT_FALSE(r->GetResponseHeader("X-Hop").has_value());
}

TEST(WebRequestTest, FailuresEndTheRequestWithAnError) {
    LoopbackServer server([](const std::string&) { return LoopbackServer::Response(404, "Not Found", {}, "no"); });

    auto missing = WebRequest::Get(server.Url("/nothing"));
    missing->SendWebRequest();
    Wait(*missing);
    ASSERT_TRUE(missing->isDone());
    // A 404 is a full answer, so the status code and the error are both set.
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(missing->error(), "HTTP error 404");

    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/");
    refused->SendWebRequest();
    Wait(*refused);
    ASSERT_TRUE(refused->isDone());
    EXPECT_NE(refused->error(), "");
    EXPECT_TRUE(refused->GetResponseHeaders().empty());

    auto other = WebRequest::Get("file:///etc/hostname");
    other->SendWebRequest();
    Wait(*other);
    ASSERT_TRUE(other->isDone());
    EXPECT_NE(other->error(), "");
    EXPECT_EQ(other->text(), "");
}

TEST(WebRequestTest, AbortEndsAWaitingRequestAtOnce) {
    LoopbackServer server([](const std::string&) { return std::string(); });   // never answers
    auto r = WebRequest::Get(server.Url("/slow"));
    r->SendWebRequest();
    // A few polls pass first, so that Abort meets a request that was sent and is still unfinished.
    for (int i = 0; i < 50; ++i) r->Poll();
    EXPECT_FALSE(r->isDone());
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    r->Poll();   // nothing left to move on
    EXPECT_EQ(r->error(), "Request aborted");
}
