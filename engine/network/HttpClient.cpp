#include "engine/network/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include <curl/curl.h>

#include "engine/platform/Log.h"

namespace eng {

// --- request and response ---------------------------------------------------------

HttpRequest::~HttpRequest() {
    if (m_target) m_target->release();
}

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (!data) {
        m_data.clear();
        return;
    }
    m_data.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    assignRetained(m_target, target);
    m_selector = selector;
    m_callback = nullptr;
}

void HttpRequest::setResponseCallback(Callback callback) {
    safeRelease(m_target);
    m_selector = nullptr;
    m_callback = std::move(callback);
}

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) { safeRetain(m_request); }

HttpResponse::~HttpResponse() { safeRelease(m_request); }

// --- client ------------------------------------------------------------------------

// One queued request. The Ref pointers and the callback are used on the main thread
// only; the worker reads the copied fields and writes the result fields.
struct HttpClient::Job {
    HttpRequest* request = nullptr; // retained by send
    Ref* target = nullptr;          // retained by send
    SEL_HttpResponse selector = nullptr;
    HttpRequest::Callback callback;
    // copied for the worker
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> data;
    std::vector<std::string> headers;
    int priority = 0;
    size_t maxBody = HttpRequest::kDefaultMaxResponseSize;
    unsigned long long sequence = 0;
    HttpRequest::Reader reader;
    // filled by the worker
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::vector<char> header;
    std::string error;
    std::shared_ptr<HttpReading> reading;
};

namespace {
HttpClient*& instanceSlot() {
    static HttpClient* instance = nullptr;
    return instance;
}

// Joins the worker when the process exits without destroyInstance().
struct ExitGuard {
    ~ExitGuard() { HttpClient::destroyInstance(); }
} g_exitGuard;

std::atomic<bool> g_abortTransfers{false};

// The body with its cap: a chunked reply announces no length, so the cap is checked as the
// bytes arrive too. Returning less than was handed in makes libcurl end the transfer.
struct CappedBody {
    std::vector<char>* out;
    size_t max;
    bool overflowed = false;
};

size_t appendCapped(char* data, size_t size, size_t count, void* userp) {
    CappedBody* body = static_cast<CappedBody*>(userp);
    size_t n = size * count;
    if (n > body->max - std::min(body->max, body->out->size())) {
        body->overflowed = true;
        return 0;
    }
    body->out->insert(body->out->end(), data, data + n);
    return n;
}

size_t appendToVector(char* data, size_t size, size_t count, void* userp) {
    std::vector<char>* out = static_cast<std::vector<char>*>(userp);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

int abortCheck(void* /*clientp*/, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer (CURLE_ABORTED_BY_CALLBACK).
    return g_abortTransfers.load() ? 1 : 0;
}
} // namespace

HttpClient* HttpClient::getInstance() {
    HttpClient*& instance = instanceSlot();
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    HttpClient*& instance = instanceSlot();
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    g_abortTransfers.store(true);
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    g_abortTransfers.store(false);
    for (auto& job : m_queue) releaseJob(*job);
    for (auto& job : m_finished) releaseJob(*job);
    if (m_current) releaseJob(*m_current);
    if (m_curlReady) curl_global_cleanup();
}

void HttpClient::initTransportOnce() {
    // Not thread-safe in libcurl, and on another thread it leaves that thread's TLS state to
    // leak when the thread ends: always on the main thread, before the worker exists.
    if (m_curlReady) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_curlReady = true;
}

void HttpClient::prepareTransport() {
    initTransportOnce();
    std::lock_guard<std::mutex> lock(m_mutex);
    startWorkerLocked();
}

void HttpClient::releaseJob(Job& job) {
    safeRelease(job.target);
    safeRelease(job.request);
}

void HttpClient::startWorkerLocked() {
    if (!m_worker.joinable()) m_worker = std::thread(&HttpClient::workerMain, this);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    RequestObserver observer = m_observer;
    if (observer) observer(*request);

    std::unique_ptr<Job> job(new Job());
    request->retain();
    job->request = request;
    job->target = request->getTarget();
    safeRetain(job->target);
    job->selector = request->getSelector();
    job->callback = request->getCallback();
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->data = request->getRequestData();
    job->headers = request->getHeaders();
    job->priority = request->getPriority();
    if (request->getMaxResponseSize()) job->maxBody = request->getMaxResponseSize();
    job->reader = request->getReader();

    // Normally done at launch (prepareTransport); a client used without it (tests, tools) pays
    // the set-up here.
    initTransportOnce();

    std::lock_guard<std::mutex> lock(m_mutex);
    job->sequence = m_nextSequence++;
    // Before the first queued request of lower priority: higher first, FIFO among equals.
    auto at = m_queue.begin();
    while (at != m_queue.end() && (*at)->priority >= job->priority) ++at;
    m_queue.insert(at, std::move(job));
    startWorkerLocked();
    m_wake.notify_all();
}

void HttpClient::dispatchResponses() {
    std::deque<std::unique_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_gated) {
            ready.swap(m_finished);
        } else {
            const size_t n = std::min(m_released, m_finished.size());
            for (size_t i = 0; i < n; ++i) {
                ready.push_back(std::move(m_finished.front()));
                m_finished.pop_front();
            }
            m_released = 0;
        }
    }
    for (auto& job : ready) {
        HttpResponse* response = new HttpResponse(job->request);
        response->setSucceed(job->succeed);
        response->setResponseCode(job->code);
        response->setResponseData(std::move(job->body));
        response->setResponseHeader(std::move(job->header));
        response->setErrorBuffer(job->error);
        response->setReading(std::move(job->reading));
        if (job->target && job->selector)
            (job->target->*(job->selector))(this, response);
        else if (job->callback)
            job->callback(this, response);
        response->release();
        releaseJob(*job);
    }
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectTimeout = seconds < 1 ? 1 : seconds;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connectTimeout;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readTimeout = seconds < 1 ? 1 : seconds;
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readTimeout;
}

HttpClient::RequestObserver HttpClient::setRequestObserver(RequestObserver observer) {
    RequestObserver previous = std::move(m_observer);
    m_observer = std::move(observer);
    return previous;
}

namespace {
// For each byte: its own character when it stays as it is, otherwise 0.
struct EscapeTable {
    char keep[256] = {};
    EscapeTable() {
        for (int c = 0; c < 256; ++c)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '_' || c == '~')
                keep[c] = static_cast<char>(c);
    }
};
const EscapeTable kEscape;
} // namespace

void HttpClient::appendUrlEscaped(std::string& out, const char* data, size_t length) {
    static const char kHex[] = "0123456789ABCDEF";
    const size_t start = out.size();
    // Sized for the worst case and trimmed after: no growth checks in the loop.
    out.resize(start + 3 * length);
    char* p = &out[start];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = in[i];
        if (char k = kEscape.keep[c]) {
            *p++ = k;
        } else {
            p[0] = '%';
            p[1] = kHex[c >> 4];
            p[2] = kHex[c & 15];
            p += 3;
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string HttpClient::urlEscape(const std::string& text) {
    std::string out;
    appendUrlEscaped(out, text.data(), text.size());
    return out;
}

bool HttpClient::waitForIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                           [this] { return m_queue.empty() && !m_inFlight; });
}

void HttpClient::releaseFinishedReplies() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gated = true;
    m_released = m_finished.size();
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_finished.size() + (m_inFlight ? 1 : 0);
}

void HttpClient::setWorkerPaused(bool paused) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = paused;
    }
    m_wake.notify_all();
}

// --- worker ------------------------------------------------------------------------

void HttpClient::workerMain() {
    // One handle for the thread's life keeps connections alive between requests.
    CURL* curl = curl_easy_init();
    for (;;) {
        int connectTimeout, readTimeout;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || (!m_paused && !m_queue.empty()); });
            if (m_stop) break;
            m_current = std::move(m_queue.front());
            m_queue.pop_front();
            m_inFlight = true;
            connectTimeout = m_connectTimeout;
            readTimeout = m_readTimeout;
        }
        if (curl) {
            perform(curl, *m_current, connectTimeout, readTimeout);
            // Read before the reply counts as finished, so a wait for the network covers it.
            // One that fails gives nothing, and the reply is read on the main thread as without one.
            if (m_current->succeed && m_current->reader) {
                try {
                    m_current->reading = m_current->reader(m_current->body);
                } catch (...) {
                    m_current->reading = nullptr;
                }
            }
        } else {
            m_current->error = "cannot create a transfer handle";
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.push_back(std::move(m_current));
            m_inFlight = false;
        }
        m_idle.notify_all();
    }
    if (curl) curl_easy_cleanup(curl);
}

void HttpClient::perform(void* handle, Job& job, int connectTimeout, int readTimeout) {
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE];
    errorBuffer[0] = '\0';
    curl_slist* headers = nullptr;
    for (const std::string& line : job.headers) headers = curl_slist_append(headers, line.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeout));
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    CappedBody body{&job.body, job.maxBody};
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendCapped);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendToVector);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &job.header);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::POST) {
        // libcurl posts again on its own when a reused connection dies before the reply; a
        // game request is not idempotent (a purchase), so a POST always gets a connection of
        // its own and the server sees it at most once.
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.data.empty() ? "" : job.data.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    job.code = code;
    if (rc != CURLE_OK) {
        job.succeed = false;
        job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
        if (body.overflowed || rc == CURLE_FILESIZE_EXCEEDED) {
            job.error = "reply body larger than " + std::to_string(job.maxBody) + " bytes";
            log("HttpClient: %s: %s", job.url.c_str(), job.error.c_str());
            // Nothing of a refused body is handed on.
            std::vector<char>().swap(job.body);
        }
    } else if (code < 200 || code > 299) {
        job.succeed = false;
        job.error = "HTTP status " + std::to_string(code);
    } else {
        job.succeed = true;
    }
    // The handle must not keep pointers into this job or the header list.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);
}

} // namespace eng
