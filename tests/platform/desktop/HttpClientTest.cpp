/*
 * Runs the HTTP client against a small local server whose answers are chosen by path, so each
 * outcome can be provoked without an outside network. Requests start in the background and are
 * handed back as shared objects; Finished waits on one and takes its result. Further tests parse
 * the multipart body the server received, start an openssl server with a self-signed certificate,
 * and end the client while requests are still running.
 */
#include "platform/HttpClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <random>
#include <thread>

#include "support/TempDir.h"
#include "support/TestHttpServer.h"

// POSIX leaves this declaration to the program; posix_spawnp needs it to pass the environment on.
extern char** environ;

namespace pushfold {
namespace {

using namespace std::chrono_literals;
using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;

// Long enough never to trip on a loaded machine; the waits end as soon as
// the request does.
constexpr auto kWait = 20s;

// A body with multi-byte characters across every 256-byte boundary, and
// bytes that are not text at all.
std::string MixedBody() {
    std::string body;
    // Nine bytes a turn, 2700 in all.
    for (int i = 0; i < 300; ++i) {
        body += "日本語";
    }
    // The literal has seven characters, so the length of 8 also takes in its terminator: the body
    // both holds a NUL in the middle and ends with one.
    body += std::string("\0\x01\xff end", 8);
    return body;
}

// Answers by path alone, whatever the method. The last value of a response, true only for /hang,
// keeps the server from answering, which gives the timeout and cancellation tests a request that
// cannot finish by itself.
TestHttpResponse Route(const TestHttpRequest& request) {
    const std::string& path = request.target;
    if (path == "/ok") {
        return {200, MixedBody(), {}, false};
    }
    if (path == "/hang") {
        return {200, "", {}, true};
    }
    if (path == "/redirect-file") {
        return {302, "", {{"Location", "file:///etc/passwd"}}, false};
    }
    if (path == "/redirect-ok") {
        return {302, "", {{"Location", "/ok"}}, false};
    }
    if (path == "/echo") {
        return {200, request.method + " " + request.Header("content-type"), {}, false};
    }
    // Cuts the three characters of "/n/", so "/n/4" answers "body of 4" and each reply can be
    // matched to its request.
    if (path.rfind("/n/", 0) == 0) {
        return {200, "body of " + path.substr(3), {}, false};
    }
    return {404, "no such page", {}, false};
}

HttpOptions WithTimeout(std::chrono::milliseconds timeout) {
    HttpOptions options;
    options.timeout = timeout;
    return options;
}

// A wait that runs out is recorded as a failure without stopping the test, so the checks of the
// caller still run.
HttpResult Finished(const std::shared_ptr<HttpRequest>& request) {
    EXPECT_TRUE(request->WaitFor(kWait)) << request->Url() << " never finished";
    return request->Result();
}

class HttpClientTest : public ::testing::Test {
protected:
    // Declared before the client, so it is destroyed after it: the server is still there while the
    // client ends its requests.
    TestHttpServer server_{Route};
    HttpClient client_;
};

TEST_F(HttpClientTest, GetOutcomes) {
    struct Case {
        std::string url;
        bool success;
        long status;
        HttpFailure failure;
        std::string body;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/";
    // A failure keeps what did arrive: the 404 still has its status and body, and the refused
    // redirect reports the 302 that led to it. Only the connection that was never made has status
    // 0.
    const Case cases[] = {
        {server_.Url("/ok"), true, 200, HttpFailure::None, MixedBody()},
        {server_.Url("/redirect-ok"), true, 200, HttpFailure::None, MixedBody()},
        {server_.Url("/missing"), false, 404, HttpFailure::HttpStatus, "no such page"},
        {refused, false, 0, HttpFailure::Connection, ""},
        {server_.Url("/redirect-file"), false, 302, HttpFailure::Refused, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult result = Finished(client_.Get(c.url));
        EXPECT_EQ(result.success, c.success) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.body, c.body);
        // An error text is present exactly when the request failed.
        EXPECT_EQ(result.error.empty(), c.success);
    }
}

TEST_F(HttpClientTest, SendsTheUserAgentAndNoBodyOnGet) {
    HttpOptions options;
    options.userAgent = "Android";
    ASSERT_TRUE(Finished(client_.Get(server_.Url("/ok"), options)).success);
    auto received = server_.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].Header("user-agent"), "Android");
    EXPECT_TRUE(received[0].body.empty());
}

TEST_F(HttpClientTest, RefusesWhatIsNotAnHttpUrlWithoutSendingIt) {
    // The last address needs its length of 19: 17 characters up to the slash, then the NUL and the
    // x. Without it the string would end at the slash and be a valid URL.
    const std::string urls[] = {
        "file:///etc/passwd",     "ftp://127.0.0.1/file",
        "gopher://127.0.0.1:70/", "javascript:alert(1)",
        "127.0.0.1/no-scheme",    "",
        "http://127.0.0.1/a b",   std::string("http://127.0.0.1/\0x", 19),
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto request = client_.Get(url);
        ASSERT_TRUE(request->IsDone()) << "a refused request is done at once";
        EXPECT_FALSE(request->Result().success);
        EXPECT_EQ(request->Result().failure, HttpFailure::Refused);
        EXPECT_FALSE(request->Result().error.empty());
    }
    // A zero timeout counts as a bad request, not as "no limit".
    HttpResult badTimeout = Finished(client_.Get(server_.Url("/ok"), WithTimeout(0ms)));
    EXPECT_EQ(badTimeout.failure, HttpFailure::Refused);
    // Checked last, so it covers the refused addresses and the zero timeout together.
    EXPECT_TRUE(server_.Received().empty());
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    auto start = std::chrono::steady_clock::now();
    HttpResult result = Finished(client_.Get(server_.Url("/hang"), WithTimeout(300ms)));
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.failure, HttpFailure::Timeout) << result.error;
    // libcurl counts in whole milliseconds on its own clock: allow it a little.
    EXPECT_GE(elapsed, 250ms);
}

TEST_F(HttpClientTest, ASlowRequestHoldsUpNoOther) {
    // The 15 second limit is far longer than the quick requests need, yet below kWait, so the
    // request would end by itself even if Cancel did nothing.
    auto slow = client_.Get(server_.Url("/hang"), WithTimeout(15s));
    std::vector<std::shared_ptr<HttpRequest>> quick;
    for (int i = 0; i < 6; ++i) {
        quick.push_back(client_.Get(server_.Url("/n/" + std::to_string(i))));
    }
    for (int i = 0; i < 6; ++i) {
        HttpResult result = Finished(quick[static_cast<size_t>(i)]);
        EXPECT_TRUE(result.success) << result.error;
        EXPECT_EQ(result.body, "body of " + std::to_string(i));
    }
    // Still pending after six others have finished, which shows that they did not queue behind it.
    EXPECT_FALSE(slow->IsDone());
    slow->Cancel();
    EXPECT_EQ(Finished(slow).failure, HttpFailure::Cancelled);
}

// Splits a multipart/form-data body into name -> (file name, content).
std::map<std::string, std::pair<std::string, std::string>> ParseForm(const std::string& contentType,
                                                                     const std::string& body) {
    std::map<std::string, std::pair<std::string, std::string>> parts;
    // Nine is the length of "boundary=", skipped below to reach the value itself.
    size_t at = contentType.find("boundary=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no boundary in " << contentType;
        return parts;
    }
    std::string delimiter = "--" + contentType.substr(at + 9);
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        size_t start = pos + delimiter.size();
        // The closing delimiter is followed by two more dashes, where the others are followed by a
        // line break.
        if (body.compare(start, 2, "--") == 0) {
            break;
        }
        // The line break before a delimiter belongs to the delimiter, not to the content, so it is
        // part of the search and stays out of the part.
        size_t next = body.find("\r\n" + delimiter, start);
        if (next == std::string::npos) {
            ADD_FAILURE() << "unterminated part";
            break;
        }
        // Skips the line break after the delimiter. For a part from start 40 to next 100, this
        // takes 58 characters from 42.
        std::string part = body.substr(start + 2, next - start - 2);
        size_t headEnd = part.find("\r\n\r\n");
        std::string head = part.substr(0, headEnd);
        // Returns the quoted value of a key in the part's head, or an empty string when the key is
        // absent, as filename is for plain fields. A search for name=" would also match inside
        // filename=", so it relies on name coming first.
        auto quoted = [&](const std::string& key) {
            size_t k = head.find(key + "=\"");
            if (k == std::string::npos) {
                return std::string();
            }
            size_t begin = k + key.size() + 2;
            return head.substr(begin, head.find('"', begin) - begin);
        };
        // A blank line of four characters in all ends the head. Parts are keyed by name, so a
        // repeated name would keep only its last part.
        parts[quoted("name")] = {quoted("filename"), part.substr(headEnd + 4)};
        // Steps over the line break only, leaving pos on the next delimiter as the loop expects.
        pos = next + 2;
    }
    return parts;
}

TEST_F(HttpClientTest, PostSendsEveryFieldAndFileAsMultipartForm) {
    HttpForm form;
    // The values cover a semicolon, quotes, multi-byte text and an empty field, which must still
    // be sent as a part.
    form.fields = {{"user", "hero"}, {"note", "all in; \"quoted\" 日本"}, {"empty", ""}};
    form.files = {{"upload", "hand.txt", "text/plain", std::string("AKs\0T9o", 7)}};
    HttpResult result = Finished(client_.Post(server_.Url("/echo"), form));
    ASSERT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body.rfind("POST multipart/form-data; boundary=", 0), 0u) << result.body;

    auto received = server_.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    // libcurl can ask for a "100 Continue" before it sends a larger body; the client must not send
    // that header.
    EXPECT_TRUE(received[0].Header("expect").empty());
    auto parts = ParseForm(received[0].Header("content-type"), received[0].body);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts["user"].second, "hero");
    EXPECT_EQ(parts["note"].second, "all in; \"quoted\" 日本");
    EXPECT_EQ(parts["empty"].second, "");
    EXPECT_EQ(parts["upload"].first, "hand.txt");
    EXPECT_EQ(parts["upload"].second, std::string("AKs\0T9o", 7));
    // Fields keep the order they were given in.
    EXPECT_LT(received[0].body.find("name=\"user\""), received[0].body.find("name=\"note\""));
}

TEST_F(HttpClientTest, PostFailuresAreReported) {
    EXPECT_EQ(Finished(client_.Post(server_.Url("/missing"), {})).failure, HttpFailure::HttpStatus);
    EXPECT_EQ(Finished(client_.Post("file:///tmp/x", {})).failure, HttpFailure::Refused);
}

// `openssl s_server` with a fresh self-signed certificate on 127.0.0.1, for
// showing that certificates are checked. Not started when openssl is missing.
class SelfSignedTlsServer {
public:
    // Makes the key and certificate, then tries up to five ports. Any step that fails leaves
    // ready_ false instead of failing the test, and the caller decides what to do.
    SelfSignedTlsServer() {
        std::string key = (dir_ / "key.pem").string();
        std::string cert = (dir_ / "cert.pem").string();
        if (Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1"},
                nullptr) != 0) {
            return;
        }
        // s_server cannot report a port it picked, so it gets one below the
        // kernel's ephemeral range (where the other tests' servers live), and
        // another if that one is taken.
        std::random_device entropy;
        for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
            // Gives a port from 20000 to 29999.
            port_ = 20000 + static_cast<int>(entropy() % 10000);
            // s_server quits when its standard input ends, so it gets a pipe we hold.
            int fds[2];
            if (pipe(fds) != 0) {
                return;
            }
            pid_t pid = 0;
            int rc = Run({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert",
                          cert, "-key", key, "-www"},
                         &pid, fds[0]);
            // The child has its own copy of the read end; this process needs only the write end,
            // which keeps the server's input open.
            close(fds[0]);
            if (rc != 0) {
                close(fds[1]);
                return;
            }
            Start start = WaitForPort(pid);
            if (start == Start::Up) {
                server_ = pid;
                stdinWriter_ = fds[1];
                ready_ = true;
                break;
            }
            // A server that exited was already reaped by WaitForPort, so only one that is still
            // running has to be stopped and waited for.
            if (start == Start::TimedOut) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            close(fds[1]);
        }
    }
    ~SelfSignedTlsServer() {
        // The check matters: kill with pid 0 would signal the whole process group, the test itself
        // included.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        if (stdinWriter_ >= 0) {
            close(stdinWriter_);
        }
    }

    bool Ready() const { return ready_; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // Starts argv with output silenced; waits for it unless `pid` is given.
    static int Run(const std::vector<std::string>& argv, pid_t* pid, int stdinFd = -1) {
        // posix_spawnp wants pointers to mutable characters. They point into the strings of argv,
        // which outlive the call, and the list must end with a null pointer.
        std::vector<char*> args;
        for (const auto& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinFd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
        } else {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        // Looks the program up in PATH.
        int rc = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            return -1;
        }
        if (pid != nullptr) {
            *pid = child;
            return 0;
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Death by a signal has no exit code and is reported as -1, so callers can treat whatever
        // is not 0 as failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    enum class Start { Up, Exited, TimedOut };

    // Up once `pid` listens on the port; Exited (and reaped) when it gave up,
    // as it does when the port is taken.
    Start WaitForPort(pid_t pid) const {
        // Up to 200 tries with 25 ms between them, about five seconds in all.
        for (int attempt = 0; attempt < 200; ++attempt) {
            // With WNOHANG, waitpid returns 0 at once while the child runs, and its pid once it
            // has ended, which also reaps it.
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                return Start::Exited;
            }
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port_));
            bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (up) {
                // The listener is s_server's only if s_server is still running.
                return waitpid(pid, nullptr, WNOHANG) == pid ? Start::Exited : Start::Up;
            }
            std::this_thread::sleep_for(25ms);
        }
        return Start::TimedOut;
    }

    test::TempDir dir_;
    int port_ = 0;
    pid_t server_ = 0;
    // 0 is a valid descriptor, so -1 marks that there is none to close.
    int stdinWriter_ = -1;
    bool ready_ = false;
};

TEST(HttpClientTlsTest, AnUntrustedCertificateIsRefused) {
    SelfSignedTlsServer server;
    if (!server.Ready()) {
        GTEST_SKIP() << "openssl could not start a TLS server here";
    }
    HttpClient client;
    HttpResult result = Finished(client.Get(server.Url()));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.failure, HttpFailure::Transfer);
    // The handshake fails before any HTTP answer is read, so there is no status to report.
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
}

TEST(HttpClientLifetimeTest, RequestsOutliveTheirCallerAndTheClient) {
    TestHttpServer server(Route);
    std::shared_ptr<HttpRequest> kept;
    {
        HttpClient client;
        // Dropped at once: the worker's own reference keeps the state alive.
        client.Get(server.Url("/hang"));
        client.Get(server.Url("/ok"));
        kept = client.Get(server.Url("/hang"));
        auto cancelledEarly = client.Get(server.Url("/hang"));
        cancelledEarly->Cancel();
        // Cancelling one request must end that one while the client lives on.
        EXPECT_EQ(Finished(cancelledEarly).failure, HttpFailure::Cancelled);
    }  // the client ends while requests are still running
    // No wait is needed here: the client's destructor returns only when its requests are done, and
    // those still pending end as cancelled.
    ASSERT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Result().failure, HttpFailure::Cancelled);
    EXPECT_FALSE(kept->Result().success);
}

}  // namespace
}  // namespace pushfold
