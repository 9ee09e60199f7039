/*
 * Tests the HTTP client against a real server that runs on its own thread inside the test process.
 * Requests go out through Post, and the fixture steps engine frames until the operations are done,
 * since completions are delivered from the frame loop. The server's routes echo, fail, stall or
 * wait for a partner, which lets the tests provoke each outcome without an outside network. The
 * handlers share a mutex, a condition variable and two fields with the thread that stops the
 * server.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Net/HttpClient.h"
#include "Support/EngineTest.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Engine::HttpError;
using Engine::HttpOperation;

// A server on 127.0.0.1 at a free port, run by the test itself.
class LoopbackServer {
public:
    LoopbackServer() {
        m_Server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            const std::string type = req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "<none>";
            res.set_content("body=" + req.body + ";type=" + type, "text/plain");
        });
        m_Server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"Result":1,"Msg":"from the server"})", "application/json");
        });
        m_Server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_Mutex);
            // Holds the reply for up to five seconds, far beyond the client timeout used below,
            // but Stop can end the wait early so that shutdown is not held up.
            m_Wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_Release; });
            res.set_content("late", "text/plain");
        });
        // Answers only once two requests are waiting at the same time.
        m_Server.Post("/pair", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_Mutex);
            // The count is never lowered: the first request sleeps at 1, the second raises it to 2
            // and wakes it, and any later request would count as paired at once.
            ++m_Waiting;
            m_Wake.notify_all();
            // The wait releases the mutex, letting the second handler in. A client that sent
            // requests one by one would get "alone" after five seconds.
            const bool paired = m_Wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_Waiting >= 2; });
            res.set_content(paired ? "paired:" + req.body : "alone", "text/plain");
        });
        // Binding before the thread starts means the port is known by the time the constructor
        // returns and Url can be used.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // A stop that comes before the listen loop has started would be lost and hang the join.
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { Stop(); }

    // Can be called by a test and again by the destructor, as the joinable check skips a second
    // join. Waiting handlers are released before the join, which would otherwise sit out their
    // timeouts.
    void Stop() {
        {
            // Setting the flag under the mutex keeps a handler from missing the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard lock(m_Mutex);
            m_Release = true;
        }
        m_Wake.notify_all();
        m_Server.stop();
        if (m_Thread.joinable()) m_Thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    // Guards m_Release and m_Waiting, which the handlers and the stopping thread touch.
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Release = false;
    int m_Waiting = 0;
};

class HttpClientTest : public TestSupport::EngineTest {
protected:
    Engine::HttpClient& Http() { return Engine::GetService<Engine::HttpClient>(); }

    // Steps frames until every operation is done; the wall-clock bound only stops a hung test.
    void StepUntilDone(const std::vector<std::shared_ptr<HttpOperation>>& ops) {
        // Longer than the five-second waits in the server, so a slow route ends by itself before
        // this limit is reached.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto allDone = [&] {
            for (auto& op : ops)
                if (!op->IsDone()) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            // Gives the network threads time to progress instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(allDone());
    }

    LoopbackServer m_Server;
};

TEST_F(HttpClientTest, PostsTheRawBodyAndCompletesInALaterFrameOnTheMainThread) {
    const int64_t sentIn = Engine::Loop::Get().FrameCount();
    auto op = Http().Post(m_Server.Url("/echo"), R"({"Uid":"é"})");
    // Stays at -1 if the handler never runs, which makes the frame comparison below fail.
    int64_t completedIn = -1;
    std::thread::id completedOn;
    op->Completed.Add([&] {
        completedIn = Engine::Loop::Get().FrameCount();
        completedOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(op->IsDone());
    StepUntilDone({op});

    EXPECT_TRUE(op->Response().Ok());
    EXPECT_EQ(op->Response().Status, 200);
    // The call names no content type, so the client itself supplies application/json for a body
    // that is not empty.
    EXPECT_EQ(op->Response().Body, R"(body={"Uid":"é"};type=application/json)");
    EXPECT_GT(completedIn, sentIn);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(Http().InFlight(), 0u);
}

TEST_F(HttpClientTest, EmptyBodyGoesWithoutContentType) {
    auto op = Http().Post(m_Server.Url("/echo"), "");
    StepUntilDone({op});
    EXPECT_EQ(op->Response().Body, "body=;type=<none>");
}

TEST_F(HttpClientTest, FailuresAreReportedAsSuch) {
    auto status = Http().Post(m_Server.Url("/fail"), "{}");
    // The 0.3 second limit expires while the server still holds its reply.
    auto timeout = Http().Post(m_Server.Url("/slow"), "{}", 0.3f);
    StepUntilDone({status, timeout});

    EXPECT_EQ(status->Response().Error, HttpError::Status);
    EXPECT_EQ(status->Response().Status, 500);
    EXPECT_EQ(timeout->Response().Error, HttpError::Timeout);
    EXPECT_FALSE(timeout->Response().Ok());
}

TEST_F(HttpClientTest, RefusedConnectionIsReported) {
    // The stopped server's port gives an address where nothing listens any more, so the connection
    // itself fails.
    const std::string url = m_Server.Url("/echo");
    m_Server.Stop();
    auto op = Http().Post(url, "{}");
    StepUntilDone({op});
    EXPECT_EQ(op->Response().Error, HttpError::Connection);
    // No response arrived, so there is no status code and the field stays 0.
    EXPECT_EQ(op->Response().Status, 0);
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce) {
    auto a = Http().Post(m_Server.Url("/pair"), "a");
    auto b = Http().Post(m_Server.Url("/pair"), "b");
    // Both count as in flight straight after Post, before any frame has run.
    EXPECT_EQ(Http().InFlight(), 2u);
    StepUntilDone({a, b});
    EXPECT_EQ(a->Response().Body, "paired:a");
    EXPECT_EQ(b->Response().Body, "paired:b");
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
    auto op = Http().Post("file:///etc/hostname", "");
    StepUntilDone({op});
    // An unsupported scheme is reported through the operation like other failures, so callers need
    // only one error path.
    EXPECT_EQ(op->Response().Error, HttpError::Other);
    EXPECT_TRUE(op->Response().Body.empty());
}

TEST_F(HttpClientTest, ACompletionThatThrowsIsContained) {
    auto first = Http().Post(m_Server.Url("/echo"), "1");
    auto second = Http().Post(m_Server.Url("/echo"), "2");
    // The exception must end up in the log without escaping Step or keeping the second operation's
    // handler from running.
    first->Completed.Add([] { throw std::runtime_error("game code failed"); });
    bool secondHeard = false;
    second->Completed.Add([&] { secondHeard = true; });
    StepUntilDone({first, second});
    EXPECT_TRUE(secondHeard);
    EXPECT_TRUE(Engine::Log::CapturedError("game code failed"));
}

} // namespace
