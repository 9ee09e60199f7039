#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Net/HttpOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Asynchronous HTTP over libcurl's multi interface, pumped once a frame on the main thread (no
// threads of ours). Several requests may be in flight; each completes in a later frame.
class HttpClient : public Service {
public:
    static constexpr float DefaultTimeoutSeconds = 12;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST of the raw UTF-8 body. The content type is "application/json" when the body is not
    // empty; an empty body goes without body and content type. No other header is added, redirects
    // are not followed, and only http and https addresses are accepted.
    std::shared_ptr<HttpOperation> Post(const std::string& url, const std::string& body,
                                        float timeoutSeconds = DefaultTimeoutSeconds);

    size_t InFlight() const { return m_Transfers.size(); }

private:
    struct Transfer;
    void Pump();
    void Deliver(Transfer& t);

    void* m_Multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_Transfers;
    uint64_t m_Hook = 0;
};

} // namespace Engine
