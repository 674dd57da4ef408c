/*
 * Exercises the asynchronous GET and POST calls against an HTTP server run by the test, and the
 * decoder that turns body bytes into UTF-8 text. A request starts on a scene frame, is carried out
 * by a worker in real time and reports through a callback on the main thread, so a test must keep
 * running frames while it waits. Outcome records what the callbacks deliver, and the fixture
 * supplies server, scene and waiting. GET takes one request at a time, while POST lets several run
 * together. Destroying the node that carries a request drops it without a callback.
 */
#include "framework/Vek_WWW.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/HttpText.h"
#include "framework/Vek_WWWPost.h"
#include "platform/Log.h"
#include "support/TestHttpServer.h"

namespace pushfold {
namespace {

using namespace std::chrono_literals;
using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;

constexpr double kFrame = 1.0 / 60.0;
// Longest real wait before a test gives up. It lies above the 10 s given to ordinary requests, so
// their own time-out would show first.
constexpr auto kPatience = 20s;

// Multi-byte characters across every 256-byte (and 256-character) boundary.
std::string JapaneseBody() {
    // 134 pieces of 4 bytes and 266 of 6 make 2132 bytes in UTF-8 but 800 characters, so mixing up
    // the two counts would change the body.
    std::string body;
    for (int i = 0; i < 400; ++i) {
        body += (i % 3 == 0) ? "a日" : "本語";
    }
    return body;
}

TestHttpResponse Route(const TestHttpRequest& request) {
    if (request.target == "/text") {
        return {200, JapaneseBody(), {}, false};
    }
    if (request.target == "/agent") {
        return {200, request.Header("user-agent"), {}, false};
    }
    // The one answer with the last field set. The time-out and cancel tests use it to keep a
    // request open.
    if (request.target == "/hang") {
        return {200, "", {}, true};
    }
    // Returns the method and the raw body, so a test can inspect the multipart text as it was
    // sent.
    if (request.target == "/form") {
        return {200, request.method + "\n" + request.body, {}, false};
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. "/n/first" answers "first", so a reply shows which request it belongs to.
    if (request.target.rfind("/n/", 0) == 0) {
        return {200, request.target.substr(3), {}, false};
    }
    return {404, "missing", {}, false};
}

// One caller's view: what reached which callback, and on which thread.
struct Outcome {
    std::vector<std::string> successes;
    std::vector<std::string> errors;
    bool offMainThread = false;

    // Both callbacks hold a pointer to this Outcome, so it has to stay in place and outlive the
    // requests it is given to.
    Vek_WWW::TextAction Success() {
        return [this](const std::string& text) {
            Note();
            successes.push_back(text);
        };
    }
    Vek_WWW::TextAction Error() {
        return [this](const std::string& text) {
            Note();
            errors.push_back(text);
        };
    }
    std::size_t Count() const { return successes.size() + errors.size(); }

private:
    // The |= keeps one call on a wrong thread on record even when later calls come on the right
    // one.
    void Note() { offMainThread |= std::this_thread::get_id() != main; }
    // Set when the Outcome is built, so it holds the test's own thread, the one that runs the
    // frames.
    std::thread::id main = std::this_thread::get_id();
};

struct WWWFixture : ::testing::Test {
    // Declared before the scene and so destroyed after it: the server is still there while the
    // scene's nodes are torn down.
    TestHttpServer server{Route};
    Scene scene;

    void SetUp() override {
        Vek_WWW::Initialize(scene);
        Vek_WWWPost::Initialize(scene);
    }
    // The static state outlasts a test, so it is reset here, while the scene still exists.
    void TearDown() override {
        Vek_WWW::Reset();
        Vek_WWWPost::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.AdvanceFrame(kFrame);
        }
    }
    // Runs frames (in real time, so the worker makes progress) until `done`.
    template <class Done>
    bool RunUntil(Done done) {
        // The limit turns a callback that does not come into a false result instead of a hang. The
        // condition is tested first, so one that already holds runs no frame.
        const auto limit = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            scene.AdvanceFrame(kFrame);
            // Each pass adds 1/60 s of scene time but may take little more than 1 ms, so scene
            // time can run far ahead of the real clock.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // A part of the line is enough here, which suits messages that wrap other text, such as that
    // of an exception.
    bool Logged(const std::string& text) const {
        for (const LogLine& line : Log::PeekCaptured()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

using WWWGet = WWWFixture;

TEST_F(WWWGet, BodyArrivesIntactOnTheMainThreadAsAndroid) {
    Outcome text;
    Outcome agent;
    Vek_WWW::GetServerResponceAsync(server.Url("/text"), 10, text.Success(), text.Error());
    ASSERT_TRUE(RunUntil([&] { return text.Count() == 1; }));
    EXPECT_EQ(text.successes, std::vector<std::string>{JapaneseBody()});
    EXPECT_FALSE(text.offMainThread);

    Vek_WWW::GetServerResponceAsync(server.Url("/agent"), 10, agent.Success(), agent.Error());
    ASSERT_TRUE(RunUntil([&] { return agent.Count() == 1; }));
    EXPECT_EQ(agent.successes, std::vector<std::string>{"Android"});
}

TEST_F(WWWGet, TheCallbackComesNoEarlierThanTheFrameAfterTheCall) {
    Outcome outcome;
    Vek_WWW::GetServerResponceAsync(server.Url("/n/x"), 10, outcome.Success(), outcome.Error());
    // Real time passes but no frame runs. Had the call itself sent the request, the local server
    // would have had ample time to answer.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(outcome.Count(), 0u) << "the request waits a frame before it starts";
    Frames(1);
    EXPECT_TRUE(Vek_WWW::isConnecting);
    ASSERT_TRUE(RunUntil([&] { return outcome.Count() == 1; }));
    EXPECT_FALSE(Vek_WWW::isConnecting);
}

// The address comes from a function because the server and its port exist only at run time. The
// error text must begin with kind.
struct FailureCase {
    const char* name;
    std::string (*url)(const TestHttpServer&);
    float timeoutSecond;
    const char* kind;
};

TEST_F(WWWGet, EveryFailureEndsInOneErrorCallbackNamingItsKind) {
    // The last case needs its own check in the code under test: NaN compares false with every
    // number, so a test for timeout <= 0 would let it through.
    const FailureCase cases[] = {
        {"refused connection",
         [](const TestHttpServer&) {
             return "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/";
         },
         2, "Connection: "},
        {"no answer in time", [](const TestHttpServer& s) { return s.Url("/hang"); }, 0.3f, "Timeout: "},
        {"error status", [](const TestHttpServer& s) { return s.Url("/missing"); }, 10, "HttpStatus: "},
        {"another scheme", [](const TestHttpServer&) { return std::string("file:///etc/passwd"); }, 10,
         "Refused: "},
        {"time-out of zero", [](const TestHttpServer& s) { return s.Url("/text"); }, 0, "Refused: "},
        {"time-out not a number", [](const TestHttpServer& s) { return s.Url("/text"); }, std::nanf(""),
         "Refused: "},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        const auto start = std::chrono::steady_clock::now();
        // The cases share one scene, so each also shows that the failure before it freed the
        // facility. A call refused as a second request runs no callback, and the wait would run
        // out.
        Vek_WWW::GetServerResponceAsync(c.url(server), c.timeoutSecond, outcome.Success(), outcome.Error());
        ASSERT_TRUE(RunUntil([&] { return outcome.Count() == 1; }));
        // Gives a second callback the chance to arrive, which would make the count 2.
        Frames(3);
        EXPECT_TRUE(outcome.successes.empty());
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(outcome.errors[0].rfind(c.kind, 0), 0u) << outcome.errors[0];
        EXPECT_FALSE(outcome.offMainThread);
        if (std::string(c.kind) == "Timeout: ") {
            // The time-out must go by the real clock. Counted in scene time, 0.3 s is 18 frames,
            // which RunUntil can get through in far less than 300 ms.
            EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
        }
    }
}

TEST_F(WWWGet, AnEnormousTimeOutCountsAsNoLimit) {
    Outcome outcome;
    // 1e30 s is more than a 64-bit count even of whole seconds can hold (about 9.2e18), so it
    // cannot simply be converted to a clock duration.
    Vek_WWW::GetServerResponceAsync(server.Url("/n/x"), 1e30f, outcome.Success(), outcome.Error());
    ASSERT_TRUE(RunUntil([&] { return outcome.Count() == 1; }));
    EXPECT_EQ(outcome.successes, std::vector<std::string>{"x"});
}

TEST_F(WWWGet, ASecondRequestWhileOneIsInFlightIsRefusedAndTheFirstStillCompletes) {
    Outcome first;
    Outcome second;
    Vek_WWW::GetServerResponceAsync(server.Url("/n/first"), 10, first.Success(), first.Error());
    // Refusal shows only in the log: neither callback of the second request runs, and the server
    // sees one request.
    Vek_WWW::GetServerResponceAsync(server.Url("/n/second"), 10, second.Success(), second.Error());
    ASSERT_TRUE(RunUntil([&] { return first.Count() == 1; }));
    Frames(5);
    EXPECT_EQ(first.successes, std::vector<std::string>{"first"});
    EXPECT_EQ(second.Count(), 0u);
    EXPECT_TRUE(Logged("Vek_WWW: a second API request was started while one is running"));
    EXPECT_TRUE(Logged("Vek_WWW Internet connection is not permission Simultaneous connection"));
    EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(WWWGet, ARequestStartedInsideASuccessCallbackProceeds) {
    Outcome second;
    bool firstDone = false;
    // The inner call is made while the first request's callback is still running, and that must
    // not count as a simultaneous connection. The error callback is left out, as it is optional.
    Vek_WWW::GetServerResponceAsync(server.Url("/n/one"), 10, [&](const std::string&) {
        firstDone = true;
        Vek_WWW::GetServerResponceAsync(server.Url("/n/two"), 10, second.Success(), second.Error());
    });
    ASSERT_TRUE(RunUntil([&] { return second.Count() == 1; }));
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(second.successes, std::vector<std::string>{"two"});
}

TEST_F(WWWGet, WithoutCallbacksItCompletesSilentlyAndFreesTheFacility) {
    Vek_WWW::GetServerResponceAsync(server.Url("/n/quiet"));
    // This frame starts the request. Without it the wait below could find the flag still false and
    // pass before anything had run.
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return !Vek_WWW::isConnecting; }));
    Outcome next;
    Vek_WWW::GetServerResponceAsync(server.Url("/n/next"), 10, next.Success(), next.Error());
    ASSERT_TRUE(RunUntil([&] { return next.Count() == 1; }));
    EXPECT_EQ(next.successes, std::vector<std::string>{"next"});
}

TEST_F(WWWGet, ACallbackThatThrowsStillFreesTheFacility) {
    Vek_WWW::GetServerResponceAsync(server.Url("/n/x"), 10,
                                    [](const std::string&) { throw std::runtime_error("caller's bug"); });
    Frames(1);
    // The exception must not escape from AdvanceFrame either, or it would end the test here.
    ASSERT_TRUE(RunUntil([] { return !Vek_WWW::isConnecting; }));
    EXPECT_TRUE(Logged("caller's bug"));
}

TEST_F(WWWGet, DestroyingTheNodeDropsTheRequestAndANewNodeServesTheNext) {
    Outcome dropped;
    Vek_WWW::GetServerResponceAsync(server.Url("/hang"), 30, dropped.Success(), dropped.Error());
    Frames(2);
    ASSERT_TRUE(Vek_WWW::isConnecting);
    const auto start = std::chrono::steady_clock::now();
    // The request still has nearly all of its 30 s left, so finishing within 5 s means the worker
    // was interrupted.
    scene.Root().Find("Vek_WWW").Destroy();
    Frames(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the worker is stopped, not waited out";
    EXPECT_FALSE(Vek_WWW::isConnecting);

    Vek_WWW::Initialize(scene);
    Outcome next;
    Vek_WWW::GetServerResponceAsync(server.Url("/n/after"), 10, next.Success(), next.Error());
    ASSERT_TRUE(RunUntil([&] { return next.Count() == 1; }));
    EXPECT_EQ(next.successes, std::vector<std::string>{"after"});
    // Checked last, so that a late callback had the whole of the next request in which to turn up.
    EXPECT_EQ(dropped.Count(), 0u);
}

TEST_F(WWWGet, WithNoNodeToRunOnTheErrorCallbackRunsAtOnce) {
    Vek_WWW::Reset();
    scene.Root().Find("Vek_WWW").Destroy();
    Outcome outcome;
    Vek_WWW::GetServerResponceAsync(server.Url("/n/x"), 10, outcome.Success(), outcome.Error());
    // No frame has run since the call, so the callback must have come from inside it.
    EXPECT_EQ(outcome.errors.size(), 1u);
}

using WWWPost = WWWFixture;

TEST_F(WWWPost, SendsOnePartPerEntryAndReturnsTheBody) {
    Outcome outcome;
    Vek_WWWPost::GetServerResponceAsync(server.Url("/form"), {{"name", "田中"}, {"score", "12"}}, 10,
                                        outcome.Success(), outcome.Error());
    ASSERT_TRUE(RunUntil([&] { return outcome.Count() == 1; }));
    ASSERT_EQ(outcome.successes.size(), 1u);
    const std::string& echo = outcome.successes[0];
    EXPECT_EQ(echo.rfind("POST\n", 0), 0u);
    // The value has to follow its name after one blank line, so a further header line inside the
    // part would fail the search.
    const std::size_t name = echo.find("name=\"name\"\r\n\r\n田中\r\n");
    const std::size_t score = echo.find("name=\"score\"\r\n\r\n12\r\n");
    EXPECT_NE(name, std::string::npos) << echo;
    EXPECT_NE(score, std::string::npos) << echo;
    EXPECT_LT(name, score) << "in the map's order";
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    // Compared as a prefix, because the part boundary follows the type in this header.
    EXPECT_EQ(received[0].Header("content-type").rfind("multipart/form-data", 0), 0u);
}

TEST_F(WWWPost, SeveralRunSideBySide) {
    Outcome a;
    Outcome b;
    // An empty form is allowed. Both requests are started before any frame, which for GET would
    // have had the second one refused.
    Vek_WWWPost::GetServerResponceAsync(server.Url("/n/a"), {}, 10, a.Success(), a.Error());
    Vek_WWWPost::GetServerResponceAsync(server.Url("/n/b"), {}, 10, b.Success(), b.Error());
    ASSERT_TRUE(RunUntil([&] { return a.Count() == 1 && b.Count() == 1; }));
    EXPECT_EQ(a.successes, std::vector<std::string>{"a"});
    EXPECT_EQ(b.successes, std::vector<std::string>{"b"});
}

TEST_F(WWWPost, AnErrorStatusIsLoggedAndReported) {
    Outcome outcome;
    Vek_WWWPost::GetServerResponceAsync(server.Url("/missing"), {{"k", "v"}}, 10, outcome.Success(),
                                        outcome.Error());
    ASSERT_TRUE(RunUntil([&] { return outcome.Count() == 1; }));
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0].rfind("HttpStatus: ", 0), 0u);
    // The log must contain the complete text handed to the callback.
    EXPECT_TRUE(Logged(outcome.errors[0]));
}

TEST_F(WWWPost, DestroyingTheNodeCancelsTheTransferWithoutACallback) {
    Outcome outcome;
    Vek_WWWPost::GetServerResponceAsync(server.Url("/hang"), {}, 30, outcome.Success(), outcome.Error());
    Frames(2);
    scene.Root().Find("Vek_WWWPost").Destroy();
    // Frames, real time and frames again: the worker gets time to finish and the scene gets the
    // chance to deliver, so a late callback would be counted.
    Frames(2);
    std::this_thread::sleep_for(100ms);
    Frames(2);
    EXPECT_EQ(outcome.Count(), 0u);
}

// The bytes are a std::string and not a C string, because one case contains a zero byte.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

TEST(HttpText, BodiesDecodeAsUtf8WithOneReplacementPerBrokenSequence) {
    // U+FFFD, the replacement character, written out as its three UTF-8 bytes.
    const std::string r = "\xEF\xBF\xBD";
    // A sequence that starts well and is cut short gives one replacement for all its bytes: E6 97
    // before z becomes one, and z survives. Where the second byte is not allowed after the first,
    // each byte counts alone: ED permits 80 to 9F next, so ED A0 80 gives three, and F4 permits 80
    // to 8F, so F4 90 80 80 gives four. The zero-byte case passes its length of 3, since the
    // literal would otherwise end after the a.
    const DecodeCase cases[] = {
        {"plain and multi-byte", "ab日本\xF0\x9F\x83\x8F", "ab日本\xF0\x9F\x83\x8F"},
        {"stray continuation bytes", "a\x80\x80z", "a" + r + r + "z"},
        {"cut three-byte sequence", "\xE6\x97z", r + "z"},
        {"cut at the very end", "ok\xE6\x97", "ok" + r},
        {"overlong two-byte", "\xC0\xAF", r + r},
        {"encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"invalid lead byte", "\xFFx", r + "x"},
        {"embedded zero", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.name;
    }
}

}  // namespace
}  // namespace pushfold
