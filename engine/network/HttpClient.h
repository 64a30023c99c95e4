#pragma once
// HTTP for the whole library: one libcurl worker thread carries the transfers; game
// code never waits. send() takes a request into a queue served by priority (higher
// first, equal priorities in arrival order); the worker runs one transfer at a time
// and parks the finished reply; the director's frame loop calls dispatchResponses()
// on the main thread, which hands each reply to its target and lets go of it.
//
// Threads: HttpRequest and HttpResponse are reference-counted engine objects and are
// only ever retained, released or called on the main thread. The worker sees a plain
// copy of what it needs (method, URL, body, headers) and fills a plain result, so no
// reference count is touched from two threads. A transport failure, a time-out, a
// refused connection or an HTTP status outside 200..299 is a failed reply; the worker
// never blocks longer than the configured time-outs. A POST goes over a connection of its
// own and is never re-sent by the transport (game requests are not idempotent).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
// Turns &Class::method into the selector type, for a Class derived from Ref.
#define httpresponse_selector(_SELECTOR) (static_cast<eng::SEL_HttpResponse>(&_SELECTOR))

// What a request's reader made of a reply body on the network thread (HttpRequest::setReader).
class HttpReading {
public:
    virtual ~HttpReading() = default;
};

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;
    // Runs on the network thread once a body has arrived whole with a success status, before
    // the reply is handed on: deciphering and parsing a reply there leaves the frame that
    // handles it only the reply's own work. It must touch nothing the main thread writes and
    // must not log; what it gives is on the response (HttpResponse::takeReading).
    using Reader = std::function<std::shared_ptr<HttpReading>(const std::vector<char>& body)>;

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    // Copies the bytes (the body of a POST). nullptr clears it.
    void setRequestData(const char* data, size_t length);
    // The body; not zero-terminated. Empty vector when none.
    const std::vector<char>& getRequestData() const { return m_data; }
    size_t getRequestDataSize() const { return m_data.size(); }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    // Higher is served first; 0 by default.
    void setPriority(int priority) { m_priority = priority; }
    int getPriority() const { return m_priority; }
    // Whole header lines ("Name: value").
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    // The largest body accepted, in bytes; 0 leaves it at kDefaultMaxResponseSize. A larger
    // body ends the transfer as soon as it is announced or passed, as a failed reply.
    void setMaxResponseSize(size_t bytes) { m_maxResponseSize = bytes; }
    size_t getMaxResponseSize() const { return m_maxResponseSize; }
    // A request that names no cap of its own still cannot fill memory with one reply.
    static constexpr size_t kDefaultMaxResponseSize = 64u * 1024u * 1024u;

    // The reply goes to target->*selector. The request retains the target (and
    // releases it when replaced or destroyed). Replaces a function callback.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    // The reply goes to the function. Replaces (and releases) a target callback.
    void setResponseCallback(Callback callback);
    Ref* getTarget() const { return m_target; }
    SEL_HttpResponse getSelector() const { return m_selector; }
    const Callback& getCallback() const { return m_callback; }
    void setReader(Reader reader) { m_reader = std::move(reader); }
    const Reader& getReader() const { return m_reader; }

private:
    Type m_type = Type::GET;
    std::string m_url;
    std::vector<char> m_data;
    std::string m_tag;
    int m_priority = 0;
    std::vector<std::string> m_headers;
    size_t m_maxResponseSize = 0;
    Ref* m_target = nullptr;
    SEL_HttpResponse m_selector = nullptr;
    Callback m_callback;
    Reader m_reader;
};

class HttpResponse : public Ref {
public:
    // Retains the request (released with the response). The setters are for the
    // client and for tests that hand a made-up reply to a handler.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    // Transfer done and HTTP status 200..299.
    bool isSucceed() const { return m_succeed; }
    // The HTTP status (also for failed replies); 0 when no status came back.
    long getResponseCode() const { return m_responseCode; }
    // The body bytes; not zero-terminated.
    std::vector<char>* getResponseData() { return &m_data; }
    std::vector<char>* getResponseHeader() { return &m_header; }
    // Why the reply failed; "" on success.
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(const std::vector<char>& data) { m_data = data; }
    void setResponseData(std::vector<char>&& data) { m_data = std::move(data); }
    void setResponseHeader(std::vector<char>&& header) { m_header = std::move(header); }
    void setErrorBuffer(const std::string& error) { m_error = error; }
    // What the request's reader made of the body; null when it has none or the reply failed.
    // Taking it leaves none behind (a reading is used once).
    std::shared_ptr<HttpReading> takeReading() { return std::move(m_reading); }
    void setReading(std::shared_ptr<HttpReading> reading) { m_reading = std::move(reading); }

private:
    HttpRequest* m_request = nullptr;
    std::shared_ptr<HttpReading> m_reading;
    bool m_succeed = false;
    long m_responseCode = 0;
    std::vector<char> m_data;
    std::vector<char> m_header;
    std::string m_error;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (aborting a running transfer) and drops every request not yet
    // delivered without calling its callback. Also run at process exit.
    static void destroyInstance();

    // libcurl's global set-up (TLS and all, about a millisecond) and the worker's start, for the
    // launch to call on the main thread so that the frame that sends the first request does not
    // pay them. Idempotent; a client never prepared does both at its first send().
    void prepareTransport();

    // Queues the request and returns at once. The request and its target are
    // retained until the reply is delivered (or the client is destroyed). The
    // request observer sees it first. Main thread. nullptr is ignored.
    void send(HttpRequest* request);
    // Delivers every finished reply, in the order the transfers finished, then
    // releases it with its request and target. Main thread (the frame loop).
    // Requests sent by a callback are queued; their replies come in a later call.
    void dispatchResponses();

    // Seconds; applied to transfers that start afterwards. Connect: time to set up
    // the connection. Read: the whole transfer, so a stalled server ends in a failed
    // reply. Values below 1 count as 1.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    using RequestObserver = std::function<void(const HttpRequest&)>;
    // Called in send() on the main thread (the host logs requests). Returns the previous one.
    RequestObserver setRequestObserver(RequestObserver observer);

    // Percent-encodes every byte except letters, digits and "-._~" (libcurl's escape, byte for
    // byte: upper-case hex digits).
    static std::string urlEscape(const std::string& text);
    // The same escape of length bytes appended to out.
    static void appendUrlEscaped(std::string& out, const char* data, size_t length);

    // --- for tests and the host; game code never blocks ---
    // Waits until nothing is queued or in transfer (finished replies may still wait for
    // dispatchResponses); false when the time ran out first.
    bool waitForIdle(int timeoutMs);
    // The host's frame model: from the first call on, a reply is delivered only once a call has
    // released it, and each call releases the replies finished by then. The host calls it after
    // its wait before each frame, so a reply to a request sent from the frame's input reaches the
    // game in the next frame, however fast the server answers, and a seeded run replays exactly.
    void releaseFinishedReplies();
    // Sent and not yet delivered.
    size_t getPendingCount() const;
    // Holds the queue: the worker takes no new request while paused.
    void setWorkerPaused(bool paused);

    ~HttpClient();

private:
    struct Job;
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    void initTransportOnce();
    void startWorkerLocked();
    void workerMain();
    void perform(void* curl, Job& job, int connectTimeout, int readTimeout);
    static void releaseJob(Job& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;   // worker: new request, resume or stop
    std::condition_variable m_idle;   // waitForIdle: a transfer finished
    std::deque<std::unique_ptr<Job>> m_queue;    // by priority, then arrival
    std::deque<std::unique_ptr<Job>> m_finished; // waiting for dispatchResponses
    bool m_gated = false;      // releaseFinishedReplies was called: deliver only what it released
    size_t m_released = 0;     // the first m_released of m_finished may be delivered
    std::unique_ptr<Job> m_current;              // in transfer (owned by the worker)
    bool m_inFlight = false;
    bool m_paused = false;
    bool m_stop = false;
    bool m_curlReady = false; // curl_global_init done (prepareTransport or the first send)
    int m_connectTimeout = 10;
    int m_readTimeout = 30;
    unsigned long long m_nextSequence = 0;
    std::thread m_worker;
    RequestObserver m_observer;
};

} // namespace eng
