/*
 * Sends POST requests without blocking the frame. Post wraps each request in a Transfer and hands
 * its easy handle to the shared multi handle; Pump, hooked into the services phase, drives the
 * sockets, marks what has finished and passes it to Deliver, which fills the response and raises
 * the event. A request that fails during setup takes the same route, so the caller hears of it
 * through its operation in a later frame too.
 */
#include "Engine/Net/HttpClient.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// Held by unique_ptr because libcurl keeps raw pointers to the struct and to Received: the address
// must not change when the vector grows.
struct HttpClient::Transfer {
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::shared_ptr<HttpOperation> Op;
    std::string Received;
    int64_t Frame = 0;  // the frame it was sent in; never completed in that frame
    bool Finished = false;
    CURLcode Result = CURLE_OK;
    std::string SetupError; // the request could not be made at all

    ~Transfer() {
        // The easy handle goes first, as it still points to the header list, which libcurl does
        // not copy.
        if (Easy) curl_easy_cleanup(Easy);
        if (Headers) curl_slist_free_all(Headers);
    }
};

namespace {

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Called by libcurl for each chunk of the body. Returning any other count than it was given would
// abort the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    out->append(data, size * count);
    return size * count;
}

void GlobalInit() {
    // The static runs the global set-up once for the process, however many clients are made; its
    // outcome is kept, so a failure is logged for each client.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) Log::Error("HttpClient: libcurl could not be initialised");
}

HttpError Classify(CURLcode rc) {
    switch (rc) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return HttpError::Connection;
    default: return HttpError::Other;
    }
}

} // namespace

HttpClient::HttpClient() {
    GlobalInit();
    m_Multi = curl_multi_init();
    if (!m_Multi) Log::Error("HttpClient: no multi handle; requests will fail");
    m_Hook = Loop::Get().AddHook(FramePhase::Services, [this] { Pump(); });
}

HttpClient::~HttpClient() {
    if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
    // Requests still in flight are dropped without completing: nobody is left to hear them.
    for (auto& t : m_Transfers)
        if (t->Easy && m_Multi) curl_multi_remove_handle(Multi(m_Multi), t->Easy);
    // The easy handles have left the multi handle by now, so the transfers can free them; the
    // multi handle itself is closed last.
    m_Transfers.clear();
    if (m_Multi) curl_multi_cleanup(Multi(m_Multi));
}

std::shared_ptr<HttpOperation> HttpClient::Post(const std::string& url, const std::string& body, float timeoutSeconds) {
    auto t = std::make_unique<Transfer>();
    t->Op = std::make_shared<HttpOperation>();
    t->Frame = Loop::Get().FrameCount();
    // A second reference for the caller, since t is moved into the list before the return.
    auto op = t->Op;

    CURL* easy = m_Multi ? curl_easy_init() : nullptr;
    if (!easy) {
        t->SetupError = "the request could not be made";
        t->Finished = true;
        m_Transfers.push_back(std::move(t));
        return op;
    }
    t->Easy = easy;
    // At least 1 ms, because libcurl takes 0 as no time-out at all: 12 s gives 12000, 0.0004 s
    // rounds to 0 and becomes 1.
    const long timeoutMs = std::max(1L, static_cast<long>(std::lround(static_cast<double>(timeoutSeconds) * 1000)));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Must be set before the copy below, which takes this many bytes; without it the body would
    // end at its first zero byte. The copy lets the caller's string go once Post returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->Received);
    // Leads Pump from a finished easy handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    // "Content-Type:" with no value removes libcurl's form type; "Expect:" its 100-continue wait.
    t->Headers = curl_slist_append(t->Headers, body.empty() ? "Content-Type:" : "Content-Type: application/json");
    t->Headers = curl_slist_append(t->Headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->Headers);

    if (curl_multi_add_handle(Multi(m_Multi), easy) != CURLM_OK) {
        t->SetupError = "the request could not be queued";
        t->Finished = true;
    }
    m_Transfers.push_back(std::move(t));
    return op;
}

void HttpClient::Pump() {
    if (m_Transfers.empty()) return;
    if (m_Multi) {
        int running = 0;
        // Does whatever the sockets allow right now and returns without waiting.
        curl_multi_perform(Multi(m_Multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(m_Multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            t->Finished = true;
            // Copied now, since the message is no longer valid once its handle is removed.
            t->Result = msg->data.result;
        }
    }
    // Completions run game code, which may send new requests: take the finished ones out first.
    const int64_t frame = Loop::Get().FrameCount();
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto it = m_Transfers.begin(); it != m_Transfers.end();) {
        // A request sent in frame 10 is delivered in frame 11 at the earliest, even if it failed
        // at once; until then it stays in the list as finished.
        if ((*it)->Finished && (*it)->Frame < frame) {
            done.push_back(std::move(*it));
            it = m_Transfers.erase(it);
        } else {
            ++it;
        }
    }
    // These transfers are owned by the local list, so a handler that calls Post can grow
    // m_Transfers without disturbing this loop.
    for (auto& t : done) {
        if (t->Easy && m_Multi) curl_multi_remove_handle(Multi(m_Multi), t->Easy);
        Deliver(*t);
    }
}

void HttpClient::Deliver(Transfer& t) {
    HttpResponse& r = t.Op->m_Response;
    if (!t.SetupError.empty()) {
        r.Error = HttpError::Other;
        r.ErrorText = t.SetupError;
    } else {
        long status = 0;
        // Read on failure as well: a transfer that timed out halfway through the body may already
        // have a status.
        curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
        r.Status = status;
        r.Body = std::move(t.Received);
        r.Error = Classify(t.Result);
        if (r.Error != HttpError::None) {
            // libcurl's own error text, which names no host or port.
            r.ErrorText = curl_easy_strerror(t.Result);
        } else if (status >= 400) {
            // To libcurl a 404 is a successful transfer, so error statuses are sorted out here and
            // the body is kept.
            r.Error = HttpError::Status;
            r.ErrorText = "HTTP status " + std::to_string(status);
        }
    }
    // The address stays out of the log: the server's is deployment configuration.
    if (!r.Ok()) Log::Info("HttpClient: request failed: {}", r.ErrorText);
    // The response is filled before this point, so handlers find the outcome in place. The
    // transfer's own reference keeps the operation alive even if the caller dropped it.
    t.Op->Complete();
    Guard("HTTP completion", [&] { t.Op->Completed.Raise(); });
}

} // namespace Engine
