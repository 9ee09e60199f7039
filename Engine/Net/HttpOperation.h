#pragma once
#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Event.h"

#include <string>

namespace Engine {

enum class HttpError {
    None,       // the server answered with a status below 400
    Connection, // no connection could be made (refused, unreachable, name not found)
    Timeout,    // no complete answer within the time-out
    Status,     // the server answered with a status of 400 or above
    Other,      // anything else (a broken answer, a refused address)
};

struct HttpResponse {
    HttpError Error = HttpError::None;
    long Status = 0;       // the HTTP status, 0 when no answer came
    std::string Body;      // the whole answer body (also for an error status)
    std::string ErrorText; // what went wrong, for the log

    bool Ok() const { return Error == HttpError::None; }
};

// One request in flight. It completes on the main thread, in a frame after the one it was sent in;
// then Response() holds the outcome and Completed is raised once.
class HttpOperation : public AsyncOperation {
public:
    const HttpResponse& Response() const { return m_Response; }
    Event<> Completed;

private:
    friend class HttpClient;
    HttpResponse m_Response;
};

} // namespace Engine
